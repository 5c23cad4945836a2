// The platform in a browser page, built with Emscripten. The game's blocking calls (PresentFrame,
// Pause, WaitForAnyKey) yield to the browser with emscripten_sleep under ASYNCIFY, so the game's
// loops run unchanged. The picture goes to the page's canvas; images, sounds, keys, the pointer,
// typed text, the clipboard, the controllers and the mute notice are the page's (platform_web.js
// and platform_web_gamepad.js), reached through the small functions below.
#include "platform/platform_web.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/letterbox.h"
#include "platform/platform.h"
#include "platform/web_canvas.h"

// clang-format off
EM_JS(void, web_present, (const uint8_t* rgba, const char* images, const char* texts, int pass,
                         const char* keysRead), {
  Module.tessarind.present(rgba, UTF8ToString(images), UTF8ToString(texts), pass,
                           UTF8ToString(keysRead));
});
EM_JS(int, web_image_find, (const char* path, int32_t* size), {
  return Module.tessarind.imageFind(UTF8ToString(path), size);
});
EM_JS(void, web_image_copy, (int id, uint8_t* rgba), { Module.tessarind.imageCopy(id, rgba); });
EM_JS(int, web_key_held, (int key), { return Module.tessarind.keyHeld(key); });
EM_JS(int, web_pad_held, (int key), { return Module.tessarind.padHeld(key); });
EM_JS(int, web_any_input_held, (), { return Module.tessarind.anyInputHeld(); });
EM_JS(int, web_take_any_press, (), { return Module.tessarind.takeAnyPress(); });
EM_JS(void, web_pointer_read, (double* out), { Module.tessarind.pointerRead(out); });
EM_JS(void, web_text_entry, (int on), { Module.tessarind.textEntry(on); });
EM_JS(int, web_take_typed, (char* out, int size), {
  return Module.tessarind.takeTyped(out, size);
});
EM_JS(int, web_clipboard_write, (const char* text), {
  return Module.tessarind.clipboardWrite(UTF8ToString(text));
});
EM_JS(int, web_clipboard_read, (char* out, int size), {
  return Module.tessarind.clipboardRead(out, size);
});
EM_JS(int, web_sound_load, (const char* path, int voices), {
  return Module.tessarind.soundLoad(UTF8ToString(path), voices);
});
EM_JS(void, web_sound_play, (int id), { Module.tessarind.soundPlay(id); });
EM_JS(int, web_music_start, (const char* path), {
  return Module.tessarind.musicStart(UTF8ToString(path));
});
EM_JS(void, web_set_volumes, (int music, int effects), {
  Module.tessarind.setVolumes(music, effects);
});
EM_JS(int, web_notice, (), { return Module.tessarind.notice(); });
EM_JS(void, web_waiting, (int waiting), { Module.tessarind.waiting(waiting); });
EM_JS(void, web_ended, (int code), { Module.tessarind.ended(code); });
EM_JS(void, web_page_note, (const char* text), { Module.tessarind.note(UTF8ToString(text)); });
// clang-format on

namespace {

constexpr double kFramePeriodMs = 1000.0 / 60.0;
constexpr double kRefreshDuringWaitsMs = 32.0;
constexpr int kNoticePadding = 4;
constexpr int kNoticeMargin = 8;
const char* const kGlyphAtlas = "web/glyphs.png";
const char* const kGlyphIndex = "/web/glyphs.txt";

struct Web {
  bool started = false;
  double nextFrameMs = 0;
  double lastShownMs = 0;
  std::map<int32_t, std::vector<int32_t>> bound;
  std::vector<std::string> imageNames;  // by handle, for the page's test hook
  std::string drawnImages;              // since the picture was last cleared, one a line
  std::string drawnTexts;
  std::string keysRead;  // the keys the pass asked about, for the page's tests to know when a
                         // screen takes a key (a move's slide, a banner or a cooldown does not)
  std::vector<uint32_t> shown;
  std::vector<uint8_t> rgba;
};
Web the;

double NowMs() { return emscripten_get_now(); }

// The M notice, over the picture but not on the game's canvas, as the window draws it.
void DrawNotice(std::vector<uint32_t>& pixels) {
  const int which = web_notice();
  if (which == 0) {
    return;
  }
  const char* text = which == 2 ? "♪ OFF" : "♪ ON";
  const int boxW = web_canvas::TextWidth(text) + 2 * kNoticePadding;
  const int boxH = web_canvas::TextHeight() + 2 * kNoticePadding;
  const int left = web_canvas::kWidth - boxW - kNoticeMargin;
  const int top = web_canvas::kHeight - boxH - kNoticeMargin;
  for (int y = top; y < top + boxH; ++y) {
    for (int x = left; x < left + boxW; ++x) {
      uint32_t& p = pixels[static_cast<size_t>(y * web_canvas::kWidth + x)];
      // Black at three quarters over the picture.
      const auto darken = [p](int shift) { return (((p >> shift) & 0xFF) * 63 / 255) << shift; };
      p = 0xFF000000u | darken(16) | darken(8) | darken(0);
    }
  }
  web_canvas::DrawTextOn(pixels, left + kNoticePadding, top + kNoticePadding, text, 0xFFFFFF);
}

// pass: whether a screen pass shows it (PresentFrame), not a refresh during a wait.
void Show(bool pass = false) {
  the.shown = web_canvas::Pixels();
  DrawNotice(the.shown);
  web_canvas::ToRgba(the.shown, the.rgba);
  web_present(the.rgba.data(), the.drawnImages.c_str(), the.drawnTexts.c_str(), pass ? 1 : 0,
              the.keysRead.c_str());
  if (pass) {
    the.keysRead.clear();
  }
  the.lastShownMs = NowMs();
}

void RefreshIfDue() {
  if (NowMs() - the.lastShownMs >= kRefreshDuringWaitsMs) {
    Show();
  }
}

// Yields to the page for about ms (at least one turn of its event loop).
void Yield(double ms) { emscripten_sleep(static_cast<unsigned>(ms > 0 ? ms : 0)); }

void LoadGlyphs() {
  std::ifstream in(kGlyphIndex);
  std::stringstream index;
  index << in.rdbuf();
  int32_t size[2] = {0, 0};
  const int id = web_image_find(kGlyphAtlas, size);
  if (id < 0 || !in) {
    std::fprintf(stderr, "tessarind: no glyph atlas; texts are not drawn\n");
    return;
  }
  std::vector<uint8_t> rgba(static_cast<size_t>(size[0]) * static_cast<size_t>(size[1]) * 4);
  web_image_copy(id, rgba.data());
  web_canvas::SetGlyphs(size[0], size[1], rgba.data(), index.str());
}

}  // namespace

void ReportGameEnded(int32_t code) { web_ended(code); }

void ShowPageNote(const std::string& text) { web_page_note(text.c_str()); }

// The page has its own title and its canvas's size: the window settings change nothing.
int32_t SetWindowCaption(const char*) { return 0; }
int32_t SetWindowIconResource(int32_t) { return 0; }
int32_t UseWindowedMode(int32_t) { return 0; }
int32_t SetWindowScale(int32_t scale) { return scale < 1 ? -1 : 0; }

int32_t StartPlatform() {
  LoadGlyphs();
  web_canvas::Clear();
  the.started = true;
  Show();
  the.nextFrameMs = NowMs();
  return 0;
}

int32_t ShutdownPlatform() {
  the.started = false;
  return 0;
}

// One picture per sixtieth of a second: the game's pass, then the browser's turn until the next.
int32_t PresentFrame() {
  Show(true);
  the.nextFrameMs += kFramePeriodMs;
  const double now = NowMs();
  if (now - the.nextFrameMs > kFramePeriodMs) {
    the.nextFrameMs =
        now;  // after a long pass (or a hidden tab), count afresh rather than catch up
  }
  Yield(the.nextFrameMs - now);
  return 0;
}

int32_t PumpEvents() { return 0; }

int32_t ClearFrame() {
  web_canvas::Clear();
  the.drawnImages.clear();
  the.drawnTexts.clear();
  return 0;
}

// Images are decoded by the browser before the game starts; the page finds them by the game's
// path without regard to case or slashes.
int32_t LoadImageFile(const char* path) {
  int32_t size[2] = {0, 0};
  const int id = web_image_find(path, size);
  if (id < 0) {
    return -1;
  }
  std::vector<uint8_t> rgba(static_cast<size_t>(size[0]) * static_cast<size_t>(size[1]) * 4);
  web_image_copy(id, rgba.data());
  const int32_t handle = web_canvas::AddImage(size[0], size[1], rgba.data());
  the.imageNames.resize(static_cast<size_t>(handle) + 1);
  the.imageNames[static_cast<size_t>(handle)] = path;
  return handle;
}

int32_t BlitImage(int32_t x, int32_t y, int32_t image, int32_t useAlpha) {
  const int32_t result = web_canvas::DrawImage(x, y, image, useAlpha != 0);
  if (result == 0) {
    the.drawnImages += the.imageNames[static_cast<size_t>(image)] + "\n";
  }
  return result;
}

int32_t PackColour(int32_t r, int32_t g, int32_t b) {
  return ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

int32_t PrintText(int32_t x, int32_t y, const char* text, int32_t colour) {
  web_canvas::DrawText(x, y, text, colour);
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c != '\n') {
      the.drawnTexts += *c;
    }
  }
  the.drawnTexts += '\n';
  return 0;
}

int32_t PrintFormatted(int32_t x, int32_t y, int32_t colour, const char* format, int32_t value) {
  char text[2048];
  std::snprintf(text, sizeof text, format, value);
  return PrintText(x, y, text, colour);
}

int32_t LoadSoundFile(const char* path, int32_t voices) {
  return voices < 1 ? -1 : web_sound_load(path, voices);
}

int32_t PlaySoundOnce(int32_t sound) {
  if (sound < 0) {
    return -1;
  }
  web_sound_play(sound);
  return 0;
}

int32_t StartMusicLoop(const char* path) { return web_music_start(path) != 0 ? 0 : -1; }

int32_t SetVolumes(int32_t music, int32_t effects) {
  web_set_volumes(music, effects);
  return 0;
}

int32_t IsKeyDown(int32_t key) {
  the.keysRead += std::to_string(key) + ' ';
  // A controller holds the game's own keys, as the window's do, whatever the bindings.
  if (web_pad_held(key) != 0) {
    return 1;
  }
  const auto binding = the.bound.find(key);
  if (binding == the.bound.end()) {
    return web_key_held(key) != 0 ? 1 : 0;
  }
  for (const int32_t physical : binding->second) {
    if (web_key_held(physical) != 0) {
      return 1;
    }
  }
  return 0;
}

// The canvas shows the whole picture at its CSS size, with no black around it: a place off the
// canvas is off the picture.
int32_t ReadPointer(PointerState* out) {
  if (out == nullptr) {
    return -1;
  }
  double page[5] = {};  // x and y from the canvas's corner, its width and height, the buttons
  web_pointer_read(page);
  const int buttons = static_cast<int>(page[4]);
  *out = PointerState{};
  out->left = (buttons & 1) != 0;
  out->right = (buttons & 2) != 0;
  if (const auto point = PicturePointAt(page[0], page[1], 0, 0, page[2], page[3])) {
    out->over = true;
    out->x = point->x;
    out->y = point->y;
  }
  return 0;
}

int32_t StartTextEntry() {
  web_text_entry(1);
  return 0;
}

int32_t StopTextEntry() {
  web_text_entry(0);
  return 0;
}

// The page writes whole characters only, up to the size it is given.
int32_t ReadTypedText(std::string* out) {
  if (out == nullptr) {
    return -1;
  }
  out->resize(kTextReadLimit);
  out->resize(static_cast<size_t>(web_take_typed(out->data(), static_cast<int>(kTextReadLimit))));
  return 0;
}

// The browser writes the clipboard later, or refuses to: the game goes on either way.
int32_t CopyToClipboard(const char* text) {
  return text != nullptr && web_clipboard_write(text) != 0 ? 0 : -1;
}

int32_t ReadClipboard(std::string* out) {
  if (out == nullptr) {
    return -1;
  }
  out->resize(kTextReadLimit);
  const int used = web_clipboard_read(out->data(), static_cast<int>(kTextReadLimit));
  out->resize(static_cast<size_t>(std::max(used, 0)));
  return used > 0 ? 0 : -1;
}

int32_t BindKey(int32_t key, const int32_t* physical, int32_t count) {
  the.bound[key] = std::vector<int32_t>(physical, physical + (count > 0 ? count : 0));
  return 0;
}

// First whatever is still held from before goes, then a new press ends the wait; the release of
// that press is not awaited. The page counts presses by the any-key rule (any_key.h).
int32_t WaitForAnyKey() {
  Show();
  web_waiting(1);
  while (web_any_input_held() != 0) {
    Yield(kFramePeriodMs);
    RefreshIfDue();
  }
  web_take_any_press();
  while (web_take_any_press() == 0 && web_any_input_held() == 0) {
    Yield(kFramePeriodMs);
    RefreshIfDue();
  }
  web_waiting(0);
  return 0;
}

int32_t Pause(int32_t ms) {
  const double endMs = NowMs() + ms;
  for (double now = NowMs(); now < endMs; now = NowMs()) {
    Yield(std::min(endMs - now, kFramePeriodMs));
    if (endMs - NowMs() > kFramePeriodMs) {
      RefreshIfDue();
    }
  }
  return 0;
}
