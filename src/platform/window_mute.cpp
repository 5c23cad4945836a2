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
  double noticeUntilMs = 0;
  bool noticeMuted = false;  // what the texture below shows
  SDL_Texture* notice = nullptr;
  int noticeW = 0;
  int noticeH = 0;
};
Mute the;

// A music note and the word, which read the same in every language the game speaks.
const char* NoticeText(bool muted) { return muted ? "♪ OFF" : "♪ ON"; }

void MakeNotice(SDL_Renderer* renderer) {
  if (the.notice != nullptr && the.noticeMuted == the.muted) {
    return;
  }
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
    const int volume = the.muted ? 0 : MIX_MAX_VOLUME;
    Mix_MasterVolume(volume);
    Mix_VolumeMusic(volume);
  }
  the.noticeUntilMs = nowMs + kNoticeMs;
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
