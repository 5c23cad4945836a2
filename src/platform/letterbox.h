// Where the 640 x 480 picture goes in a window of any size: scaled by the largest whole multiple
// that fits, centred, with black around it, so pixels stay sharp. And the way back: which pixel of
// the picture a pointer on the window is over.
#pragma once

#include <optional>

#include "platform/platform.h"

struct PictureRect {
  int x;
  int y;
  int w;
  int h;
};

// outputW and outputH are the window's drawable size in pixels (larger than its size in screen
// coordinates on a HiDPI display). A window smaller than the picture shows it shrunk to fit.
PictureRect LetterboxFor(int outputW, int outputH, int pictureW = kPictureWidth,
                         int pictureH = kPictureHeight);

struct PicturePoint {
  int x;
  int y;
};

// The picture pixel under the point (x, y), the picture being shown w x h from (left, top), all
// in the point's units (window pixels, or a page's CSS pixels, which need not be whole); nothing
// outside that rectangle.
std::optional<PicturePoint> PicturePointAt(double x, double y, double left, double top, double w,
                                           double h, int pictureW = kPictureWidth,
                                           int pictureH = kPictureHeight);

// The picture pixel under the mouse at (x, y) in the window's own coordinates, windowW x windowH
// of them, for a window drawn at outputW x outputH pixels (more than its coordinates on a HiDPI
// display) with the picture where LetterboxFor puts it; nothing in the black around the picture
// or outside the window.
std::optional<PicturePoint> PicturePointInWindow(int x, int y, int windowW, int windowH,
                                                 int outputW, int outputH);
