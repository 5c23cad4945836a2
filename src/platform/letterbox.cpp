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
