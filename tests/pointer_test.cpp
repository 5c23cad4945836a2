// The pointer as the game reads it on the headless runner: the script's places and buttons read
// back through ReadPointer and traced, and the key reader's presses and releases of its buttons.
#include <gtest/gtest.h>

#include <string>

#include "game/key_reader.h"
#include "platform/platform.h"
#include "support/trace_capture.h"

namespace {

// Pauses from the time now to atMs.
void PauseUntil(int32_t& nowMs, int32_t atMs) {
  // Pause takes a length, not a time, so the time already spent is taken off: going from 150 to
  // 200 pauses for 50. The count must start at 0 with the capture, and times must not go
  // backwards.
  Pause(atMs - nowMs);
  nowMs = atMs;
}

// Counts the traced calls whose text begins with "ReadPointer"; rfind from position 0 can match
// only at the start, and each match adds 1.
int CountReads(TraceCapture& capture) {
  int reads = 0;
  for (const std::string& call : capture.Calls()) reads += call.rfind("ReadPointer", 0) == 0;
  return reads;
}

// One step of the script: when to read, the state that must come back, and the whole trace line
// for that read.
struct PointerRead {
  int32_t atMs;
  PointerState expected;
  const char* traced;
};

// Place and buttons change independently: "pointer none" at 200 leaves the left button down, while
// the close at 400 clears both.
TEST(HeadlessPointer, ReadsTheScriptsPlaceAndButtonsAndTracesThem) {
  TraceCapture capture({"100 pointer 10 20", "150 press MouseLeft", "200 pointer none",
                        "250 press MouseRight", "300 release MouseLeft", "350 pointer 639 479",
                        "400 close"});
  // Rows stand in rising time, and a read at an event's own time already sees that event.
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
    // The read must be the latest traced call, so make no other platform call between it and this
    // check.
    EXPECT_EQ(capture.Calls().back(), read.traced);
  }
  EXPECT_EQ(ReadPointer(nullptr), -1);
}

// Filled by position, left button first. Held is the state at the look; pressed and released are
// changes since the look before.
struct Look {
  int32_t atMs;
  bool leftHeld, leftPressed, leftReleased;
  bool rightHeld, rightPressed, rightReleased;
};

// Looks exactly once and hands the look back, so that a caller can check the place without a
// second look, which would add to the read count and find the presses already told.
PointerLook ExpectLook(KeyReader& reader, const Look& expected) {
  const PointerLook look = reader.LookAtPointer();
  EXPECT_EQ(look.leftHeld, expected.leftHeld) << expected.atMs;
  EXPECT_EQ(look.leftPressed, expected.leftPressed) << expected.atMs;
  EXPECT_EQ(look.leftReleased, expected.leftReleased) << expected.atMs;
  EXPECT_EQ(look.rightHeld, expected.rightHeld) << expected.atMs;
  EXPECT_EQ(look.rightPressed, expected.rightPressed) << expected.atMs;
  EXPECT_EQ(look.rightReleased, expected.rightReleased) << expected.atMs;
  return look;
}

TEST(PointerReader, TellsEachPressAndReleaseAtOneLookWithOneReadEach) {
  TraceCapture capture({"0 pointer 100 50", "10 press MouseLeft", "30 press MouseRight",
                        "30 release MouseLeft", "50 release MouseRight", "70 pointer none"});
  KeyReader reader;
  // The press at 10 is told once and is plain holding at 20. At 30 one look carries both the left
  // release and the right press.
  const Look looks[] = {
      {0, false, false, false, false, false, false},  {10, true, true, false, false, false, false},
      {20, true, false, false, false, false, false},  {30, false, false, true, true, true, false},
      {40, false, false, false, true, false, false},  {50, false, false, false, false, false, true},
      {60, false, false, false, false, false, false},
  };
  int32_t now = 0;
  for (const Look& look : looks) {
    PauseUntil(now, look.atMs);
    const PointerLook seen = ExpectLook(reader, look);
    EXPECT_TRUE(seen.over && seen.x == 100 && seen.y == 50) << look.atMs;
  }
  PauseUntil(now, 70);
  const PointerLook away = reader.LookAtPointer();
  EXPECT_TRUE(!away.over && away.x == -1 && away.y == -1) << "the pointer left the picture";
  // Seven looks in the table and the one at 70, one read for each.
  EXPECT_EQ(CountReads(capture), 8);
}

// After a restart the next look tells what is held but no change. At 20 the left release and the
// right press have both happened before the restart, so neither is told; the left press at 40
// comes after it and is told as usual.
TEST(PointerReader, ARestartTellsNeitherAButtonAlreadyHeldNorALateRelease) {
  TraceCapture capture(
      {"0 press MouseLeft", "20 release MouseLeft", "20 press MouseRight", "40 press MouseLeft"});
  KeyReader reader;
  reader.RestartPointer();
  ExpectLook(reader, {0, true, false, false, false, false, false});
  int32_t now = 0;
  PauseUntil(now, 20);
  reader.RestartPointer();  // as a screen opening while the right button is held
  ExpectLook(reader, {20, false, false, false, true, false, false});
  PauseUntil(now, 40);
  ExpectLook(reader, {40, true, true, false, true, false, false});
}

}  // namespace
