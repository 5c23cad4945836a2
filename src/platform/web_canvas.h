// The drawing surface of the browser platform: the same 640 x 480 picture as the desktop's canvas,
// without SDL. Images arrive decoded by the browser as RGBA pixels; text is drawn from a glyph
// atlas made at build time by the desktop's own font rendering, so it reads pixel for pixel the
// same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace web_canvas {

constexpr int kWidth = kPictureWidth;
constexpr int kHeight = kPictureHeight;

// Pixels as 0xAARRGGBB, row by row.
const std::vector<uint32_t>& Pixels();
void Clear();

// Takes the RGBA bytes (w * h * 4) of a decoded image; returns its handle.
int32_t AddImage(int32_t w, int32_t h, const uint8_t* rgba);
bool IsImage(int32_t image);
// -1, drawing nothing, when image is no loaded image; else 0. With useAlpha, translucent pixels
// blend over the picture; without, every pixel is copied as it is.
int32_t DrawImage(int32_t x, int32_t y, int32_t image, bool useAlpha);

// The atlas as RGBA bytes and its index (write_glyph_atlas's text format); false when the index
// cannot be read, and then text draws nothing.
bool SetGlyphs(int32_t w, int32_t h, const uint8_t* rgba, const std::string& index);
// One line in colour 0xRRGGBB; "\n" and "\r" draw as nothing. A character with no glyph draws
// nothing and moves the pen by half a full-width one.
void DrawText(int32_t x, int32_t y, const char* text, int32_t colour);
// The same on another picture of the canvas's size (the platform's notices over a copy).
void DrawTextOn(std::vector<uint32_t>& pixels, int32_t x, int32_t y, const char* text,
                int32_t colour);
// How wide and high text draws, for a notice's box.
int32_t TextWidth(const char* text);
int32_t TextHeight();

// A copy of pixels as RGBA bytes, the order an HTML canvas takes.
void ToRgba(const std::vector<uint32_t>& pixels, std::vector<uint8_t>& rgba);

}  // namespace web_canvas
