// The floor: the least an SDL2 program pays to show the game's window. It opens the same 640 x 480
// centred window with the same renderer flags as the game's window platform (accelerated with
// vsync, else software), a streaming texture of the same format, loads one full-screen image and
// presents it. Nothing of the game is linked.
//
//   tessarind-bench-bare startup [IMAGE]       launch to the first presented frame, peak memory
//   tessarind-bench-bare present N [IMAGE]     CPU and wall time of N full-screen presents
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kWarmUpPresents = 60;

struct Bare {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Surface* image = nullptr;
};

bool Open(Bare& bare, const char* imagePath) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare: SDL_Init: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  bare.window =
      SDL_CreateWindow("Tessarind", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                       SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (bare.window == nullptr) {
    std::fprintf(stderr, "bare: window: %s\n", SDL_GetError());
    return false;
  }
  bare.renderer =
      SDL_CreateRenderer(bare.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (bare.renderer == nullptr) {
    bare.renderer = SDL_CreateRenderer(bare.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (bare.renderer == nullptr) {
    std::fprintf(stderr, "bare: renderer: %s\n", SDL_GetError());
    return false;
  }
  bare.texture = SDL_CreateTexture(bare.renderer, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  if (bare.texture == nullptr) {
    std::fprintf(stderr, "bare: texture: %s\n", SDL_GetError());
    return false;
  }
  IMG_Init(IMG_INIT_JPG);
  SDL_Surface* decoded = IMG_Load(imagePath);
  if (decoded == nullptr) {
    std::fprintf(stderr, "bare: %s: %s\n", imagePath, IMG_GetError());
    return false;
  }
  bare.image = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  return bare.image != nullptr;
}

void Close(Bare& bare) {
  SDL_FreeSurface(bare.image);
  SDL_DestroyTexture(bare.texture);
  SDL_DestroyRenderer(bare.renderer);
  SDL_DestroyWindow(bare.window);
  IMG_Quit();
  SDL_Quit();
}

// What every frame of any game on this platform costs: its events, the picture uploaded and
// presented.
void PresentOnce(const Bare& bare) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
  }
  SDL_UpdateTexture(bare.texture, nullptr, bare.image->pixels, bare.image->pitch);
  SDL_SetRenderDrawColor(bare.renderer, 0, 0, 0, 255);
  SDL_RenderClear(bare.renderer);
  const SDL_Rect target = {0, 0, kWidth, kHeight};
  SDL_RenderCopy(bare.renderer, bare.texture, nullptr, &target);
  SDL_RenderPresent(bare.renderer);
}

void ReportRenderer(const Bare& bare) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(bare.renderer, &info) == 0) {
    bench::ReportText("bare_renderer", info.name);
    bench::Report("bare_vsync", (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? 1 : 0);
  }
}

int RunStartup(const char* imagePath) {
  const int64_t mainNs = bench::WallNs();
  Bare bare;
  if (!Open(bare, imagePath)) {
    return 1;
  }
  PresentOnce(bare);
  const int64_t shownNs = bench::WallNs();
  const int64_t launchNs = bench::LaunchNs();
  if (launchNs >= 0) {
    bench::Report("bare_startup_ms", bench::Ms(shownNs - launchNs));
  }
  bench::Report("bare_startup_in_main_ms", bench::Ms(shownNs - mainNs));
  bench::Report("bare_startup_cpu_ms", bench::Ms(bench::ProcessCpuNs()));
  bench::ReportPeakMemory("bare_startup");
  ReportRenderer(bare);
  Close(bare);
  return 0;
}

int RunPresents(int count, const char* imagePath) {
  Bare bare;
  if (!Open(bare, imagePath)) {
    return 1;
  }
  const bench::LoopFigures figures =
      bench::TimeLoop(kWarmUpPresents, count, [&bare] { PresentOnce(bare); });
  bench::Report("bare_present_cpu_ms", figures.processCpuMs);
  bench::Report("bare_present_wall_ms", figures.wallMs);
  bench::Report("bare_present_thread_cpu_median_ms", figures.threadCpuMedianMs);
  bench::ReportPeakMemory("bare_present");
  ReportRenderer(bare);
  Close(bare);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "startup";
  if (mode == "startup") {
    return RunStartup(argc > 2 ? argv[2] : "Images/bg_jan.jpg");
  }
  if (mode == "present") {
    return RunPresents(bench::ArgInt(argc, argv, 2, 600), argc > 3 ? argv[3] : "Images/bg_jan.jpg");
  }
  std::fprintf(stderr, "usage: tessarind-bench-bare startup|present N [IMAGE]\n");
  return 2;
}
