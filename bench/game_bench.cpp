// The game measured: its start-up, its play and stage select passes, its Pause and its peak
// memory, on the platform this program is linked with (the window, or the headless one when
// built with TESSARIND_BENCH_HEADLESS).
//
//   startup          RunTessarind itself, from the launch to the first frame that shows the
//                    title picture (window only)
//   phases           the start-up step by step, wall time of each
//   passes N         N play passes on a stage of each of the four groups, N stage select passes,
//                    then a pass taken apart into its calls
//   blits N          alpha-blended against copied layers, and which images need blending
//   pause N40 N5     Pause(40) N40 times and Pause(5) N5 times, back to back and inside passes
#include <SDL_image.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/game_main.h"
#include "bench_support.h"
#include "game/game_state.h"
#include "game_workload.h"
#include "platform/asset_path.h"
#include "platform/canvas.h"
#include "platform/platform.h"
#include "screens/play_screen.h"
#include "screens/playfield_drawing.h"
#include "screens/stage_setup.h"
#include "sdl_probes.h"
#ifdef TESSARIND_BENCH_HEADLESS
#include "platform/platform_headless.h"
#endif

namespace {

#ifdef TESSARIND_BENCH_HEADLESS
const std::string kPrefix = "headless_";
#else
const std::string kPrefix = "game_";
#endif

constexpr int32_t kStagePerGroup[] = {1, 6, 11, 16};
constexpr int kWarmUpPasses = 30;

GameState state;

void ReportRenderer() {
  SDL_Renderer* renderer = probes::LastRenderer();
  SDL_RendererInfo info{};
  if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
    bench::ReportText(kPrefix + "renderer", info.name);
    bench::Report(kPrefix + "vsync", (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? 1 : 0);
  }
}

// True once the canvas holds anything but black: the title picture has been drawn.
bool CanvasShowsPicture() {
  const SDL_Surface* surface = canvas::Surface();
  if (surface == nullptr) {
    return false;
  }
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & 0xFFFFFFu) != 0) {
        return true;
      }
    }
  }
  return false;
}

// The real entry routine; the program ends inside the present that first shows the title.
int RunStartup() {
  const int64_t mainNs = bench::WallNs();
  const int64_t launchNs = bench::LaunchNs();
  int presents = 0;
  probes::OnPresent([&] {
    const int64_t now = bench::WallNs();
    presents += 1;
    if (presents == 2) {
      // StartPlatform shows the first (black) frame; the title screen's PresentFrame, right
      // after the whole asset pack is loaded, is the second.
      if (launchNs >= 0) {
        bench::Report(kPrefix + "assets_loaded_present_ms", bench::Ms(now - launchNs));
      }
      bench::Report(kPrefix + "assets_loaded_present_in_main_ms", bench::Ms(now - mainNs));
    }
    if (presents >= 2 && CanvasShowsPicture()) {
      if (launchNs >= 0) {
        bench::Report(kPrefix + "startup_ms", bench::Ms(now - launchNs));
      }
      bench::Report(kPrefix + "startup_in_main_ms", bench::Ms(now - mainNs));
      bench::Report(kPrefix + "startup_cpu_ms", bench::Ms(bench::ProcessCpuNs()));
      bench::Report(kPrefix + "startup_presents", presents);
      bench::ReportPeakMemory(kPrefix + "startup");
      ReportRenderer();
      _exit(0);
    }
  });
  RunTessarind();
  std::fprintf(stderr, "game_bench: the title was never shown\n");
  return 1;
}

int RunPhases() {
  const int64_t mainNs = bench::WallNs();
  std::vector<std::pair<std::string, double>> phases;
  if (!workload::StartGame(state, &phases)) {
    return 1;
  }
  // The title screen: its first frame, then the title drawn and shown.
  int64_t t0 = bench::WallNs();
  PresentFrame();
  phases.emplace_back("first_frame", bench::Ms(bench::WallNs() - t0));
  t0 = bench::WallNs();
  PumpEvents();
  ClearFrame();
  BlitImage(0, 0, state.assets.image[ImgBackground], 1);
  BlitImage(100, 20, state.assets.image[ImgTitle], 1);
  PrintText(260, 360, "Press Any Key", state.assets.colour.black);
  PresentFrame();
  phases.emplace_back("title_frame", bench::Ms(bench::WallNs() - t0));
  for (const auto& [name, ms] : phases) {
    bench::Report(kPrefix + "phase_" + name + "_ms", ms);
  }
  bench::Report(kPrefix + "phases_total_ms", bench::Ms(bench::WallNs() - mainNs));
  ShutdownPlatform();
  return 0;
}

using PassFigures = bench::LoopFigures;

template <typename Pass>
PassFigures TimePasses(int count, Pass pass) {
  return bench::TimeLoop(kWarmUpPasses, count, pass);
}

void ReportPasses(const std::string& name, const PassFigures& figures) {
  bench::Report(kPrefix + name + "_cpu_ms", figures.processCpuMs);
  bench::Report(kPrefix + name + "_thread_cpu_median_ms", figures.threadCpuMedianMs);
  bench::Report(kPrefix + name + "_wall_ms", figures.wallMs);
}

// One play pass in the steady state (no slide, no key), its calls timed one by one.
void TakePassApart(int count) {
  enum Part { kKeys, kPresent, kPump, kClear, kPlayfield, kHeader, kParts };
  const char* const names[kParts] = {"keys",        "present_frame", "pump_events",
                                     "clear_frame", "playfield",     "header"};
  int64_t cpu[kParts] = {};
  int64_t wall[kParts] = {};
  int64_t c0 = 0;
  int64_t w0 = 0;
  bool timed = false;
  const auto start = [&] {
    c0 = bench::ThreadCpuNs();
    w0 = bench::WallNs();
  };
  const auto stop = [&](Part part) {
    if (timed) {
      cpu[part] += bench::ThreadCpuNs() - c0;
      wall[part] += bench::WallNs() - w0;
    }
  };
  int passes = 0;
  probes::Reset();
  for (const int32_t stage : kStagePerGroup) {
    workload::EnterStage(state, stage);
    for (int i = 0; i < count / 4 + kWarmUpPasses; ++i) {
      timed = i >= kWarmUpPasses;
      passes += timed ? 1 : 0;
      probes::Enable(timed);
      start();
      AdvanceSlide(state);
      ReadMoveKeys(state);
      IsKeyDown(KeyR);
      IsKeyDown(KeyEscape);
      stop(kKeys);
      start();
      PresentFrame();
      stop(kPresent);
      start();
      PumpEvents();
      stop(kPump);
      start();
      ClearFrame();
      stop(kClear);
      start();
      DrawPlayfield(state);
      stop(kPlayfield);
      start();
      DrawHeader(state);
      stop(kHeader);
    }
  }
  probes::Enable(false);
  const double n = static_cast<double>(passes);
  for (int part = 0; part < kParts; ++part) {
    bench::Report(kPrefix + "part_" + names[part] + "_cpu_ms", bench::Ms(cpu[part]) / n);
    bench::Report(kPrefix + "part_" + names[part] + "_wall_ms", bench::Ms(wall[part]) / n);
  }
  for (int id = 0; id < probes::kCount; ++id) {
    const probes::Probe& probe = probes::Get(static_cast<probes::Id>(id));
    const std::string key = kPrefix + "sdl_" + probes::Name(static_cast<probes::Id>(id));
    bench::Report(key + "_calls", static_cast<double>(probe.calls) / n);
    bench::Report(key + "_cpu_ms", bench::Ms(probe.threadCpuNs) / n);
    bench::Report(key + "_wall_ms", bench::Ms(probe.wallNs) / n);
  }
}

int RunPasses(int count) {
  if (!workload::StartGame(state, nullptr)) {
    return 1;
  }
  std::vector<PassFigures> groups;
  PassFigures all;
  for (const int32_t stage : kStagePerGroup) {
    workload::EnterStage(state, stage);
    const PassFigures figures = TimePasses(count, [] { PlayPass(state); });
    ReportPasses("play_pass_stage" + std::to_string(stage), figures);
    all.processCpuMs += figures.processCpuMs / 4;
    all.threadCpuMedianMs += figures.threadCpuMedianMs / 4;
    all.wallMs += figures.wallMs / 4;
  }
  ReportPasses("play_pass", all);

  // A player part-way through: some stages open with their best counts, the rest locked.
  Records(state).save.clearedStage = 12;
  for (int32_t stage = 1; stage <= 12; ++stage) {
    Records(state).save.bestSteps[stage] = 40 + 7 * stage;
  }
  state.play.stage = 5;
  ReportPasses("select_pass", TimePasses(count, [] { workload::SelectPass(state); }));

  TakePassApart(count);
  bench::ReportPeakMemory(kPrefix + "passes");
  ReportRenderer();
  ShutdownPlatform();
  return 0;
}

// Every blit of the game asks for alpha blending. How much that costs against a plain copy, on
// the floor (300 tiles, the play screen's first layer) and the full-screen background (the stage
// select screen's first layer), and how many of the images have no translucent pixel at all.
int RunBlits(int count) {
  if (!workload::StartGame(state, nullptr)) {
    return 1;
  }
  // The canvas keeps its images to itself: each file is read again to look at its alpha.
  int opaque = 0;
  for (int32_t i = 0; i < kImageCount; ++i) {
    const std::string file = ResolveAssetPath(kImagePaths[i]);
    SDL_Surface* decoded = file.empty() ? nullptr : IMG_Load(file.c_str());
    SDL_Surface* image = decoded == nullptr
                             ? nullptr
                             : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (image == nullptr) {
      continue;
    }
    bool allOpaque = true;
    for (int y = 0; y < image->h && allOpaque; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) +
                                                        y * image->pitch);
      for (int x = 0; x < image->w && allOpaque; ++x) {
        allOpaque = (row[x] >> 24) == 0xFF;
      }
    }
    opaque += allOpaque ? 1 : 0;
    SDL_FreeSurface(image);
  }
  bench::Report(kPrefix + "images_without_translucency", opaque);
  const auto timeLayer = [&](const std::string& name, int32_t image, bool tiles, bool alpha) {
    const auto layer = [&] {
      if (tiles) {
        for (int32_t x = 0; x < canvas::kWidth; x += 32) {
          for (int32_t y = 0; y < canvas::kHeight; y += 32) {
            canvas::DrawImage(x, y, image, alpha);
          }
        }
      } else {
        canvas::DrawImage(0, 0, image, alpha);
      }
    };
    for (int i = 0; i < kWarmUpPasses; ++i) {
      layer();
    }
    const int64_t t0 = bench::ThreadCpuNs();
    for (int i = 0; i < count; ++i) {
      layer();
    }
    bench::Report(kPrefix + "layer_" + name + (alpha ? "_blend" : "_copy") + "_cpu_ms",
                  bench::Ms(bench::ThreadCpuNs() - t0) / count);
  };
  for (const bool alpha : {true, false}) {
    timeLayer("floor", state.assets.image[ImgTile1], true, alpha);
    timeLayer("background", state.assets.image[ImgBackground], false, alpha);
  }
  ShutdownPlatform();
  return 0;
}

long InvoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nivcsw;
}

// For comparison only, not the game's: a wait that sleeps to an absolute deadline 0.2 ms short of
// its end and spins only that last stretch (it handles no window events).
int32_t SleepThenSpin(int32_t ms) {
  constexpr int64_t kSpinNs = 200000;
  const int64_t end = bench::WallNs() + int64_t{ms} * 1000000;
  const int64_t wake = end - kSpinNs;
  if (wake > bench::WallNs()) {
    timespec until{};
    until.tv_sec = wake / 1000000000;
    until.tv_nsec = wake % 1000000000;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
    }
  }
  while (bench::WallNs() < end) {
  }
  return 0;
}

// Pause(ms) count times; each error is how much later than ms the call returned.
void MeasurePause(int32_t ms, int count, bool inPass, const std::string& name,
                  int32_t (*wait)(int32_t) = Pause) {
  std::vector<double> errors;
  std::vector<double> quietErrors;  // calls the scheduler never took the CPU from
  std::vector<double> delayOverrun;
  int preempted = 0;
  int64_t cpu = 0;
  probes::Enable(true);
  for (int i = 0; i < count; ++i) {
    if (inPass) {
      PresentFrame();
      PumpEvents();
      ClearFrame();
      DrawPlayfield(state);
      DrawHeader(state);
    }
    probes::Reset();
    const long switches0 = InvoluntarySwitches();
    const int64_t c0 = bench::ThreadCpuNs();
    const auto t0 = std::chrono::steady_clock::now();
    wait(ms);
    const auto t1 = std::chrono::steady_clock::now();
    cpu += bench::ThreadCpuNs() - c0;
    const double error =
        std::chrono::duration<double, std::milli>(t1 - t0).count() - static_cast<double>(ms);
    errors.push_back(error);
    if (InvoluntarySwitches() != switches0) {
      preempted += 1;
    } else {
      quietErrors.push_back(error);
    }
    const probes::Probe& delay = probes::Get(probes::kDelay);
    // SDL_Delay(1) is what Pause sleeps with: how far past its millisecond the longest one ran.
    delayOverrun.push_back(bench::Ms(delay.maxWallNs) - 1.0);
  }
  probes::Enable(false);
  bench::ReportDistribution(kPrefix + name + "_error_ms", errors);
  bench::Report(kPrefix + name + "_quiet_error_p99_ms", bench::Quantile(quietErrors, 0.99));
  bench::Report(kPrefix + name + "_preempted_share", preempted / static_cast<double>(count));
  bench::Report(kPrefix + name + "_delay_overrun_p99_ms", bench::Quantile(delayOverrun, 0.99));
  bench::Report(kPrefix + name + "_cpu_ms", bench::Ms(cpu) / count);
}

int RunPause(int count40, int count5) {
  if (!workload::StartGame(state, nullptr)) {
    return 1;
  }
  workload::EnterStage(state, 1);
  PresentFrame();
  MeasurePause(40, count40, false, "pause40");
  MeasurePause(5, count5, false, "pause5");
  MeasurePause(40, count40, true, "pause40_in_pass");
  MeasurePause(5, count5, true, "pause5_in_pass");
  MeasurePause(40, count40, true, "sleep_spin40_in_pass", SleepThenSpin);
  MeasurePause(5, count5, true, "sleep_spin5_in_pass", SleepThenSpin);
  bench::ReportPeakMemory(kPrefix + "pause");
  ShutdownPlatform();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef TESSARIND_BENCH_HEADLESS
  HeadlessOptions options;
  options.idleMs = int64_t{1} << 40;  // the runner never closes the window on its own
  ConfigureHeadless(std::move(options));
#endif
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "startup") {
    return RunStartup();
  }
  if (mode == "phases") {
    return RunPhases();
  }
  if (mode == "passes") {
    return RunPasses(bench::ArgInt(argc, argv, 2, 300));
  }
  if (mode == "blits") {
    return RunBlits(bench::ArgInt(argc, argv, 2, 500));
  }
  if (mode == "pause") {
    return RunPause(bench::ArgInt(argc, argv, 2, 150), bench::ArgInt(argc, argv, 3, 400));
  }
  std::fprintf(stderr, "usage: %s startup|phases|passes N|pause N40 N5\n", argv[0]);
  return 2;
}
