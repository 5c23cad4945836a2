/*
 * Keeps the mute flag, both volumes and one cached notice texture in a single state shared by all
 * the functions here. Toggling flips the flag and restarts the notice's time, while new volumes
 * are stored even when muted; both reach the mixer through ApplyVolumes, and only when audio is
 * open. The texture is built on the first draw that needs it and rebuilt once the flag no longer
 * matches it.
 */
#include "platform/window_mute.h"

#include <SDL_mixer.h>

#include "platform/canvas.h"

namespace window_mute {
namespace {

constexpr double kNoticeMs = 1500.0;
constexpr int kMargin = 8;
constexpr int kPadding = 4;

struct Mute {
  bool muted = false;
  int musicVolume = MIX_MAX_VOLUME;  // SDL_mixer's scale
  int effectsVolume = MIX_MAX_VOLUME;
  // On the same clock as the nowMs that callers pass in.
  double noticeUntilMs = 0;
  bool noticeMuted = false;  // what the texture below shows
  SDL_Texture* notice = nullptr;
  int noticeW = 0;
  int noticeH = 0;
};
Mute the;

// A music note and the word, which read the same in every language the game speaks.
const char* NoticeText(bool muted) { return muted ? "♪ OFF" : "♪ ON"; }

void ApplyVolumes() {
  Mix_MasterVolume(the.muted ? 0 : the.effectsVolume);
  Mix_VolumeMusic(the.muted ? 0 : the.musicVolume);
}

// Clamps first, then adds 50 so that the division rounds to the nearest step: 70 gives (8960 + 50)
// / 100 = 90, where 89.6 would be cut to 89.
int MixerVolume(int percent) {
  const int clamped = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
  return (clamped * MIX_MAX_VOLUME + 50) / 100;
}

void MakeNotice(SDL_Renderer* renderer) {
  if (the.notice != nullptr && the.noticeMuted == the.muted) {
    return;
  }
  // The old texture goes first, so when no new one can be made the notice is null and DrawNotice
  // shows nothing rather than the wrong word.
  Release();
  SDL_Surface* text = canvas::TextSurface(NoticeText(the.muted), canvas::PackColour(255, 255, 255));
  if (text == nullptr) {
    return;  // no font: the sound still changes
  }
  the.notice = SDL_CreateTextureFromSurface(renderer, text);
  the.noticeW = text->w;
  the.noticeH = text->h;
  the.noticeMuted = the.muted;
}

}  // namespace

bool IsMuteKey(SDL_Scancode scancode) { return SDL_GetKeyFromScancode(scancode) == SDLK_m; }

void Toggle(bool audioOpen, double nowMs) {
  the.muted = !the.muted;
  if (audioOpen) {
    ApplyVolumes();
  }
  the.noticeUntilMs = nowMs + kNoticeMs;
}

void SetVolumes(bool audioOpen, int music, int effects) {
  the.musicVolume = MixerVolume(music);
  the.effectsVolume = MixerVolume(effects);
  if (audioOpen) {
    ApplyVolumes();
  }
}

void DrawNotice(SDL_Renderer* renderer, const SDL_Rect& picture, double nowMs) {
  if (nowMs >= the.noticeUntilMs) {
    return;
  }
  MakeNotice(renderer);
  if (the.notice == nullptr) {
    return;
  }
  // Pixels of the 640 x 480 picture, grown as the picture is.
  const int scale = picture.w / canvas::kWidth > 0 ? picture.w / canvas::kWidth : 1;
  // With a picture 1280 wide the scale is 2, so a text of 50 by 20 gets a box of 116 by 56, 16
  // pixels in from the bottom right corner.
  const int boxW = (the.noticeW + 2 * kPadding) * scale;
  const int boxH = (the.noticeH + 2 * kPadding) * scale;
  const SDL_Rect box = {picture.x + picture.w - boxW - kMargin * scale,
                        picture.y + picture.h - boxH - kMargin * scale, boxW, boxH};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 192);
  SDL_RenderFillRect(renderer, &box);
  const SDL_Rect text = {box.x + kPadding * scale, box.y + kPadding * scale, the.noticeW * scale,
                         the.noticeH * scale};
  SDL_RenderCopy(renderer, the.notice, nullptr, &text);
}

void Release() {
  if (the.notice != nullptr) {
    SDL_DestroyTexture(the.notice);
    the.notice = nullptr;
  }
}

}  // namespace window_mute
