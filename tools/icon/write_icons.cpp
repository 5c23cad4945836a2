// Writes the program's own 32 x 32 icon as PNG files for the desktop, each size a whole multiple
// of it with sharp pixels.
//   write_icons OUTPUT_DIR SIZE...
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
#include "platform/window_icon.inc"
}  // namespace

// Wraps the built-in icon's bytes in a surface without copying them, then scales it to each
// requested size and saves that as SIZE.png in the output directory. Blending is off so that the
// blit copies alpha as it is instead of mixing it with the empty target. A size that is not a
// multiple of 32, or text that atoi reads as 0, is reported and makes the exit status 1, but the
// remaining sizes are still written.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: write_icons OUTPUT_DIR SIZE...\n");
    return 2;
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<unsigned char*>(kWindowIconRgba), 32, 32, 32, 32 * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) {
    std::fprintf(stderr, "write_icons: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetSurfaceBlendMode(icon, SDL_BLENDMODE_NONE);
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect whole = {0, 0, size, size};
    const std::string file = std::string(argv[1]) + "/" + argv[i] + ".png";
    if (size < 32 || size % 32 != 0 || scaled == nullptr ||
        SDL_BlitScaled(icon, nullptr, scaled, &whole) != 0 ||
        IMG_SavePNG(scaled, file.c_str()) != 0) {
      std::fprintf(stderr, "write_icons: cannot write %s (sizes are multiples of 32)\n",
                   file.c_str());
      status = 1;
    }
    SDL_FreeSurface(scaled);
  }
  SDL_FreeSurface(icon);
  return status;
}
