// The waiting and input contracts of the platform, on the headless runner's virtual clock.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/platform_headless.h"
#include "support/trace_capture.h"

namespace {

// The virtual time at which the next call is made.
double Now(TraceCapture& capture) {
  // LastMs gives the time at which the latest call was made, before any waiting done inside it. A
  // fresh call is needed to see where the clock stands after that wait.
  PumpEvents();
  return capture.LastMs();
}

TEST(HeadlessClock, PresentFrameWaitsForTheNextSixtiethOfASecond) {
  TraceCapture capture;
  PresentFrame();
  EXPECT_NEAR(Now(capture), 16.667, 0.001);
  PresentFrame();
  EXPECT_NEAR(Now(capture), 33.333, 0.001);
  // Frames end on a fixed grid of sixtieths, not a sixtieth after the call. The pause moves the
  // clock from 33.333 to 38.333, and the next frame still ends at 50, not at 55.
  Pause(5);
  PresentFrame();
  EXPECT_NEAR(Now(capture), 50.0, 0.001);
}

TEST(HeadlessClock, PauseTakesExactlyItsTimeAndOtherCallsTakeNone) {
  TraceCapture capture;
  Pause(40);
  IsKeyDown(KeyUp);
  ClearFrame();
  EXPECT_DOUBLE_EQ(Now(capture), 40.0);
}

TEST(HeadlessClock, ScriptEventsTakeEffectFromTheirTimeOn) {
  TraceCapture capture({"100 press Enter", "200 release Enter"});
  EXPECT_EQ(IsKeyDown(KeyEnter), 0);
  // Steps to one millisecond before the press and then onto it: an event counts at its own time,
  // so the key is up at 99 and down at 100. The last pause lands on the release at 200 in the same
  // way.
  Pause(99);
  EXPECT_EQ(IsKeyDown(KeyEnter), 0);
  Pause(1);
  EXPECT_EQ(IsKeyDown(KeyEnter), 1);
  Pause(100);
  EXPECT_EQ(IsKeyDown(KeyEnter), 0);
}

TEST(HeadlessClock, KeypadEnterAndKeypadArrowsAreOtherKeys) {
  TraceCapture capture({"0 press KeypadEnter", "0 press KeypadUp", "0 press KeypadDown",
                        "0 press KeypadLeft", "0 press KeypadRight"});
  for (const int32_t key : {KeyEnter, KeyUp, KeyDown, KeyLeft, KeyRight}) {
    EXPECT_EQ(IsKeyDown(key), 0) << key;
  }
  // Shows that the keypad press did arrive, so the zeros above are not those of a script that was
  // ignored.
  EXPECT_EQ(IsKeyDown(156), 1);
}

// One input script and the virtual millisecond at which the wait must return.
struct AnyKeyCase {
  const char* name;
  std::vector<std::string> script;
  double endsAt;
};

// GoogleTest finds this by the argument's type and prints the name for a failing case; otherwise
// it would dump the struct's bytes.
void PrintTo(const AnyKeyCase& c, std::ostream* os) { *os << c.name; }

class WaitForAnyKeyEnds : public testing::TestWithParam<AnyKeyCase> {};

TEST_P(WaitForAnyKeyEnds, AtTheFirstNewPress) {
  // The 10000 is the idle time after the last script event until the runner closes by itself. With
  // a last event at 10, the wait ends at 10010.
  TraceCapture capture(GetParam().script, 10000);
  WaitForAnyKey();
  EXPECT_DOUBLE_EQ(Now(capture), GetParam().endsAt);
}

// A wait needs every counted input up before a press can end it. With Enter held from 0, the Space
// at 100 is passed over, both are up by 310, and Up ends the wait at 500. CapsLock and M are
// exempt both ways: they neither end the wait nor count as held. The names become parts of test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Inputs, WaitForAnyKeyEnds,
    testing::Values(
        AnyKeyCase{"a_key", {"50 press A"}, 50},
        AnyKeyCase{"a_held_key_must_be_released_and_pressed_again",
                   {"0 press Enter", "300 release Enter", "400 press Enter"},
                   400},
        AnyKeyCase{"another_key_while_one_is_held_does_not_count",
                   {"0 press Enter", "100 press Space", "300 release Enter", "310 release Space",
                    "500 press Up"},
                   500},
        AnyKeyCase{"caps_lock_never_ends_it",
                   {"50 press CapsLock", "60 release CapsLock", "200 press R"},
                   200},
        AnyKeyCase{"caps_lock_held_does_not_hold_it_back", {"0 press CapsLock", "70 press R"}, 70},
        AnyKeyCase{"m_mutes_and_never_ends_it", {"50 press M", "60 release M", "220 press R"}, 220},
        AnyKeyCase{"m_held_does_not_hold_it_back", {"0 press M", "75 press R"}, 75},
        AnyKeyCase{"a_mouse_click", {"80 press Mouse", "90 release Mouse"}, 80},
        AnyKeyCase{"a_controller_button", {"90 press Pad"}, 90},
        AnyKeyCase{"the_pointers_right_button", {"30 pointer 5 5", "95 press MouseRight"}, 95},
        AnyKeyCase{"the_pointers_left_button_held_must_be_released_first",
                   {"0 press MouseLeft", "40 release MouseLeft", "60 press A"},
                   60},
        AnyKeyCase{"a_close_of_the_window", {"0 press Enter", "120 close"}, 120},
        AnyKeyCase{"the_idle_close_after_the_script", {"10 press CapsLock"}, 10010}),
    [](const testing::TestParamInfo<AnyKeyCase>& p) { return p.param.name; });

TEST(HeadlessClock, CloseDuringPauseStillWaitsTheFullTimeThenFrameCallsFail) {
  TraceCapture capture({"300 close"});
  // The close at 300 does not cut the pause short; it is reported by the next PumpEvents, made at
  // 1000.
  Pause(1000);
  EXPECT_EQ(PumpEvents(), -1);
  EXPECT_DOUBLE_EQ(capture.LastMs(), 1000.0);
  EXPECT_NE(PresentFrame(), 0);
  EXPECT_EQ(PumpEvents(), -1) << "and on every call after";
  WaitForAnyKey();
  EXPECT_DOUBLE_EQ(Now(capture), 1000.0) << "a wait for a key returns at once once closed";
}

TEST(HeadlessClock, FromTheCloseOnEveryKeyReadsAsReleased) {
  TraceCapture capture({"0 press R", "0 press Escape", "0 press Pad", "100 close"});
  // Reading R as down first proves the press took effect, so the 0 after the pause comes from the
  // close.
  EXPECT_EQ(IsKeyDown(KeyR), 1);
  Pause(100);
  EXPECT_EQ(IsKeyDown(KeyR), 0);
  EXPECT_EQ(IsKeyDown(KeyEscape), 0);
  WaitForAnyKey();
  EXPECT_DOUBLE_EQ(Now(capture), 100.0) << "nothing is held for the wait to let go of";
}

// As in the window: after the return of focus each key reads as it then stands.
TEST(HeadlessClock, KeysReadAsTheyStandWhenTheWindowIsActiveAgain) {
  TraceCapture capture(
      {"0 press R", "0 press Up", "100 blur", "150 release Up", "200 press Left", "300 focus"});
  // The pause would end at 150, but the window is inactive from 100 to 300, so the reads below are
  // made at 300, after the release of Up and the press of Left.
  Pause(150);
  EXPECT_EQ(IsKeyDown(KeyR), 1) << "held across the loss and return of focus";
  EXPECT_DOUBLE_EQ(capture.LastMs(), 300.0);
  EXPECT_EQ(IsKeyDown(KeyUp), 0) << "released while another window was active";
  EXPECT_EQ(IsKeyDown(KeyLeft), 1) << "pressed while another window was active";
}

struct RunawayCase {
  const char* name;
  void (*call)();
};

void PrintTo(const RunawayCase& c, std::ostream* os) { *os << c.name; }

class ARunawayAfterTheClose : public testing::TestWithParam<RunawayCase> {};

TEST_P(ARunawayAfterTheClose, IsStoppedByAThrow) {
  TraceCapture capture({"0 close"});
  EXPECT_THROW(
      {
        for (int call = 0; call < 1000000; ++call) GetParam().call();
      },
      HeadlessRunaway);
}

INSTANTIATE_TEST_SUITE_P(Loops, ARunawayAfterTheClose,
                         testing::Values(RunawayCase{"reading_keys_without_end",
                                                     [] { IsKeyDown(KeyR); }},
                                         RunawayCase{"pausing_without_end", [] { Pause(40); }}),
                         [](const testing::TestParamInfo<RunawayCase>& p) { return p.param.name; });

TEST(HeadlessClock, AnInactiveWindowHoldsTheGameUntilItIsActiveAgain) {
  TraceCapture capture({"100 blur", "2500 focus"});
  Pause(150);
  // The 0 tells a hold from a close, which would give -1.
  EXPECT_EQ(PumpEvents(), 0);
  EXPECT_DOUBLE_EQ(capture.LastMs(), 2500.0);
}

TEST(HeadlessClock, AHoldDuringAPauseEndsThePauseWithTheHoldWhenItRanPastIt) {
  TraceCapture capture({"10 blur", "500 focus"});
  // The pause is due at 40 and the hold begins at 10. The 30 ms left are not added after the hold:
  // the clock reads 500, not 530.
  Pause(40);
  EXPECT_DOUBLE_EQ(Now(capture), 500.0);
}

}  // namespace
