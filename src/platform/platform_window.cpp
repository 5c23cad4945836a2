// The platform in a real window, on SDL2 with SDL2_image, SDL2_ttf (through the canvas) and
// SDL2_mixer. The game draws on the canvas; the window shows it at every PresentFrame, and about
// every 32 ms while the game waits in Pause or WaitForAnyKey, so a picture drawn before a wait is
// on screen during it.
#include <SDL.h>
#include <errno.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/asset_path.h"
#include "platform/canvas.h"
#include "platform/letterbox.h"
#include "platform/platform.h"
#include "platform/window_audio.h"
#include "platform/window_controllers.h"
#include "platform/window_keys.h"
#include "platform/window_mute.h"
#include "platform/window_pointer.h"
#include "platform/window_text.h"

namespace {

#include "platform/window_icon.inc"

constexpr double kFramePeriodMs = 1000.0 / 60.0;
constexpr double kRefreshDuringWaitsMs = 32.0;
// A present may block for a whole refresh when the display paces it; Pause only refreshes the
// window while that still leaves its precise final stretch untouched.
constexpr double kRefreshHeadroomMs = 21.0;
// Pause sleeps to absolute deadlines and only spins this last stretch, so that it ends on time
// without burning a core, and a sleep that runs late is not added to the next.
constexpr double kSpinFinishMs = 0.2;
struct Window {
  std::string caption = "Tessarind";
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool fullscreen = false;
  int scale = 1;
  bool vsync = false;
  bool closed = false;
  bool focusLost = false;
  bool minimised = false;
  bool anyPressSeen = false;
  // Mouse buttons pressed since the pointer was last read (SDL_BUTTON masks): a click whose press
  // and release both come between two reads still reads as held once, as a key's tap does.
  Uint32 buttonsPressedSinceRead = 0;
  double lastShownMs = 0;
  double nextFrameMs = 0;
};
Window the;

// Milliseconds on the monotonic clock, the one the deadline sleeps below count on.
double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

void SleepUntil(double endMs) {
  timespec end{};
  end.tv_sec = static_cast<time_t>(endMs / 1000.0);
  end.tv_nsec = static_cast<long>((endMs - static_cast<double>(end.tv_sec) * 1000.0) * 1.0e6);
  if (end.tv_nsec >= 1000000000L) {
    end.tv_sec += 1;
    end.tv_nsec -= 1000000000L;
  }
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &end, nullptr) == EINTR) {
  }
}

// The picture fills the largest whole multiple of itself that fits the window, centred on black.
void ShowCanvas() {
  SDL_Surface* surface = canvas::Surface();
  SDL_UpdateTexture(the.texture, nullptr, surface->pixels, surface->pitch);
  int outputW = canvas::kWidth;
  int outputH = canvas::kHeight;
  SDL_GetRendererOutputSize(the.renderer, &outputW, &outputH);
  const PictureRect rect = LetterboxFor(outputW, outputH);
  const SDL_Rect target = {rect.x, rect.y, rect.w, rect.h};
  SDL_SetRenderDrawColor(the.renderer, 0, 0, 0, 255);
  SDL_RenderClear(the.renderer);
  SDL_RenderCopy(the.renderer, the.texture, nullptr, &target);
  window_mute::DrawNotice(the.renderer, target, NowMs());
  SDL_RenderPresent(the.renderer);
  the.lastShownMs = NowMs();
}

// F11 switches between the window and the desktop's full screen, without a change of mode.
void ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(the.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(the.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      the.closed = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          the.closed = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          the.focusLost = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          the.focusLost = false;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          the.minimised = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          the.minimised = false;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
        if (event.key.repeat == 0) {
          ToggleFullscreen();
        }
      } else if (window_mute::IsMuteKey(event.key.keysym.scancode)) {
        if (event.key.repeat == 0) {
          window_mute::Toggle(window_audio::IsOpen(), NowMs());
        }
      } else if (!IsModeKey(event.key.keysym.scancode)) {
        the.anyPressSeen = true;
      }
      break;
    case SDL_TEXTINPUT:
      window_text::Typed(event.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
      the.anyPressSeen = true;
      the.buttonsPressedSinceRead |= SDL_BUTTON(event.button.button);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      the.anyPressSeen = true;
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.value > window_controllers::kStickDeadZone ||
          event.caxis.value < -window_controllers::kStickDeadZone) {
        the.anyPressSeen = true;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      window_controllers::Open(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      window_controllers::Close(event.cdevice.which);
      break;
    default:
      break;
  }
}

void DrainEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    HandleEvent(event);
  }
}

bool Inactive() { return (the.focusLost || the.minimised) && !the.closed; }

// While another window is active or this one is minimised, the game holds with its sound paused;
// both go on exactly where they stopped.
void HoldWhileInactive() {
  if (!Inactive()) {
    return;
  }
  window_audio::Pause();
  while (Inactive()) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 100) != 0) {
      HandleEvent(event);
      DrainEvents();
    }
  }
  window_audio::Resume();
}

void ServiceWindow() {
  DrainEvents();
  HoldWhileInactive();
}

// A refresh during a wait must not block until the display's next refresh, or Pause would end
// late: vsync is off for it.
void RefreshIfDue() {
  if (!the.closed && NowMs() - the.lastShownMs >= kRefreshDuringWaitsMs) {
    SDL_RenderSetVSync(the.renderer, 0);
    ShowCanvas();
    SDL_RenderSetVSync(the.renderer, the.vsync ? 1 : 0);
  }
}

bool AnyInputHeld() {
  if (the.closed) {
    return false;  // a closed window has no keyboard, mouse or controller
  }
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  for (int i = 0; i < count; ++i) {
    const auto scancode = static_cast<SDL_Scancode>(i);
    if (keys[i] != 0 && !IsModeKey(scancode) && scancode != SDL_SCANCODE_F11 &&
        !window_mute::IsMuteKey(scancode)) {
      return true;
    }
  }
  if (SDL_GetMouseFocus() == the.window && SDL_GetMouseState(nullptr, nullptr) != 0) {
    return true;
  }
  return window_controllers::AnyHeld();
}

void ReleaseWindow() {
  window_controllers::CloseAll();
  window_mute::Release();
  if (the.texture != nullptr) SDL_DestroyTexture(the.texture);
  if (the.renderer != nullptr) SDL_DestroyRenderer(the.renderer);
  if (the.window != nullptr) SDL_DestroyWindow(the.window);
  the.texture = nullptr;
  the.renderer = nullptr;
  the.window = nullptr;
}

int32_t FailStart(const char* what) {
  std::fprintf(stderr, "tessarind: cannot start: %s: %s\n", what, SDL_GetError());
  canvas::Close();
  ReleaseWindow();
  SDL_Quit();
  return -1;
}

void SetIcon() {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<unsigned char*>(kWindowIconRgba), 32, 32, 32, 32 * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon != nullptr) {
    SDL_SetWindowIcon(the.window, icon);
    SDL_FreeSurface(icon);
  }
}

// With no display to reach, SDL falls back on its own to drawing off screen: the game would run
// where nobody sees it and nothing can end it. Those drivers only serve where they were asked for.
bool DrawsNowhereUnasked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool nowhere = driver != nullptr &&
                       (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  return nowhere && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr;
}

}  // namespace

int32_t SetWindowCaption(const char* text) {
  the.caption = text;
  return 0;
}

// The program carries one icon, so every id chooses it.
int32_t SetWindowIconResource(int32_t) { return 0; }

int32_t UseWindowedMode(int32_t flag) {
  the.fullscreen = flag == 0;
  return 0;
}

int32_t SetWindowScale(int32_t scale) {
  if (scale < 1) {
    return -1;
  }
  the.scale = scale;
  return 0;
}

int32_t StartPlatform() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    return FailStart("video");
  }
  if (DrawsNowhereUnasked()) {
    SDL_SetError("no display to open a window on (DISPLAY is not set or cannot be reached)");
    return FailStart("video");
  }
  // Controllers only end the waits for any key; the game runs without them.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  const Uint32 full = the.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  the.window =
      SDL_CreateWindow(the.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       canvas::kWidth * the.scale, canvas::kHeight * the.scale,
                       SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | full);
  if (the.window == nullptr) {
    return FailStart("window");
  }
  SDL_SetWindowMinimumSize(the.window, canvas::kWidth, canvas::kHeight);
  window_text::TurnOffAtStart();
  // A puzzle waiting for its player is a still screen: let the screensaver have it.
  SDL_EnableScreenSaver();
  SetIcon();
  the.renderer =
      SDL_CreateRenderer(the.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (the.renderer == nullptr) {
    the.renderer = SDL_CreateRenderer(the.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (the.renderer == nullptr) {
    return FailStart("renderer");
  }
  SDL_RendererInfo info{};
  the.vsync = SDL_GetRendererInfo(the.renderer, &info) == 0 &&
              (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  the.texture = SDL_CreateTexture(the.renderer, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_STREAMING, canvas::kWidth, canvas::kHeight);
  if (the.texture == nullptr) {
    return FailStart("texture");
  }
  SDL_SetTextureScaleMode(the.texture, SDL_ScaleModeNearest);
  if (!canvas::Open()) {
    return FailStart("drawing surface");
  }
  // Controllers already plugged in arrive as device-added events too, like those plugged in later.
  window_audio::Open();
  ShowCanvas();
  the.nextFrameMs = NowMs();
  return 0;
}

int32_t ShutdownPlatform() {
  window_audio::Close();
  canvas::Close();
  ReleaseWindow();
  SDL_Quit();
  return 0;
}

// One picture per display refresh. Where the display does not pace presents (no vsync, a virtual
// X server), the frame pacer holds every loop to 60 passes a second.
int32_t PresentFrame() {
  if (the.closed) {
    return -1;
  }
  HoldWhileInactive();
  ShowCanvas();
  the.nextFrameMs += kFramePeriodMs;
  const double now = NowMs();
  if (now < the.nextFrameMs) {
    SleepUntil(the.nextFrameMs);
  } else if (now - the.nextFrameMs > kFramePeriodMs) {
    the.nextFrameMs = now;  // after a long pass, start counting afresh rather than catch up
  }
  return the.closed ? -1 : 0;
}

int32_t PumpEvents() {
  if (the.closed) {
    return -1;
  }
  ServiceWindow();
  return the.closed ? -1 : 0;
}

int32_t ClearFrame() {
  canvas::Clear();
  return 0;
}

int32_t LoadImageFile(const char* path) { return canvas::LoadImage(path); }

int32_t BlitImage(int32_t x, int32_t y, int32_t image, int32_t useAlpha) {
  return canvas::DrawImage(x, y, image, useAlpha != 0);
}

int32_t PackColour(int32_t r, int32_t g, int32_t b) { return canvas::PackColour(r, g, b); }

int32_t PrintText(int32_t x, int32_t y, const char* text, int32_t colour) {
  canvas::DrawText(x, y, text, colour);
  return 0;
}

int32_t PrintFormatted(int32_t x, int32_t y, int32_t colour, const char* format, int32_t value) {
  canvas::DrawText(x, y, canvas::Formatted(format, value).c_str(), colour);
  return 0;
}

int32_t LoadSoundFile(const char* path, int32_t voices) {
  return window_audio::LoadSound(path, voices);
}

int32_t PlaySoundOnce(int32_t handle) {
  if (!window_audio::IsOpen()) {
    return -1;
  }
  HoldWhileInactive();
  return window_audio::PlayOnce(handle);
}

int32_t StartMusicLoop(const char* path) {
  if (!window_audio::IsOpen()) {
    return -1;
  }
  HoldWhileInactive();
  return window_audio::StartMusic(path);
}

int32_t SetVolumes(int32_t music, int32_t effects) {
  window_mute::SetVolumes(window_audio::IsOpen(), music, effects);
  return window_audio::IsOpen() ? 0 : -1;
}

// From the close on every key reads as released for good: its release would never arrive, and a
// key that read as held (R restarting, Escape leaving) would keep the game from the frame cycle
// that ends it.
int32_t IsKeyDown(int32_t key) {
  if (!the.closed) {
    ServiceWindow();
  }
  if (the.closed) {
    return 0;
  }
  return GameKeyHeld(key, SDL_GetKeyboardState(nullptr)) || window_controllers::Holds(key) ? 1 : 0;
}

// Like the keys, the pointer reads as released and away from the close on.
int32_t ReadPointer(PointerState* out) {
  if (out == nullptr) {
    return -1;
  }
  if (!the.closed) {
    ServiceWindow();
  }
  *out = the.closed ? PointerState{}
                    : WindowPointer(the.window, the.renderer, the.buttonsPressedSinceRead);
  the.buttonsPressedSinceRead = 0;
  return 0;
}

int32_t StartTextEntry() {
  if (the.window == nullptr) {
    return -1;
  }
  window_text::Start();
  return 0;
}

int32_t StopTextEntry() {
  if (the.window == nullptr) {
    return -1;
  }
  window_text::Stop();
  return 0;
}

// The text comes with the window's events, so those waiting are taken first, as for the keys.
int32_t ReadTypedText(std::string* out) {
  if (out == nullptr) {
    return -1;
  }
  if (!the.closed) {
    ServiceWindow();
  }
  *out = window_text::TakeTyped();
  return 0;
}

int32_t CopyToClipboard(const char* text) { return window_text::Copy(text); }

int32_t ReadClipboard(std::string* out) { return window_text::ReadClipboard(out); }

int32_t BindKey(int32_t key, const int32_t* physical, int32_t count) {
  BindGameKey(key, std::vector<int32_t>(physical, physical + (count > 0 ? count : 0)));
  return 0;
}

int32_t WaitForAnyKey() {
  // What the screen drew before the wait is what the player waits on: show it at once.
  if (!the.closed) {
    ShowCanvas();
  }
  // First let whatever is still held from before go, then wait for a new press; the release of
  // that press is not awaited.
  while (!the.closed && AnyInputHeld()) {
    ServiceWindow();
    RefreshIfDue();
    SDL_Delay(1);
  }
  the.anyPressSeen = false;
  while (!the.closed && !the.anyPressSeen && !AnyInputHeld()) {
    ServiceWindow();
    RefreshIfDue();
    SDL_Delay(1);
  }
  return 0;
}

// Handles window events about every millisecond, sleeping in between, and ends on time.
int32_t Pause(int32_t ms) {
  const double endMs = NowMs() + ms;
  const double spinFromMs = endMs - kSpinFinishMs;
  while (NowMs() < spinFromMs) {
    // After the window is closed, no more events are handled, but the wait still lasts its time.
    if (!the.closed) {
      ServiceWindow();
      if (endMs - NowMs() > kRefreshHeadroomMs) {
        RefreshIfDue();
      }
    }
    SleepUntil(std::min(NowMs() + 1.0, spinFromMs));
  }
  while (NowMs() < endMs) {
  }
  return 0;
}
