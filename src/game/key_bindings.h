// The actions a player can move to other keys, the keys they start on, and which of them share a
// screen: a key may do one thing on each screen, never two.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Action { Up, Down, Left, Right, Confirm, Back, Restart, Undo, Redo, Hint, Watch };
constexpr size_t kActionCount = 11;

// The keys of each action, by Action, as DirectInput numbers (the numbers of platform.h).
using KeyBindings = std::array<std::vector<int32_t>, kActionCount>;

// The name an action has in the settings file: "up", "confirm", "undo", ...
std::string_view ActionName(Action action);
std::optional<Action> ActionNamed(std::string_view name);

// Today's keys: the arrows, Enter, Escape, R, Z and Backspace, Y, H, W.
const KeyBindings& DefaultKeyBindings();

// The key a name in the settings file stands for, case aside: a letter A-Z (read by the letter
// it types), a digit, Up, Down, Left, Right, Enter, Escape, Space, Backspace, Tab, Insert,
// Delete, Home, End, PageUp, PageDown, F1-F10, F12. Nothing for any other name.
std::optional<int32_t> KeyNamed(std::string_view name);
// The file's name of a key of that table ("?" for one outside it).
std::string KeyName(int32_t key);
// Why a name of a key cannot be bound, "" when it can: M (mute) and F11 (full screen) belong to
// the window.
std::string ReservedKeyReason(std::string_view name);
// "Z Backspace": keys as the settings file writes them.
std::string KeyListText(const std::vector<int32_t>& keys);

// A key two actions of one screen would both answer to.
struct KeyClash {
  int32_t key;
  Action first;
  Action second;
  const char* screen;  // "play", "stage select"
};
// The first clash among the bindings, if any. Replays read left, right and back only, which the
// play screen already keeps apart.
std::optional<KeyClash> FindClash(const KeyBindings& bindings);

// The key numbers the game itself reads for an action: undo reads both Z and Backspace.
std::vector<int32_t> GameKeysOf(Action action);
