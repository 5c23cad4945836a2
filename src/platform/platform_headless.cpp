// The platform for tests and for replaying sessions. Time is virtual: it starts at 0 when
// StartPlatform returns, PresentFrame moves it to the next 60 Hz refresh, Pause moves it by its
// milliseconds and WaitForAnyKey to the event that ends it; every other call takes no time. A
// script event takes effect for every call made at or after its time.
#include "platform/platform_headless.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdarg>
#include <map>
#include <string>
#include <utility>

#include "platform/any_key.h"
#include "platform/asset_path.h"
#include "platform/canvas.h"
#include "platform/platform.h"
#include "platform/typed_text.h"

namespace {

// The clock counts sixtieths of a millisecond, so that both a millisecond and a 60 Hz refresh
// period are whole numbers of ticks.
constexpr int64_t kTicksPerMs = 60;
constexpr int64_t kTicksPerFrame = 1000;
constexpr int64_t kNever = INT64_MAX;

struct Headless {
  HeadlessOptions options;
  size_t nextEvent = 0;
  int64_t now = 0;
  int64_t closeAt = kNever;  // the implicit close once the script is used up
  bool started = false;
  bool closed = false;
  int64_t closedAt = 0;
  int64_t callsSinceClose = 0;
  bool active = true;
  std::array<bool, 256> keyHeld{};
  std::map<int32_t, std::vector<int32_t>> bound;  // BindKey: a key read through others
  bool mouseHeld = false;
  bool padHeld = false;
  PointerState pointer;  // where the script put the pointer, and its buttons
  TypedText typed;       // the script's "type" texts while the game has entry on
  std::string clipboard;
  bool anyPressSeen = false;
  std::vector<std::string> imageNames;  // by handle
  std::vector<std::string> soundNames;
};
Headless the;

// --- trace ---------------------------------------------------------------------------------------

std::string Quoted(const char* text) {
  std::string quoted = "\"";
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\n') {
      quoted += "\\n";
    } else {
      quoted += *c;
    }
  }
  return quoted + '"';
}

std::string ColourText(int32_t colour) {
  return std::to_string((colour >> 16) & 0xFF) + ',' + std::to_string((colour >> 8) & 0xFF) + ',' +
         std::to_string(colour & 0xFF);
}

std::string HandleName(const std::vector<std::string>& names, int32_t handle) {
  if (handle < 0 || static_cast<size_t>(handle) >= names.size()) {
    return "-1";
  }
  return names[static_cast<size_t>(handle)];
}

void Close() {
  the.closed = true;
  the.closedAt = the.now;
}

// Every platform call passes here: a game that goes on calling long after its window closed would
// otherwise run, and trace, without end.
void CountCallAfterClose() {
  if (!the.closed) {
    return;
  }
  the.callsSinceClose += 1;
  const int64_t elapsedMs = (the.now - the.closedAt) / kTicksPerMs;
  if (the.callsSinceClose > the.options.endCapCalls || elapsedMs > the.options.endCapMs) {
    throw HeadlessRunaway("the game did not end within " + std::to_string(the.options.endCapMs) +
                          " ms and " + std::to_string(the.options.endCapCalls) +
                          " platform calls after its window closed");
  }
}

__attribute__((format(printf, 1, 2))) void Trace(const char* format, ...) {
  CountCallAfterClose();
  if (the.options.trace == nullptr) {
    return;
  }
  // The milliseconds with three decimals, as "%.3f" of ticks / 60 writes them, in whole numbers:
  // a tick is 16 2/3 thousandths, never a half, so rounding to the nearest thousandth matches, and
  // a long session's trace is written in half the time. Tests play whole stages with a trace.
  const long long ms = the.now / kTicksPerMs;
  const long long thousandths = (the.now % kTicksPerMs * 1000 + kTicksPerMs / 2) / kTicksPerMs;
  std::fprintf(the.options.trace, "%lld.%03lld ", ms, thousandths);
  va_list args;
  va_start(args, format);
  std::vfprintf(the.options.trace, format, args);
  va_end(args);
  std::fputc('\n', the.options.trace);
}

// --- script events -------------------------------------------------------------------------------

int64_t TicksOf(int64_t ms) { return ms * kTicksPerMs; }

int64_t NextEventTime() {
  int64_t next = the.closeAt;
  if (the.nextEvent < the.options.events.size()) {
    next = std::min(next, TicksOf(the.options.events[the.nextEvent].ms));
  }
  return next;
}

void SetInput(int32_t input, bool down) {
  if (input == kMouseInput) {
    the.mouseHeld = down;
  } else if (input == kMouseLeftInput) {
    the.pointer.left = down;
  } else if (input == kMouseRightInput) {
    the.pointer.right = down;
  } else if (input == kPadInput) {
    the.padHeld = down;
  } else if (input >= 0 && input < static_cast<int32_t>(the.keyHeld.size())) {
    the.keyHeld[static_cast<size_t>(input)] = down;
  }
  if (down && CountsAsAnyKey(input) && input != kMuteKey) {
    the.anyPressSeen = true;
  }
}

void WriteShot(const std::string& file) {
  if (IMG_SavePNG(canvas::Surface(), file.c_str()) != 0) {
    std::fprintf(stderr, "tessarind-headless: cannot write %s: %s\n", file.c_str(), SDL_GetError());
  }
}

// Applies the next event, which is due; returns false when none is left.
bool ApplyNextEvent() {
  if (the.nextEvent >= the.options.events.size()) {
    if (the.closeAt != kNever && the.now >= the.closeAt) {
      Close();
      the.closeAt = kNever;
      return true;
    }
    return false;
  }
  const ScriptEvent& event = the.options.events[the.nextEvent++];
  switch (event.action) {
    case ScriptAction::Press:
      SetInput(event.input, true);
      break;
    case ScriptAction::Release:
      SetInput(event.input, false);
      break;
    case ScriptAction::Close:
      Close();
      break;
    case ScriptAction::Blur:
      the.active = false;
      break;
    case ScriptAction::Focus:
      the.active = true;
      break;
    case ScriptAction::Shot:
      WriteShot(event.file);
      break;
    case ScriptAction::Pointer:
      the.pointer.over = event.x >= 0;
      the.pointer.x = event.x;
      the.pointer.y = event.y;
      break;
    case ScriptAction::Type:
      if (!the.closed) {
        the.typed.Add(event.text);  // a closed window has no keyboard
      }
      break;
    case ScriptAction::Clipboard:
      the.clipboard = event.text;
      break;
  }
  if (the.nextEvent == the.options.events.size()) {
    the.closeAt = TicksOf(event.ms + the.options.idleMs);
  }
  return true;
}

void ApplyEventsDue() {
  while (NextEventTime() <= the.now && ApplyNextEvent()) {
  }
}

// While the window is inactive the game holds: time runs on to the event that ends the hold.
void HoldWhileInactive() {
  ApplyEventsDue();
  while (!the.active && !the.closed) {
    const int64_t next = NextEventTime();
    if (next == kNever) {
      break;
    }
    the.now = std::max(the.now, next);
    ApplyEventsDue();
  }
}

// Time runs on to target, with every event on the way taking effect in its turn.
void AdvanceTo(int64_t target) {
  HoldWhileInactive();
  while (NextEventTime() <= target) {
    the.now = std::max(the.now, NextEventTime());
    HoldWhileInactive();
  }
  the.now = std::max(the.now, target);
}

bool AnyInputHeld() {
  if (the.closed) {
    return false;  // a closed window has no keyboard, mouse or controller
  }
  if (the.mouseHeld || the.padHeld || the.pointer.left || the.pointer.right) {
    return true;
  }
  for (size_t key = 0; key < the.keyHeld.size(); ++key) {
    if (the.keyHeld[key] && CountsAsAnyKey(static_cast<int32_t>(key)) &&
        static_cast<int32_t>(key) != kMuteKey) {
      return true;
    }
  }
  return false;
}

// Moves time to the next event and applies it; false when the script and the idle close are over.
bool WaitForNextEvent() {
  const int64_t next = NextEventTime();
  if (next == kNever) {
    return false;
  }
  the.now = std::max(the.now, next);
  HoldWhileInactive();
  return true;
}

}  // namespace

void ConfigureHeadless(HeadlessOptions options) {
  if (the.started) {
    canvas::Close();  // a run that ended by a runaway's throw never shut the platform down
  }
  the = Headless{};
  the.options = std::move(options);
  if (the.options.events.empty()) {
    the.closeAt = TicksOf(the.options.idleMs);
  }
}

void TraceExit(int32_t code) {
  the.callsSinceClose = 0;  // the exit line is the runner's own, not a call of the game
  the.closedAt = the.now;
  Trace("exit %d", code);
  if (the.options.trace != nullptr) {
    std::fflush(the.options.trace);
  }
}

int32_t SetWindowCaption(const char* text) {
  Trace("SetWindowCaption %s", Quoted(text).c_str());
  return 0;
}

int32_t SetWindowIconResource(int32_t id) {
  Trace("SetWindowIconResource %d", id);
  return 0;
}

int32_t UseWindowedMode(int32_t flag) {
  Trace("UseWindowedMode %d", flag);
  return 0;
}

int32_t SetWindowScale(int32_t scale) {
  Trace("SetWindowScale %d", scale);
  return 0;
}

int32_t StartPlatform() {
  if (the.options.failStart || !canvas::Open()) {
    Trace("StartPlatform = -1");
    return -1;
  }
  the.started = true;
  the.now = 0;
  Trace("StartPlatform = 0");
  return 0;
}

int32_t ShutdownPlatform() {
  Trace("ShutdownPlatform");
  if (the.started) {
    canvas::Close();
    the.started = false;
  }
  return 0;
}

int32_t PresentFrame() {
  HoldWhileInactive();
  if (the.closed) {
    Trace("PresentFrame = -1");
    return -1;
  }
  AdvanceTo((the.now / kTicksPerFrame + 1) * kTicksPerFrame);
  const int32_t result = the.closed ? -1 : 0;
  Trace("PresentFrame = %d", result);
  if (the.options.afterPresent) {
    the.options.afterPresent();
  }
  return result;
}

int32_t PumpEvents() {
  HoldWhileInactive();
  const int32_t result = the.closed ? -1 : 0;
  Trace("PumpEvents = %d", result);
  return result;
}

int32_t ClearFrame() {
  Trace("ClearFrame = 0");
  canvas::Clear();
  return 0;
}

int32_t LoadImageFile(const char* path) {
  const int32_t image = canvas::LoadImage(path);
  if (image >= 0) {
    the.imageNames.resize(static_cast<size_t>(image) + 1);
    the.imageNames[static_cast<size_t>(image)] = path;
  }
  Trace("LoadImageFile %s = %d", Quoted(path).c_str(), image);
  return image;
}

int32_t BlitImage(int32_t x, int32_t y, int32_t image, int32_t useAlpha) {
  Trace("BlitImage %d %d %s %d", x, y, HandleName(the.imageNames, image).c_str(), useAlpha);
  return canvas::DrawImage(x, y, image, useAlpha != 0);
}

int32_t PackColour(int32_t r, int32_t g, int32_t b) {
  const int32_t colour = canvas::PackColour(r, g, b);
  Trace("PackColour %d %d %d = %s", r, g, b, ColourText(colour).c_str());
  return colour;
}

int32_t PrintText(int32_t x, int32_t y, const char* text, int32_t colour) {
  Trace("PrintText %d %d %s %s", x, y, Quoted(text).c_str(), ColourText(colour).c_str());
  canvas::DrawText(x, y, text, colour);
  return 0;
}

int32_t PrintFormatted(int32_t x, int32_t y, int32_t colour, const char* format, int32_t value) {
  const std::string text = canvas::Formatted(format, value);
  Trace("PrintFormatted %d %d %s %s %d %s", x, y, ColourText(colour).c_str(),
        Quoted(format).c_str(), value, Quoted(text.c_str()).c_str());
  canvas::DrawText(x, y, text.c_str(), colour);
  return 0;
}

int32_t LoadSoundFile(const char* path, int32_t voices) {
  // No sound is played here, so a sound that resolves to a file stands for a loaded one.
  int32_t sound = -1;
  if (!ResolveAssetPath(path).empty()) {
    sound = static_cast<int32_t>(the.soundNames.size());
    the.soundNames.emplace_back(path);
  }
  Trace("LoadSoundFile %s %d = %d", Quoted(path).c_str(), voices, sound);
  return sound;
}

int32_t PlaySoundOnce(int32_t sound) {
  Trace("PlaySoundOnce %s", HandleName(the.soundNames, sound).c_str());
  return sound < 0 ? -1 : 0;
}

int32_t StartMusicLoop(const char* path) {
  Trace("StartMusicLoop %s", Quoted(path).c_str());
  return 0;
}

int32_t SetVolumes(int32_t music, int32_t effects) {
  Trace("SetVolumes %d %d", music, effects);
  return 0;
}

namespace {

bool Held(int32_t key) {
  return key >= 0 && key < static_cast<int32_t>(the.keyHeld.size()) &&
         the.keyHeld[static_cast<size_t>(key)];
}

}  // namespace

// From the close on every key reads as released, as in the window.
int32_t IsKeyDown(int32_t key) {
  HoldWhileInactive();
  bool held = false;
  if (const auto bound = the.bound.find(key); bound != the.bound.end()) {
    for (const int32_t physical : bound->second) held = held || Held(physical);
  } else {
    held = Held(key);
  }
  held = held && !the.closed;
  Trace("IsKeyDown %d = %d", key, held ? 1 : 0);
  return held ? 1 : 0;
}

// Traced as what the game reads: "ReadPointer = X Y LEFT RIGHT", with "none" for X Y when the
// pointer is not over the picture.
int32_t ReadPointer(PointerState* out) {
  if (out == nullptr) {
    Trace("ReadPointer = -1");
    return -1;
  }
  HoldWhileInactive();
  *out = the.closed ? PointerState{} : the.pointer;
  const std::string place =
      out->over ? std::to_string(out->x) + ' ' + std::to_string(out->y) : std::string("none");
  Trace("ReadPointer = %s %d %d", place.c_str(), out->left ? 1 : 0, out->right ? 1 : 0);
  return 0;
}

// A text typed at a time the game had entry off is dropped: the script's texts take effect in
// their turn, as keys do, and a call applies those due before it acts.
int32_t StartTextEntry() {
  HoldWhileInactive();
  Trace("StartTextEntry");
  the.typed.Start();
  return 0;
}

int32_t StopTextEntry() {
  HoldWhileInactive();
  Trace("StopTextEntry");
  the.typed.Stop();
  return 0;
}

// Traced as what the game reads: "ReadTypedText = \"TEXT\"", empty quotes when nothing was typed.
int32_t ReadTypedText(std::string* out) {
  if (out == nullptr) {
    Trace("ReadTypedText = -1");
    return -1;
  }
  HoldWhileInactive();
  *out = the.typed.Take();
  Trace("ReadTypedText = %s", Quoted(out->c_str()).c_str());
  return 0;
}

int32_t CopyToClipboard(const char* text) {
  if (text == nullptr) {
    Trace("CopyToClipboard = -1");
    return -1;
  }
  Trace("CopyToClipboard %s", Quoted(text).c_str());
  the.clipboard = text;
  return 0;
}

// -1, out empty, while the clipboard holds nothing.
int32_t ReadClipboard(std::string* out) {
  HoldWhileInactive();
  const bool some = out != nullptr && !the.clipboard.empty();
  if (out != nullptr) {
    *out = WholeCharactersWithin(the.clipboard, kTextReadLimit);
  }
  Trace("ReadClipboard = %s", some ? Quoted(out->c_str()).c_str() : "-1");
  return some ? 0 : -1;
}

int32_t BindKey(int32_t key, const int32_t* physical, int32_t count) {
  std::string keys;
  std::vector<int32_t>& bound = the.bound[key];
  bound.clear();
  for (int32_t i = 0; i < count; ++i) {
    bound.push_back(physical[i]);
    keys += ' ' + std::to_string(physical[i]);
  }
  Trace("BindKey %d =%s", key, keys.c_str());
  return 0;
}

int32_t WaitForAnyKey() {
  Trace("WaitForAnyKey");
  HoldWhileInactive();
  // First let go of whatever is still held from before, then wait for a new press.
  while (!the.closed && AnyInputHeld()) {
    if (!WaitForNextEvent()) {
      return 0;
    }
  }
  the.anyPressSeen = false;
  while (!the.closed && !the.anyPressSeen) {
    if (!WaitForNextEvent()) {
      return 0;
    }
  }
  return 0;
}

int32_t Pause(int32_t ms) {
  Trace("Pause %d", ms);
  AdvanceTo(the.now + TicksOf(ms));
  return 0;
}
