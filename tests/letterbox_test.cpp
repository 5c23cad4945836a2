// The picture's place in windows and screens of every size.
#include "platform/letterbox.h"

#include <gtest/gtest.h>

namespace {

struct LetterboxCase {
  int outputW;
  int outputH;
  PictureRect expected;
};

void PrintTo(const LetterboxCase& c, std::ostream* os) { *os << c.outputW << "x" << c.outputH; }

class Letterbox : public testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, ScalesByWholeMultiplesAndCentres) {
  const LetterboxCase& c = GetParam();
  const PictureRect rect = LetterboxFor(c.outputW, c.outputH);
  EXPECT_EQ(rect.x, c.expected.x);
  EXPECT_EQ(rect.y, c.expected.y);
  EXPECT_EQ(rect.w, c.expected.w);
  EXPECT_EQ(rect.h, c.expected.h);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Letterbox,
    testing::Values(LetterboxCase{640, 480, {0, 0, 640, 480}},          // the window as it opens
                    LetterboxCase{1279, 959, {319, 239, 640, 480}},     // just short of twice
                    LetterboxCase{1280, 960, {0, 0, 1280, 960}},        // HiDPI at 2x
                    LetterboxCase{1920, 1080, {320, 60, 1280, 960}},    // full HD: height limits
                    LetterboxCase{3840, 2160, {640, 120, 2560, 1920}},  // 4K: four times
                    LetterboxCase{2560, 1080, {640, 60, 1280, 960}},    // ultra-wide
                    LetterboxCase{700, 2000, {30, 760, 640, 480}},      // tall and narrow
                    LetterboxCase{320, 480, {0, 120, 320, 240}},        // smaller: shrunk to fit
                    LetterboxCase{640, 240, {160, 0, 320, 240}}));

}  // namespace
