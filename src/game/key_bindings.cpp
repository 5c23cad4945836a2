// Key names follow the keys' labels on a US keyboard, as the headless runner's scripts do; the
// window reads a bound letter by the letter it types, so "undo = Z" means the key marked Z on any
// layout.
#include "game/key_bindings.h"

#include <algorithm>
#include <cctype>

namespace {

// In the order of Action, whose value is the index here and in KeyBindings. A new action needs
// kActionCount raised and an entry at the same place here and in DefaultKeyBindings.
constexpr std::array<std::string_view, kActionCount> kActionNames = {
    "up", "down", "left", "right", "confirm", "back", "restart", "undo", "redo", "hint", "watch",
};

struct NamedKey {
  std::string_view name;
  int32_t key;
};

// Each name and each number stands here once, so KeyNamed and KeyName undo each other. M and F11
// have no entry: KeyNamed finds nothing for them, and ReservedKeyReason can say why.
const NamedKey kNamedKeys[] = {
    {"Escape", 1},   {"1", 2},          {"2", 3},      {"3", 4},          {"4", 5},
    {"5", 6},        {"6", 7},          {"7", 8},      {"8", 9},          {"9", 10},
    {"0", 11},       {"Backspace", 14}, {"Tab", 15},   {"Q", 16},         {"W", 17},
    {"E", 18},       {"R", 19},         {"T", 20},     {"Y", 21},         {"U", 22},
    {"I", 23},       {"O", 24},         {"P", 25},     {"Enter", 28},     {"A", 30},
    {"S", 31},       {"D", 32},         {"F", 33},     {"G", 34},         {"H", 35},
    {"J", 36},       {"K", 37},         {"L", 38},     {"Z", 44},         {"X", 45},
    {"C", 46},       {"V", 47},         {"B", 48},     {"N", 49},         {"Space", 57},
    {"F1", 59},      {"F2", 60},        {"F3", 61},    {"F4", 62},        {"F5", 63},
    {"F6", 64},      {"F7", 65},        {"F8", 66},    {"F9", 67},        {"F10", 68},
    {"F12", 88},     {"Home", 199},     {"Up", 200},   {"PageUp", 201},   {"Left", 203},
    {"Right", 205},  {"End", 207},      {"Down", 208}, {"PageDown", 209}, {"Insert", 210},
    {"Delete", 211},
};

// Each screen and the actions it reads.
struct Screen {
  const char* name;
  std::vector<Action> actions;
};

// FindClash compares actions only within one list, so hint and watch may share a key, while undo
// and redo may not. An action left out of a screen's list is not checked there.
const Screen kScreens[] = {
    {"play",
     {Action::Up, Action::Down, Action::Left, Action::Right, Action::Restart, Action::Back,
      Action::Undo, Action::Redo, Action::Hint}},
    {"stage select",
     {Action::Up, Action::Down, Action::Left, Action::Right, Action::Confirm, Action::Back,
      Action::Watch}},
};

// The sizes are compared first, as std::equal reads as many letters of b as a has. The casts
// matter because tolower is undefined for a negative char.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

size_t IndexOf(Action action) { return static_cast<size_t>(action); }

}  // namespace

std::string_view ActionName(Action action) { return kActionNames[IndexOf(action)]; }

// Case counts here, unlike in KeyNamed: "undo" is found, "Undo" is not.
std::optional<Action> ActionNamed(std::string_view name) {
  for (size_t i = 0; i < kActionCount; ++i) {
    if (kActionNames[i] == name) {
      return static_cast<Action>(i);
    }
  }
  return std::nullopt;
}

// Built on the first call and kept until the program ends, so the reference can be held.
const KeyBindings& DefaultKeyBindings() {
  static const KeyBindings defaults = {{
      {200},     // up
      {208},     // down
      {203},     // left
      {205},     // right
      {28},      // confirm: Enter
      {1},       // back: Escape
      {19},      // restart: R
      {44, 14},  // undo: Z, Backspace
      {21},      // redo: Y
      {35},      // hint: H
      {17},      // watch: W
  }};
  return defaults;
}

std::optional<int32_t> KeyNamed(std::string_view name) {
  for (const NamedKey& named : kNamedKeys) {
    if (SameLetters(named.name, name)) {
      return named.key;
    }
  }
  return std::nullopt;
}

std::string KeyName(int32_t key) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) {
      return std::string(named.name);
    }
  }
  return "?";
}

// Goes by the name, since these keys have no number in the table to look up.
std::string ReservedKeyReason(std::string_view name) {
  if (SameLetters(name, "M")) {
    return "key M is the window's mute key";
  }
  if (SameLetters(name, "F11")) {
    return "key F11 is the window's full screen key";
  }
  return "";
}

// No keys give an empty text, and a key outside the table is written as "?".
std::string KeyListText(const std::vector<int32_t>& keys) {
  std::string text;
  for (const int32_t key : keys) {
    if (!text.empty()) {
      text += ' ';
    }
    text += KeyName(key);
  }
  return text;
}

std::optional<KeyClash> FindClash(const KeyBindings& bindings) {
  for (const Screen& screen : kScreens) {
    for (size_t a = 0; a < screen.actions.size(); ++a) {
      // Starting after a takes each pair once and never sets an action against itself, so a key
      // listed twice for one action is no clash. With undo on {44, 14} and redo on {44}, the
      // result is key 44, Undo, Redo, "play".
      for (size_t b = a + 1; b < screen.actions.size(); ++b) {
        const std::vector<int32_t>& first = bindings[IndexOf(screen.actions[a])];
        const std::vector<int32_t>& second = bindings[IndexOf(screen.actions[b])];
        for (const int32_t key : first) {
          if (std::find(second.begin(), second.end(), key) != second.end()) {
            return KeyClash{key, screen.actions[a], screen.actions[b], screen.name};
          }
        }
      }
    }
  }
  return std::nullopt;
}

// The screens read each action on its default keys.
std::vector<int32_t> GameKeysOf(Action action) { return DefaultKeyBindings()[IndexOf(action)]; }
