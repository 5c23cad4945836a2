/*
 * Draws images and text in software into one 32-bit picture that sits, with the loaded images and
 * the glyph atlas, in the shared Canvas below. AddImage turns RGBA bytes into the picture's
 * 0xAARRGGBB form and hands out the index that DrawImage later takes. Text needs SetGlyphs first,
 * since an empty glyph table draws nothing. Drawing and measuring both step through text with
 * NextCodepoint, and ToRgba turns a finished picture back into bytes.
 */
#include "platform/web_canvas.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "platform/utf8.h"

namespace web_canvas {
namespace {

struct Image {
  int32_t w = 0;
  int32_t h = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB
  // True while no pixel has alpha below 0xFF, which lets DrawImage copy the image without
  // blending.
  bool opaque = true;
};

// The rectangle of one character in the atlas, and how far the pen moves after it; w may exceed
// advance, so neighbours can overlap.
struct Glyph {
  int32_t x, y, w, h, advance;
};

struct Canvas {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight, 0xFF000000u);
  std::vector<Image> images;
  Image atlas;
  std::unordered_map<char32_t, Glyph> glyphs;
  int32_t lineHeight = 16;
};
Canvas the;

// SDL's blend of a translucent pixel over the picture, channel by channel and with its integer
// divisions (the source premultiplied by its alpha, then the picture's share added), so that the
// picture matches the desktop's to the bit.
uint32_t Blend(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    // Half-transparent red 0x80FF0000 over blue 0xFF0000FF has a = 128: red gives 255 * 128 / 255
    // = 128, blue gives 127 * 255 / 255 = 127, so the result is 0xFF80007F. The two shares are at
    // most a and 255 - a, so a sum never carries into the next channel.
    const uint32_t s = ((src >> shift) & 0xFF) * a / 255;
    const uint32_t d = (dst >> shift) & 0xFF;
    out |= (s + (255 - a) * d / 255) << shift;
  }
  return out;
}

}  // namespace

const std::vector<uint32_t>& Pixels() { return the.pixels; }

void Clear() { std::fill(the.pixels.begin(), the.pixels.end(), 0xFF000000u); }

int32_t AddImage(int32_t w, int32_t h, const uint8_t* rgba) {
  Image image;
  image.w = w;
  image.h = h;
  image.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const uint8_t* p = rgba + i * 4;
    // The bytes 10 20 30 FF (hex) become 0xFF102030.
    image.pixels[i] =
        (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    image.opaque = image.opaque && p[3] == 0xFF;
  }
  the.images.push_back(std::move(image));
  return static_cast<int32_t>(the.images.size() - 1);
}

bool IsImage(int32_t image) { return image >= 0 && static_cast<size_t>(image) < the.images.size(); }

int32_t DrawImage(int32_t x, int32_t y, int32_t handle, bool useAlpha) {
  if (!IsImage(handle)) {
    return -1;
  }
  const Image& image = the.images[static_cast<size_t>(handle)];
  const bool blend = useAlpha && !image.opaque;
  // Clipping happens in the loop bounds: with y = -3 the first row read is 3, which lands on
  // picture row 0. Columns work the same way.
  for (int32_t row = std::max(0, -y); row < image.h && y + row < kHeight; ++row) {
    const uint32_t* src = &image.pixels[static_cast<size_t>(row * image.w)];
    uint32_t* dst = &the.pixels[static_cast<size_t>((y + row) * kWidth)];
    for (int32_t col = std::max(0, -x); col < image.w && x + col < kWidth; ++col) {
      const uint32_t s = src[col];
      if (!blend) {
        // The source's alpha is copied too, but Blend ignores the picture's alpha and ToRgba
        // writes 0xFF, so it never shows.
        dst[x + col] = s;
      } else if ((s >> 24) == 0xFF) {
        dst[x + col] = s;
      } else if ((s >> 24) != 0) {
        dst[x + col] = Blend(s, dst[x + col]);
      }
    }
  }
  return 0;
}

bool SetGlyphs(int32_t w, int32_t h, const uint8_t* rgba, const std::string& index) {
  std::istringstream in(index);
  std::string magic;
  int version = 0;
  size_t count = 0;
  if (!(in >> magic >> version >> count) || magic != "tessarind-glyphs" || version != 1) {
    return false;
  }
  the.glyphs.clear();
  for (size_t i = 0; i < count; ++i) {
    uint32_t code = 0;
    Glyph glyph{};
    if (!(in >> code >> glyph.x >> glyph.y >> glyph.w >> glyph.h >> glyph.advance)) {
      return false;
    }
    the.glyphs[code] = glyph;
    // The last entry read sets the line height; an index with no entries leaves it as it was.
    the.lineHeight = glyph.h;
  }
  // AddImage is borrowed for its pixel conversion; the result is then moved out and its slot
  // popped, so the atlas uses up no image handle.
  const int32_t handle = AddImage(w, h, rgba);
  the.atlas = std::move(the.images[static_cast<size_t>(handle)]);
  the.images.pop_back();
  return true;
}

void DrawText(int32_t x, int32_t y, const char* text, int32_t colour) {
  DrawTextOn(the.pixels, x, y, text, colour);
}

// Offsets are computed from kWidth and kHeight, so pixels must hold exactly that picture size.
void DrawTextOn(std::vector<uint32_t>& pixels, int32_t x, int32_t y, const char* text,
                int32_t colour) {
  if (text == nullptr || the.glyphs.empty()) {
    return;
  }
  const uint32_t ink = 0xFF000000u | (static_cast<uint32_t>(colour) & 0xFFFFFFu);
  int32_t pen = x;
  const std::string_view line(text);
  for (size_t at = 0; at < line.size();) {
    // Moves at forward by at least one byte even on malformed input, so the loop always ends.
    const char32_t code = NextCodepoint(line, at);
    if (code == '\n' || code == '\r') {
      continue;
    }
    const auto found = the.glyphs.find(code);
    if (found == the.glyphs.end()) {
      pen += the.lineHeight / 2;
      continue;
    }
    const Glyph& g = found->second;
    for (int32_t gy = 0; gy < g.h; ++gy) {
      const int32_t py = y + gy;
      if (py < 0 || py >= kHeight) {
        continue;
      }
      for (int32_t gx = 0; gx < g.w; ++gx) {
        const int32_t px = pen + gx;
        // Only the atlas pixel's alpha counts: from 0x80 up the pixel becomes solid ink, below
        // that the picture stays, so glyph edges are never blended.
        const uint32_t mask =
            the.atlas.pixels[static_cast<size_t>((g.y + gy) * the.atlas.w + g.x + gx)];
        if (px >= 0 && px < kWidth && (mask >> 24) >= 0x80) {
          pixels[static_cast<size_t>(py * kWidth + px)] = ink;
        }
      }
    }
    pen += g.advance;
  }
}

int32_t TextWidth(const char* text) {
  int32_t width = 0;
  int32_t last = 0;
  const std::string_view line(text);
  for (size_t at = 0; at < line.size();) {
    const auto found = the.glyphs.find(NextCodepoint(line, at));
    // How far the last glyph reaches past its advance. Two glyphs 10 wide with advance 8 measure 8
    // + 8 + 2 = 18; a negative value is ignored in the return.
    last = found == the.glyphs.end() ? 0 : found->second.w - found->second.advance;
    width += found == the.glyphs.end() ? the.lineHeight / 2 : found->second.advance;
  }
  return width + std::max(0, last);
}

int32_t TextHeight() { return the.lineHeight; }

void ToRgba(const std::vector<uint32_t>& pixels, std::vector<uint8_t>& rgba) {
  rgba.resize(pixels.size() * 4);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t p = pixels[i];
    rgba[i * 4] = static_cast<uint8_t>(p >> 16);
    rgba[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
    rgba[i * 4 + 2] = static_cast<uint8_t>(p);
    rgba[i * 4 + 3] = 0xFF;
  }
}

}  // namespace web_canvas
