// The drawing surface both platforms share: a 640 x 480 picture that keeps its content until it is
// cleared or drawn over, the images drawn on it and the text font. The window shows this surface;
// the headless runner writes it to PNG files. Both draw the same pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace canvas {

constexpr int kWidth = kPictureWidth;
constexpr int kHeight = kPictureHeight;

// Makes the surface and finds the font. A missing font is no failure: text then draws nothing.
// Returns false, with SDL's error set, when the surface cannot be made.
bool Open();
void Close();
SDL_Surface* Surface();

void Clear();
int32_t LoadImage(const char* gamePath);  // the handle, or -1
bool IsImage(int32_t image);
// -1, drawing nothing, when image is no loaded image; else 0.
int32_t DrawImage(int32_t x, int32_t y, int32_t image, bool useAlpha);

int32_t PackColour(int32_t r, int32_t g, int32_t b);
// One integer formatted by the printf rules, at most 2047 bytes; the format is one of the game's
// own constants.
std::string Formatted(const char* format, int32_t value);
// One line: a "\n" (or "\r") is drawn as nothing and never breaks the line.
void DrawText(int32_t x, int32_t y, const char* text, int32_t colour);
// The text as the font renders it, for the window's own notices; owned by the canvas and valid
// until the next text is drawn. nullptr without a font.
SDL_Surface* TextSurface(const char* text, int32_t colour);

}  // namespace canvas
