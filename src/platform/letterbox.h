// Where the 640 x 480 picture goes in a window of any size: scaled by the largest whole multiple
// that fits, centred, with black around it, so pixels stay sharp.
#pragma once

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
