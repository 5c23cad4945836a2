// The headless runner's input script: one timed event per line, "<ms> <event> [<arg>]".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Inputs that are not keyboard keys: they only end the waits for any key.
constexpr int32_t kMouseInput = -2;
constexpr int32_t kPadInput = -3;

enum class ScriptAction { Press, Release, Close, Blur, Focus, Shot };

struct ScriptEvent {
  int64_t ms;
  ScriptAction action;
  int32_t input;     // Press and Release: a DirectInput key number, kMouseInput or kPadInput
  std::string file;  // Shot
};

// The DirectInput number of a key name ("Escape", "KeypadEnter", ...), kMouseInput for "Mouse",
// kPadInput for "Pad"; nothing for an unknown name.
std::optional<int32_t> InputNamed(const std::string& name);

struct ScriptParse {
  std::vector<ScriptEvent> events;
  std::string error;  // empty when the script is sound; else "line N: reason"
};

// Blank lines and lines starting with '#' are skipped. Events must come in time order.
ScriptParse ParseScript(const std::string& text);
