// The headless runner's input script: one timed event per line, "<ms> <event> [<args>]".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Inputs that are not keyboard keys. A click of no named button and a controller button only end
// the waits for any key; the pointer's buttons end them too, and ReadPointer reads them.
constexpr int32_t kMouseInput = -2;
constexpr int32_t kPadInput = -3;
constexpr int32_t kMouseLeftInput = -4;
constexpr int32_t kMouseRightInput = -5;

enum class ScriptAction { Press, Release, Close, Blur, Focus, Shot, Pointer, Type, Clipboard };

struct ScriptEvent {
  int64_t ms;
  ScriptAction action;
  int32_t input;     // Press and Release: a DirectInput key number or one of the inputs above
  std::string file;  // Shot
  std::string text;  // Type: the text typed; Clipboard: the text put on the clipboard (UTF-8)
  // Pointer: the picture pixel it moves over, or -1 and -1 when it leaves the picture.
  int32_t x = -1;
  int32_t y = -1;
};

// The DirectInput number of a key name ("Escape", "KeypadEnter", ...), kMouseInput for "Mouse",
// kPadInput for "Pad", kMouseLeftInput and kMouseRightInput for "MouseLeft" and "MouseRight";
// nothing for an unknown name.
std::optional<int32_t> InputNamed(const std::string& name);

struct ScriptParse {
  std::vector<ScriptEvent> events;
  std::string error;  // empty when the script is sound; else "line N: reason"
};

// Blank lines and lines starting with '#' are skipped. Events must come in time order.
ScriptParse ParseScript(const std::string& text);
