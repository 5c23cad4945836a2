#include "platform/letterbox.h"

#include <algorithm>

PictureRect LetterboxFor(int outputW, int outputH, int pictureW, int pictureH) {
  const int scale = std::min(outputW / pictureW, outputH / pictureH);
  int w = pictureW * scale;
  int h = pictureH * scale;
  if (scale < 1) {
    // Too small for even one pixel per pixel: keep the shape and fit the smaller side.
    if (outputW * pictureH < outputH * pictureW) {
      w = outputW;
      h = outputW * pictureH / pictureW;
    } else {
      h = outputH;
      w = outputH * pictureW / pictureH;
    }
  }
  return {(outputW - w) / 2, (outputH - h) / 2, w, h};
}

std::optional<PicturePoint> PicturePointAt(double x, double y, double left, double top, double w,
                                           double h, int pictureW, int pictureH) {
  // Written so that a NaN from a page's odd layout fails every comparison and reads as outside.
  const bool inside = w > 0 && h > 0 && x >= left && x < left + w && y >= top && y < top + h;
  if (!inside) {
    return std::nullopt;
  }
  // Multiplied before divided: for whole window pixels the quotient is exact, so the first window
  // pixel of a scaled picture pixel is never taken for the last of the one before. The clamp
  // only guards the rounding of fractional CSS pixels just inside the far edge.
  const int px = static_cast<int>((x - left) * pictureW / w);
  const int py = static_cast<int>((y - top) * pictureH / h);
  return PicturePoint{std::min(px, pictureW - 1), std::min(py, pictureH - 1)};
}

std::optional<PicturePoint> PicturePointInWindow(int x, int y, int windowW, int windowH,
                                                 int outputW, int outputH) {
  if (windowW <= 0 || windowH <= 0) {
    return std::nullopt;
  }
  // The mouse comes in the window's coordinates, the picture is placed in drawable pixels.
  const double outputX = static_cast<double>(x) * outputW / windowW;
  const double outputY = static_cast<double>(y) * outputH / windowH;
  const PictureRect rect = LetterboxFor(outputW, outputH);
  return PicturePointAt(outputX, outputY, rect.x, rect.y, rect.w, rect.h);
}
