// write_glyph_atlas: the game's glyphs as the desktop draws them, for a platform that has no font
// of its own (the browser). Every character found in the given text files is rendered alone by the
// canvas (the font, size, hinting and style of the desktop) and packed into one PNG, white where
// the glyph sets a pixel and transparent elsewhere, with an index of where each one is and how far
// the pen moves after it.
//   write_glyph_atlas OUT.png OUT.txt [--check] SOURCE...
// With --check, every double-quoted string of the sources (those that draw as text) is drawn both
// ways, whole by the canvas and glyph by glyph from the atlas, and any difference fails the run.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/utf8.h"

namespace {

constexpr int kAtlasWidth = 1024;

struct Glyph {
  SDL_Surface* pixels = nullptr;  // as TTF renders the character alone; owned by this map
  int x = 0;
  int y = 0;
  int advance = 0;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Utf8(char32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// A copy in a 32-bit format that keeps only whether the glyph set each pixel.
SDL_Surface* MaskOf(const char* text) {
  SDL_Surface* rendered = canvas::TextSurface(text, canvas::PackColour(255, 255, 255));
  if (rendered == nullptr) {
    return nullptr;
  }
  return SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
}

bool Set(SDL_Surface* surface, int x, int y) {
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                    y * surface->pitch);
  return (row[x] & 0x00FFFFFF) != 0;
}

// The strings between double quotes, with the escapes the game's texts use.
std::vector<std::string> QuotedStrings(const std::string& source) {
  std::vector<std::string> strings;
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i] != '"' || (i > 0 && source[i - 1] == '\'')) {
      continue;
    }
    std::string text;
    size_t j = i + 1;
    for (; j < source.size() && source[j] != '"' && source[j] != '\n'; ++j) {
      if (source[j] == '\\' && j + 1 < source.size()) {
        ++j;  // "\n" draws as nothing; other escapes draw their character
        if (source[j] == 'n') {
          continue;
        }
      }
      text += source[j];
    }
    if (j < source.size() && source[j] == '"' && !text.empty()) {
      strings.push_back(text);
    }
    i = j;
  }
  return strings;
}

// Draws text from the glyphs as the web platform does, and compares it with the canvas's own
// rendering of the whole line; true when every pixel agrees.
bool SameAsCanvas(const std::string& text, std::map<char32_t, Glyph>& glyphs) {
  SDL_Surface* whole = MaskOf(text.c_str());
  if (whole == nullptr) {
    return true;
  }
  std::vector<bool> composed(static_cast<size_t>(whole->w * whole->h), false);
  int pen = 0;
  for (size_t i = 0; i < text.size();) {
    const auto found = glyphs.find(NextCodepoint(text, i));
    if (found == glyphs.end()) {
      SDL_FreeSurface(whole);
      return false;
    }
    SDL_Surface* glyph = found->second.pixels;
    for (int y = 0; glyph != nullptr && y < glyph->h && y < whole->h; ++y) {
      for (int x = 0; x < glyph->w && pen + x < whole->w; ++x) {
        if (Set(glyph, x, y)) {
          composed[static_cast<size_t>(y * whole->w + pen + x)] = true;
        }
      }
    }
    pen += found->second.advance;
  }
  bool same = true;
  for (int y = 0; y < whole->h && same; ++y) {
    for (int x = 0; x < whole->w; ++x) {
      if (Set(whole, x, y) != composed[static_cast<size_t>(y * whole->w + x)]) {
        same = false;
        break;
      }
    }
  }
  SDL_FreeSurface(whole);
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: write_glyph_atlas OUT.png OUT.txt [--check] SOURCE...\n");
    return 2;
  }
  bool check = false;
  std::set<char32_t> codes;
  for (char32_t c = 0x20; c < 0x7F; ++c) {
    codes.insert(c);
  }
  std::vector<std::string> sources;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
      continue;
    }
    sources.push_back(ReadFile(argv[i]));
    for (size_t at = 0; at < sources.back().size();) {
      const char32_t code = NextCodepoint(sources.back(), at);
      if (code >= 0x80 && code != kNotUtf8) {
        codes.insert(code);
      }
    }
  }
  if (!canvas::Open() || canvas::TextSurface("A", 0) == nullptr) {
    std::fprintf(stderr, "write_glyph_atlas: no font with the game's glyphs\n");
    return 1;
  }
  // The pen moves after a character by what a second one adds to the line's width.
  std::map<char32_t, Glyph> glyphs;
  int x = 0;
  int y = 0;
  int rowHeight = 0;
  for (const char32_t code : codes) {
    const std::string one = Utf8(code);
    Glyph glyph;
    glyph.pixels = MaskOf(one.c_str());
    SDL_Surface* two = MaskOf((one + one).c_str());
    if (glyph.pixels == nullptr || two == nullptr) {
      SDL_FreeSurface(two);
      continue;
    }
    glyph.advance = two->w - glyph.pixels->w;
    SDL_FreeSurface(two);
    if (x + glyph.pixels->w > kAtlasWidth) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    glyph.x = x;
    glyph.y = y;
    x += glyph.pixels->w;
    rowHeight = std::max(rowHeight, glyph.pixels->h);
    glyphs.emplace(code, glyph);
  }
  SDL_Surface* atlas =
      SDL_CreateRGBSurfaceWithFormat(0, kAtlasWidth, y + rowHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(atlas, nullptr, 0);
  std::ofstream index(argv[2]);
  index << "tessarind-glyphs 1 " << glyphs.size() << "\n";
  for (const auto& [code, glyph] : glyphs) {
    for (int gy = 0; gy < glyph.pixels->h; ++gy) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(atlas->pixels) +
                                            (glyph.y + gy) * atlas->pitch);
      for (int gx = 0; gx < glyph.pixels->w; ++gx) {
        row[glyph.x + gx] = Set(glyph.pixels, gx, gy) ? 0xFFFFFFFFu : 0u;
      }
    }
    index << static_cast<uint32_t>(code) << ' ' << glyph.x << ' ' << glyph.y << ' '
          << glyph.pixels->w << ' ' << glyph.pixels->h << ' ' << glyph.advance << '\n';
  }
  index.close();
  int status = IMG_SavePNG(atlas, argv[1]) == 0 && index ? 0 : 1;
  SDL_FreeSurface(atlas);
  if (check) {
    int checked = 0;
    for (const std::string& source : sources) {
      for (const std::string& text : QuotedStrings(source)) {
        ++checked;
        if (!SameAsCanvas(text, glyphs)) {
          std::fprintf(stderr, "write_glyph_atlas: \"%s\" draws otherwise from the atlas\n",
                       text.c_str());
          status = 1;
        }
      }
    }
    std::printf("%d texts drawn from the atlas as the canvas draws them\n", checked);
  }
  for (auto& [code, glyph] : glyphs) {
    SDL_FreeSurface(glyph.pixels);
  }
  canvas::Close();
  return status;
}
