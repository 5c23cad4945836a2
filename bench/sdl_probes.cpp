/*
 * Measures chosen SDL calls from inside the program: the linker routes each one to its __wrap_
 * function, which forwards it to __real_ and hands back SDL's result. A Timed object on the
 * wrapper's stack reads the clocks before the call and, on leaving, adds the difference to the
 * entry of its Id in a shared table. Enable switches the timing, Reset clears the table and Get
 * reads it. Creating a renderer is caught too, but only to remember the pointer.
 */
#include "sdl_probes.h"

#include <array>
#include <utility>

#include "bench_support.h"

namespace probes {
namespace {

bool enabled = false;
std::array<Probe, kCount> table{};
std::function<void()> presentCallback;
SDL_Renderer* lastRenderer = nullptr;

// Times one wrapped call when the probes are on.
class Timed {
 public:
  explicit Timed(Id id) : id_(id), withCpu_(id != kBlit && id != kFillRect) {
    if (enabled) {
      wall0_ = bench::WallNs();
      cpu0_ = withCpu_ ? bench::ThreadCpuNs() : 0;
    }
  }
  ~Timed() {
    // The flag is read again here, and the start times stay 0 when it was off at construction, so
    // Enable belongs between wrapped calls, for instance in the present callback, not inside one.
    if (!enabled) {
      return;
    }
    Probe& probe = table[static_cast<size_t>(id_)];
    // The wall clock is read first, so the table update and the CPU clock read below do not count
    // as time in the call.
    const int64_t wall = bench::WallNs() - wall0_;
    probe.calls += 1;
    probe.wallNs += wall;
    probe.threadCpuNs += withCpu_ ? bench::ThreadCpuNs() - cpu0_ : 0;
    probe.maxWallNs = std::max(probe.maxWallNs, wall);
  }
  Timed(const Timed&) = delete;
  Timed& operator=(const Timed&) = delete;

 private:
  Id id_;
  bool withCpu_;  // the CPU clock is a system call: too slow for the hundreds of blits a pass
  int64_t wall0_ = 0;
  int64_t cpu0_ = 0;
};

}  // namespace

void Enable(bool on) { enabled = on; }
void Reset() { table = {}; }
// The reference is to the live entry: later timed calls and Reset change it, so copy it to keep a
// figure.
const Probe& Get(Id id) { return table[static_cast<size_t>(id)]; }

const char* Name(Id id) {
  switch (id) {
    case kRenderPresent:
      return "render_present";
    case kRenderCopy:
      return "render_copy";
    case kUpdateTexture:
      return "update_texture";
    case kDelay:
      return "delay";
    case kBlit:
      return "blit";
    case kFillRect:
      return "fill_rect";
    case kPollEvent:
      return "poll_event";
    case kCount:
      break;
  }
  return "?";
}

// Holds one callback: a new one replaces the last, and an empty function stops the calls.
void OnPresent(std::function<void()> callback) { presentCallback = std::move(callback); }
SDL_Renderer* LastRenderer() { return lastRenderer; }

}  // namespace probes

// The linker sends every call of these from the game's libraries here (-Wl,--wrap=NAME), and
// __real_NAME is SDL's own.
extern "C" {

// These signatures must match SDL's own: C linkage puts no types in the symbol, so the linker
// would not notice a difference.
void __real_SDL_RenderPresent(SDL_Renderer* renderer);
int __real_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                          const SDL_Rect* target);
int __real_SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels,
                             int pitch);
void __real_SDL_Delay(Uint32 ms);
int __real_SDL_UpperBlit(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* target,
                         SDL_Rect* targetRect);
int __real_SDL_FillRect(SDL_Surface* surface, const SDL_Rect* rect, Uint32 colour);
int __real_SDL_PollEvent(SDL_Event* event);
SDL_Renderer* __real_SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags);

void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
  {
    // The inner block ends the timer before the callback runs, so the callback's own work is not
    // charged to the present.
    probes::Timed timed(probes::kRenderPresent);
    __real_SDL_RenderPresent(renderer);
  }
  if (probes::presentCallback) {
    probes::presentCallback();
  }
}

int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                          const SDL_Rect* target) {
  probes::Timed timed(probes::kRenderCopy);
  return __real_SDL_RenderCopy(renderer, texture, source, target);
}

int __wrap_SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels,
                             int pitch) {
  probes::Timed timed(probes::kUpdateTexture);
  return __real_SDL_UpdateTexture(texture, rect, pixels, pitch);
}

void __wrap_SDL_Delay(Uint32 ms) {
  probes::Timed timed(probes::kDelay);
  __real_SDL_Delay(ms);
}

int __wrap_SDL_UpperBlit(SDL_Surface* source, const SDL_Rect* sourceRect, SDL_Surface* target,
                         SDL_Rect* targetRect) {
  probes::Timed timed(probes::kBlit);
  return __real_SDL_UpperBlit(source, sourceRect, target, targetRect);
}

int __wrap_SDL_FillRect(SDL_Surface* surface, const SDL_Rect* rect, Uint32 colour) {
  probes::Timed timed(probes::kFillRect);
  return __real_SDL_FillRect(surface, rect, colour);
}

int __wrap_SDL_PollEvent(SDL_Event* event) {
  probes::Timed timed(probes::kPollEvent);
  return __real_SDL_PollEvent(event);
}

SDL_Renderer* __wrap_SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  SDL_Renderer* renderer = __real_SDL_CreateRenderer(window, index, flags);
  // A failed creation leaves the earlier renderer remembered.
  if (renderer != nullptr) {
    probes::lastRenderer = renderer;
  }
  return renderer;
}

}  // extern "C"
