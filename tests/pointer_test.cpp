// The pointer as the game reads it on the headless runner: the script's places and buttons read
// back through ReadPointer and traced.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "support/trace_capture.h"

namespace {

// Pauses from the time now to atMs.
void PauseUntil(int32_t& nowMs, int32_t atMs) {
  Pause(atMs - nowMs);
  nowMs = atMs;
}

struct PointerRead {
  int32_t atMs;
  PointerState expected;
  const char* traced;
};

TEST(HeadlessPointer, ReadsTheScriptsPlaceAndButtonsAndTracesThem) {
  TraceCapture capture({"100 pointer 10 20", "150 press MouseLeft", "200 pointer none",
                        "250 press MouseRight", "300 release MouseLeft", "350 pointer 639 479",
                        "400 close"});
  const PointerRead reads[] = {
      {0, {false, -1, -1, false, false}, "ReadPointer = none 0 0"},  // before the script moves it
      {100, {true, 10, 20, false, false}, "ReadPointer = 10 20 0 0"},
      {150, {true, 10, 20, true, false}, "ReadPointer = 10 20 1 0"},
      {200, {false, -1, -1, true, false}, "ReadPointer = none 1 0"},  // held off the picture too
      {250, {false, -1, -1, true, true}, "ReadPointer = none 1 1"},
      {300, {false, -1, -1, false, true}, "ReadPointer = none 0 1"},
      {350, {true, 639, 479, false, true}, "ReadPointer = 639 479 0 1"},
      {400, {false, -1, -1, false, false}, "ReadPointer = none 0 0"},  // closed: away, released
  };
  int32_t now = 0;
  for (const PointerRead& read : reads) {
    PauseUntil(now, read.atMs);
    PointerState state;
    state.x = 12345;  // every field is written
    ASSERT_EQ(ReadPointer(&state), 0);
    EXPECT_EQ(state.over, read.expected.over) << read.atMs;
    EXPECT_EQ(state.x, read.expected.x) << read.atMs;
    EXPECT_EQ(state.y, read.expected.y) << read.atMs;
    EXPECT_EQ(state.left, read.expected.left) << read.atMs;
    EXPECT_EQ(state.right, read.expected.right) << read.atMs;
    EXPECT_EQ(capture.Calls().back(), read.traced);
  }
  EXPECT_EQ(ReadPointer(nullptr), -1);
}

}  // namespace
