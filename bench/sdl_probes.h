// Timers on the SDL calls the platforms make, put in by the linker (--wrap) so that the game's
// code is measured exactly as it is built. They cost nothing until Enable(true).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

namespace probes {

enum Id {
  kRenderPresent,  // SDL_RenderPresent
  kRenderCopy,     // SDL_RenderCopy
  kUpdateTexture,  // SDL_UpdateTexture
  kDelay,          // SDL_Delay: time asleep
  kBlit,           // SDL_UpperBlit (SDL_BlitSurface): images and texts onto the canvas
  kFillRect,       // SDL_FillRect: the canvas cleared
  kPollEvent,      // SDL_PollEvent
  kCount,
};

struct Probe {
  int64_t calls = 0;
  int64_t wallNs = 0;       // wall time inside the call, summed
  int64_t threadCpuNs = 0;  // CPU time of the calling thread inside the call (0 for blits, fills)
  int64_t maxWallNs = 0;    // the longest single call
};

void Enable(bool on);
void Reset();
const Probe& Get(Id id);
const char* Name(Id id);

// Called after every real SDL_RenderPresent, timed or not.
void OnPresent(std::function<void()> callback);
// The renderer the platform made last (SDL_CreateRenderer), or null.
SDL_Renderer* LastRenderer();

}  // namespace probes
