// Taps and swipes from the pointer's looks: a press lifted near its start is a tap where it went
// down, a press that travels is a swipe its way (the longer axis), every further stretch another,
// a swipe held still steps on after a moment, and what a restart or the picture's edge leaves is
// no tap.
#include "game/touch_gesture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/cell.h"

namespace {

// One look: where the pointer is (x < 0: off the picture) and whether the left button is held;
// the presses and releases are made from the look before, as PointerReader makes them.
struct Look {
  int32_t x;
  int32_t y;
  bool held;
};

// What each look gave, as "tap 10 20", "swipe R", "held R" or "-".
std::vector<std::string> Read(const std::vector<Look>& looks) {
  TouchGestures gestures;
  std::vector<std::string> seen;
  bool before = false;
  for (const Look& look : looks) {
    PointerLook pointer;
    pointer.over = look.x >= 0;
    pointer.x = pointer.over ? look.x : -1;
    pointer.y = pointer.over ? look.y : -1;
    pointer.leftHeld = look.held;
    pointer.leftPressed = look.held && !before;
    pointer.leftReleased = !look.held && before;
    before = look.held;
    const Gesture g = gestures.Read(pointer);
    const char* facings = "?DLRU";
    switch (g.kind) {
      case GestureKind::None:
        seen.push_back("-");
        break;
      case GestureKind::Tap:
        seen.push_back("tap " + std::to_string(g.x) + " " + std::to_string(g.y));
        break;
      case GestureKind::Swipe:
        seen.push_back(std::string("swipe ") + facings[g.facing]);
        break;
      case GestureKind::Held:
        seen.push_back(std::string("held ") + facings[g.facing]);
        break;
    }
  }
  return seen;
}

struct GestureCase {
  const char* name;
  std::vector<Look> looks;
  std::vector<std::string> expected;
};

class Gestures : public testing::TestWithParam<GestureCase> {};

TEST_P(Gestures, AreReadFromTheLooks) { EXPECT_EQ(Read(GetParam().looks), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Gestures,
    testing::Values(
        GestureCase{"TapWhereItWentDown",
                    {{100, 200, true}, {110, 210, true}, {112, 212, false}},
                    {"-", "-", "tap 100 200"}},
        GestureCase{"JustShortOfASwipeIsATap",
                    {{100, 200, true}, {100 + kSwipePixels - 1, 200, true}, {100, 200, false}},
                    {"-", "-", "tap 100 200"}},
        GestureCase{"SwipeRightThenNoTap",
                    {{100, 200, true}, {100 + kSwipePixels, 205, true}, {130, 205, false}},
                    {"-", "swipe R", "-"}},
        GestureCase{"TheLongerAxisWins",
                    {{100, 200, true}, {80, 170, true}, {80, 170, false}},
                    {"-", "swipe U", "-"}},
        GestureCase{"EachStretchIsAStep",
                    {{100, 100, true}, {100, 125, true}, {100, 150, true}, {75, 150, true}},
                    {"-", "swipe D", "swipe D", "swipe L"}},
        // A press that starts off the picture, or goes off it, asks nothing until it comes back.
        GestureCase{"PressOffThePicture",
                    {{-1, -1, true}, {100, 100, true}, {100, 100, false}},
                    {"-", "-", "-"}},
        GestureCase{"HeldOffThePictureThenBack",
                    {{100, 100, true}, {-1, -1, true}, {101, 100, true}, {101, 100, false}},
                    {"-", "-", "-", "tap 100 100"}},
        GestureCase{"NoPressNoTap", {{100, 100, false}, {100, 100, false}}, {"-", "-"}}),
    [](const testing::TestParamInfo<GestureCase>& p) { return std::string(p.param.name); });

TEST(Gestures, ASwipeHeldStillStepsOnAfterTheRepeatDelayUntilLifted) {
  std::vector<Look> looks = {{100, 100, true}, {100, 130, true}};
  for (int32_t i = 0; i < kSwipeHoldPasses + 2; ++i) looks.push_back({101, 131, true});
  looks.push_back({101, 131, false});
  const std::vector<std::string> seen = Read(looks);
  ASSERT_EQ(seen.size(), looks.size());
  EXPECT_EQ(seen[1], "swipe D");
  // Still for kSwipeHoldPasses looks: nothing until the last of them, then a step each look.
  for (int32_t i = 0; i < kSwipeHoldPasses - 1; ++i) EXPECT_EQ(seen[2 + i], "-") << i;
  for (size_t i = 1 + kSwipeHoldPasses; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i], "held D");
  EXPECT_EQ(seen.back(), "-");
}

TEST(Gestures, ARestartForgetsThePressUnderWay) {
  TouchGestures gestures;
  PointerLook press;
  press.over = true;
  press.x = 50;
  press.y = 60;
  press.leftHeld = press.leftPressed = true;
  gestures.Read(press);
  gestures.Restart();
  PointerLook release;
  release.over = true;
  release.x = 50;
  release.y = 60;
  release.leftReleased = true;
  EXPECT_EQ(gestures.Read(release).kind, GestureKind::None);
}

}  // namespace
