// Images are converted once to the surface's pixel format when they are loaded, and each distinct
// text is rendered from the font once and kept, so a pass only copies pixels.
#include "platform/canvas.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/asset_path.h"

namespace canvas {
namespace {

constexpr int kFontPixels = 16;
// Reaching this many texts empties the whole cache at once, so what is still in use gets rendered
// again at its next draw.
constexpr size_t kMaxCachedTexts = 512;

// Characters a face must have to draw the game's texts.
const FcChar32 kRequiredGlyphs[] = {0x30CF /*ハ*/, 0x6B69 /*歩*/, 0xFF1A /*：*/, 0x3000, 'S'};

// The position in Canvas::images is the handle the game holds. The canvas owns the pixels and
// frees them in Close.
struct Image {
  SDL_Surface* pixels;
  bool opaque;  // no translucent pixel: drawn as a plain copy, which gives the same picture
};

// Everything the functions below share. Images are only appended until Close, so a handle stays
// good for the whole run; surface and font may be null, and the drawing functions check for that.
struct Canvas {
  SDL_Surface* surface = nullptr;
  TTF_Font* font = nullptr;
  std::vector<Image> images;
  std::unordered_map<std::string, SDL_Surface*> texts;  // keyed by colour and text
};
Canvas the;

// The charset belongs to the pattern, so it is not freed here. A font that lists no charset counts
// as lacking the glyphs.
bool HasRequiredGlyphs(FcPattern* font) {
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) {
    return false;
  }
  for (const FcChar32 glyph : kRequiredGlyphs) {
    if (!FcCharSetHasChar(charset, glyph)) {
      return false;
    }
  }
  return true;
}

// The first font, best match first, that is fixed-pitch Japanese Gothic (IPAGothic preferred)
// and has the game's glyphs; failing that, any face that has them.
std::string FindFontFile() {
  if (!FcInit()) {
    return {};
  }
  std::string found;
  FcPattern* pattern =
      FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja:spacing=mono"));
  if (pattern != nullptr) {
    // Both substitutions have to run before the sort, which expects a pattern filled in with the
    // configuration's rules and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse keeps the fonts that add no new characters to those before them; trimmed, the list
    // could lose a usable face.
    if (FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
      for (int i = 0; i < fonts->nfont && found.empty(); ++i) {
        FcChar8* file = nullptr;
        if (HasRequiredGlyphs(fonts->fonts[i]) &&
            FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
          // The path points into the font set, so it is copied before the set is destroyed below.
          found = reinterpret_cast<const char*>(file);
        }
      }
      FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
  }
  return found;
}

// Reads each pixel as a Uint32, so the image must already be in a 32-bit format, as LoadImage
// makes it. If the lock fails the answer is false, which only costs a blended draw.
bool IsOpaque(SDL_Surface* image) {
  if (SDL_MUSTLOCK(image) && SDL_LockSurface(image) != 0) {
    return false;
  }
  bool opaque = true;
  for (int y = 0; y < image->h && opaque; ++y) {
    // pitch counts bytes and may include padding, so the row is found in bytes before the cast to
    // pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) +
                                                      y * image->pitch);
    for (int x = 0; x < image->w; ++x) {
      if ((row[x] & image->format->Amask) != image->format->Amask) {
        opaque = false;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(image)) {
    SDL_UnlockSurface(image);
  }
  return opaque;
}

// Frees every cached surface, so a pointer RenderText gave out earlier must not be used after
// this.
void ForgetTexts() {
  for (auto& [key, surface] : the.texts) {
    SDL_FreeSurface(surface);
  }
  the.texts.clear();
}

// Needs a font, which both callers check first. The cache owns the surface returned, so callers
// must not free it.
SDL_Surface* RenderText(const std::string& text, int32_t colour) {
  // The bar keeps colour and text apart: colour 1 with "23" gives "1|23", colour 12 with "3" gives
  // "12|3".
  std::string key = std::to_string(colour) + '|' + text;
  if (auto cached = the.texts.find(key); cached != the.texts.end()) {
    return cached->second;
  }
  // Emptied before the new text is rendered, so the surface about to be returned is not among
  // those freed.
  if (the.texts.size() >= kMaxCachedTexts) {
    ForgetTexts();
  }
  const SDL_Color sdlColour = {static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                               static_cast<Uint8>(colour), 255};
  // Solid rendering: one colour, no anti-aliasing, the background left as it is.
  SDL_Surface* rendered = TTF_RenderUTF8_Solid(the.font, text.c_str(), sdlColour);
  // A failed rendering is not kept, so the same text is tried again at its next draw.
  if (rendered != nullptr) {
    the.texts.emplace(std::move(key), rendered);
  }
  return rendered;
}

}  // namespace

bool Open() {
  the.surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (the.surface == nullptr) {
    return false;
  }
  // This mode counts when the surface is itself copied elsewhere: its pixels then replace what is
  // there, without blending.
  SDL_SetSurfaceBlendMode(the.surface, SDL_BLENDMODE_NONE);
  Clear();
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (TTF_Init() == 0) {
    const std::string fontFile = FindFontFile();
    if (!fontFile.empty()) {
      the.font = TTF_OpenFont(fontFile.c_str(), kFontPixels);
    }
    if (the.font == nullptr) {
      std::fprintf(stderr, "tessarind: no font with Japanese glyphs found; texts are not drawn\n");
    } else {
      TTF_SetFontHinting(the.font, TTF_HINTING_MONO);
      // The game's texts are semi-bold; the Gothic face has no bold of its own.
      TTF_SetFontStyle(the.font, TTF_STYLE_BOLD);
    }
  }
  return true;
}

// Cached texts, images and the font go before the libraries are shut down; TTF_CloseFont must not
// run after TTF_Quit. Handles given out before are void afterwards.
void Close() {
  ForgetTexts();
  for (const Image& image : the.images) {
    SDL_FreeSurface(image.pixels);
  }
  the.images.clear();
  if (the.font != nullptr) {
    TTF_CloseFont(the.font);
    the.font = nullptr;
  }
  if (TTF_WasInit()) {
    TTF_Quit();
  }
  IMG_Quit();
  FcFini();
  SDL_FreeSurface(the.surface);
  the.surface = nullptr;
}

SDL_Surface* Surface() { return the.surface; }

void Clear() {
  if (the.surface != nullptr) {
    SDL_FillRect(the.surface, nullptr, SDL_MapRGBA(the.surface->format, 0, 0, 0, 255));
  }
}

// Each successful call adds an entry, so loading one path twice gives two handles and two copies
// of the pixels.
int32_t LoadImage(const char* gamePath) {
  const std::string file = ResolveAssetPath(gamePath);
  if (file.empty()) {
    return -1;
  }
  SDL_Surface* decoded = IMG_Load(file.c_str());
  if (decoded == nullptr) {
    return -1;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (converted == nullptr) {
    return -1;
  }
  the.images.push_back({converted, IsOpaque(converted)});
  return static_cast<int32_t>(the.images.size() - 1);
}

bool IsImage(int32_t image) { return image >= 0 && static_cast<size_t>(image) < the.images.size(); }

// The handle is checked before the surface, so a bad one gives -1 even when there is nothing to
// draw on.
int32_t DrawImage(int32_t x, int32_t y, int32_t image, bool useAlpha) {
  if (!IsImage(image)) {
    return -1;
  }
  if (the.surface == nullptr) {
    return 0;
  }
  const Image& drawn = the.images[static_cast<size_t>(image)];
  SDL_Surface* source = drawn.pixels;
  // Set at each draw because the mode stays on the image, and the same image may be drawn next
  // with the other useAlpha.
  SDL_SetSurfaceBlendMode(source,
                          useAlpha && !drawn.opaque ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  // The blit takes only x and y from this rectangle and clips to the surface, so positions partly
  // or wholly outside the picture are allowed.
  SDL_Rect where = {x, y, source->w, source->h};
  SDL_BlitSurface(source, nullptr, the.surface, &where);
  return 0;
}

// Each part keeps its low 8 bits, so 256 wraps to 0 rather than stopping at 255. (255, 128, 0)
// gives 0xFF8000, which RenderText splits again by the same shifts.
int32_t PackColour(int32_t r, int32_t g, int32_t b) {
  return ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

std::string Formatted(const char* format, int32_t value) {
  char text[2048];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Shares the cache with DrawText but passes the text on as it is, line breaks included.
SDL_Surface* TextSurface(const char* text, int32_t colour) {
  if (the.font == nullptr || text == nullptr || *text == '\0') {
    return nullptr;
  }
  return RenderText(text, colour);
}

void DrawText(int32_t x, int32_t y, const char* text, int32_t colour) {
  if (the.font == nullptr || the.surface == nullptr || text == nullptr) {
    return;
  }
  std::string line;
  // Going byte by byte is sound in UTF-8, where the bytes of a longer character are all 0x80 or
  // above and never equal a line break. "AB\nC" is drawn as "ABC".
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c != '\n' && *c != '\r') {
      line += *c;
    }
  }
  if (line.empty()) {
    return;
  }
  SDL_Surface* rendered = RenderText(line, colour);
  if (rendered == nullptr) {
    return;
  }
  SDL_Rect where = {x, y, rendered->w, rendered->h};
  SDL_BlitSurface(rendered, nullptr, the.surface, &where);
}

}  // namespace canvas
