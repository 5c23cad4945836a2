// The picture's place in windows and screens of every size, and the pointer's way back to it.
#include "platform/letterbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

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

// The way back, from a mouse on the window to the picture pixel under it.
namespace {

constexpr std::optional<PicturePoint> kNone = std::nullopt;

struct PointerCase {
  const char* name;
  int windowW;  // the window in its own coordinates, as the mouse is told in
  int windowH;
  int outputW;  // and in drawable pixels
  int outputH;
  int x;
  int y;
  std::optional<PicturePoint> expected;
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class PointerThroughLetterbox : public testing::TestWithParam<PointerCase> {};

TEST_P(PointerThroughLetterbox, FindsThePicturePixelOrNone) {
  const PointerCase& c = GetParam();
  const std::optional<PicturePoint> point =
      PicturePointInWindow(c.x, c.y, c.windowW, c.windowH, c.outputW, c.outputH);
  ASSERT_EQ(point.has_value(), c.expected.has_value());
  if (point) {
    EXPECT_EQ(point->x, c.expected->x);
    EXPECT_EQ(point->y, c.expected->y);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PointerThroughLetterbox,
    testing::Values(
        // Scale 1: every window pixel is a picture pixel.
        PointerCase{"scale1_corner", 640, 480, 640, 480, 0, 0, PicturePoint{0, 0}},
        PointerCase{"scale1_far_corner", 640, 480, 640, 480, 639, 479, PicturePoint{639, 479}},
        PointerCase{"scale1_past_right", 640, 480, 640, 480, 640, 10, kNone},
        PointerCase{"scale1_above", 640, 480, 640, 480, 10, -1, kNone},
        // Scale 2 and 3: a picture pixel is a square of window pixels.
        PointerCase{"scale2_last_of_first", 1280, 960, 1280, 960, 1, 1, PicturePoint{0, 0}},
        PointerCase{"scale2_first_of_second", 1280, 960, 1280, 960, 2, 3, PicturePoint{1, 1}},
        PointerCase{"scale2_far_corner", 1280, 960, 1280, 960, 1279, 959, PicturePoint{639, 479}},
        PointerCase{"scale3_inside", 1920, 1440, 1920, 1440, 5, 8, PicturePoint{1, 2}},
        PointerCase{"scale3_far_corner", 1920, 1440, 1920, 1440, 1919, 1439,
                    PicturePoint{639, 479}},
        // Full HD full screen: twice, with bars on all four sides (320 wide, 60 high).
        PointerCase{"fullhd_first_pixel", 1920, 1080, 1920, 1080, 320, 60, PicturePoint{0, 0}},
        PointerCase{"fullhd_last_pixel", 1920, 1080, 1920, 1080, 1599, 1019,
                    PicturePoint{639, 479}},
        PointerCase{"fullhd_left_bar", 1920, 1080, 1920, 1080, 319, 500, kNone},
        PointerCase{"fullhd_right_bar", 1920, 1080, 1920, 1080, 1600, 500, kNone},
        PointerCase{"fullhd_top_bar", 1920, 1080, 1920, 1080, 800, 59, kNone},
        PointerCase{"fullhd_bottom_bar", 1920, 1080, 1920, 1080, 800, 1020, kNone},
        PointerCase{"fullhd_middle", 1920, 1080, 1920, 1080, 960, 540, PicturePoint{320, 240}},
        // Bars above and below alone (1280 x 1024), and beside alone (2560 x 960).
        PointerCase{"sxga_top_bar", 1280, 1024, 1280, 1024, 0, 31, kNone},
        PointerCase{"sxga_first_pixel", 1280, 1024, 1280, 1024, 0, 32, PicturePoint{0, 0}},
        PointerCase{"sxga_last_pixel", 1280, 1024, 1280, 1024, 1279, 991, PicturePoint{639, 479}},
        PointerCase{"sxga_bottom_bar", 1280, 1024, 1280, 1024, 640, 992, kNone},
        PointerCase{"wide_left_bar", 2560, 960, 2560, 960, 639, 0, kNone},
        PointerCase{"wide_first_pixel", 2560, 960, 2560, 960, 640, 0, PicturePoint{0, 0}},
        PointerCase{"wide_right_bar", 2560, 960, 2560, 960, 1920, 959, kNone},
        // HiDPI: the mouse in window coordinates, the picture placed in twice as many pixels.
        PointerCase{"hidpi_scale1_window", 640, 480, 1280, 960, 100, 50, PicturePoint{100, 50}},
        PointerCase{"hidpi_far_corner", 640, 480, 1280, 960, 639, 479, PicturePoint{639, 479}},
        PointerCase{"hidpi_scale3_picture", 960, 720, 1920, 1440, 320, 240, PicturePoint{213, 160}},
        PointerCase{"hidpi_fullhd_left_bar", 960, 540, 1920, 1080, 159, 270, kNone},
        PointerCase{"hidpi_fullhd_first_pixel", 960, 540, 1920, 1080, 160, 30, PicturePoint{0, 0}},
        // No window to speak of.
        PointerCase{"empty_window", 0, 0, 0, 0, 0, 0, kNone}));

// The page's canvas has no bars, but its CSS size need not be whole: 640 x 480 picture pixels on
// 512 x 384 CSS pixels at a device pixel ratio of 1.25, and a place off the page is not a number.
TEST(PointerOnCanvas, MapsFractionalCssPixels) {
  const auto at = [](double x, double y) { return PicturePointAt(x, y, 0, 0, 512, 384); };
  ASSERT_TRUE(at(0, 0).has_value());
  EXPECT_EQ(at(0, 0)->x, 0);
  ASSERT_TRUE(at(256, 192).has_value());
  EXPECT_EQ(at(256, 192)->x, 320);
  EXPECT_EQ(at(256, 192)->y, 240);
  ASSERT_TRUE(at(511.99, 383.99).has_value());
  EXPECT_EQ(at(511.99, 383.99)->x, 639);
  EXPECT_EQ(at(511.99, 383.99)->y, 479);
  EXPECT_FALSE(at(512, 100).has_value());
  EXPECT_FALSE(at(-0.5, 100).has_value());
  EXPECT_FALSE(at(std::nan(""), std::nan("")).has_value());
}

}  // namespace
