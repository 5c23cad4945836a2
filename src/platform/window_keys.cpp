// The keypad's Enter and arrows have numbers of their own, apart from the main Enter and the
// arrow-key block, and map to the keypad's scancodes.
#include "platform/window_keys.h"

#include <map>
#include <string_view>
#include <utility>

#include "platform/any_key.h"

namespace {

struct KeyPair {
  int32_t directInput;
  SDL_Scancode scancode;
};

const KeyPair kKeys[] = {
    {1, SDL_SCANCODE_ESCAPE},
    {2, SDL_SCANCODE_1},
    {3, SDL_SCANCODE_2},
    {4, SDL_SCANCODE_3},
    {5, SDL_SCANCODE_4},
    {6, SDL_SCANCODE_5},
    {7, SDL_SCANCODE_6},
    {8, SDL_SCANCODE_7},
    {9, SDL_SCANCODE_8},
    {10, SDL_SCANCODE_9},
    {11, SDL_SCANCODE_0},
    {12, SDL_SCANCODE_MINUS},
    {13, SDL_SCANCODE_EQUALS},
    {14, SDL_SCANCODE_BACKSPACE},
    {15, SDL_SCANCODE_TAB},
    {16, SDL_SCANCODE_Q},
    {17, SDL_SCANCODE_W},
    {18, SDL_SCANCODE_E},
    {19, SDL_SCANCODE_R},
    {20, SDL_SCANCODE_T},
    {21, SDL_SCANCODE_Y},
    {22, SDL_SCANCODE_U},
    {23, SDL_SCANCODE_I},
    {24, SDL_SCANCODE_O},
    {25, SDL_SCANCODE_P},
    {26, SDL_SCANCODE_LEFTBRACKET},
    {27, SDL_SCANCODE_RIGHTBRACKET},
    {28, SDL_SCANCODE_RETURN},
    {29, SDL_SCANCODE_LCTRL},
    {30, SDL_SCANCODE_A},
    {31, SDL_SCANCODE_S},
    {32, SDL_SCANCODE_D},
    {33, SDL_SCANCODE_F},
    {34, SDL_SCANCODE_G},
    {35, SDL_SCANCODE_H},
    {36, SDL_SCANCODE_J},
    {37, SDL_SCANCODE_K},
    {38, SDL_SCANCODE_L},
    {39, SDL_SCANCODE_SEMICOLON},
    {40, SDL_SCANCODE_APOSTROPHE},
    {41, SDL_SCANCODE_GRAVE},
    {42, SDL_SCANCODE_LSHIFT},
    {43, SDL_SCANCODE_BACKSLASH},
    {44, SDL_SCANCODE_Z},
    {45, SDL_SCANCODE_X},
    {46, SDL_SCANCODE_C},
    {47, SDL_SCANCODE_V},
    {48, SDL_SCANCODE_B},
    {49, SDL_SCANCODE_N},
    {50, SDL_SCANCODE_M},
    {51, SDL_SCANCODE_COMMA},
    {52, SDL_SCANCODE_PERIOD},
    {53, SDL_SCANCODE_SLASH},
    {54, SDL_SCANCODE_RSHIFT},
    {55, SDL_SCANCODE_KP_MULTIPLY},
    {56, SDL_SCANCODE_LALT},
    {57, SDL_SCANCODE_SPACE},
    {58, SDL_SCANCODE_CAPSLOCK},
    {59, SDL_SCANCODE_F1},
    {60, SDL_SCANCODE_F2},
    {61, SDL_SCANCODE_F3},
    {62, SDL_SCANCODE_F4},
    {63, SDL_SCANCODE_F5},
    {64, SDL_SCANCODE_F6},
    {65, SDL_SCANCODE_F7},
    {66, SDL_SCANCODE_F8},
    {67, SDL_SCANCODE_F9},
    {68, SDL_SCANCODE_F10},
    {69, SDL_SCANCODE_NUMLOCKCLEAR},
    {70, SDL_SCANCODE_SCROLLLOCK},
    {71, SDL_SCANCODE_KP_7},
    {72, SDL_SCANCODE_KP_8},
    {73, SDL_SCANCODE_KP_9},
    {74, SDL_SCANCODE_KP_MINUS},
    {75, SDL_SCANCODE_KP_4},
    {76, SDL_SCANCODE_KP_5},
    {77, SDL_SCANCODE_KP_6},
    {78, SDL_SCANCODE_KP_PLUS},
    {79, SDL_SCANCODE_KP_1},
    {80, SDL_SCANCODE_KP_2},
    {81, SDL_SCANCODE_KP_3},
    {82, SDL_SCANCODE_KP_0},
    {83, SDL_SCANCODE_KP_PERIOD},
    {86, SDL_SCANCODE_NONUSBACKSLASH},
    {87, SDL_SCANCODE_F11},
    {88, SDL_SCANCODE_F12},
    {112, SDL_SCANCODE_INTERNATIONAL2},  // Kana
    {115, SDL_SCANCODE_INTERNATIONAL1},  // the Japanese backslash and underscore key
    {121, SDL_SCANCODE_INTERNATIONAL4},  // Convert
    {123, SDL_SCANCODE_INTERNATIONAL5},  // No Convert
    {125, SDL_SCANCODE_INTERNATIONAL3},  // Yen
    {148, SDL_SCANCODE_LANG5},           // Kanji (half-width / full-width)
    {156, SDL_SCANCODE_KP_ENTER},
    {157, SDL_SCANCODE_RCTRL},
    {181, SDL_SCANCODE_KP_DIVIDE},
    {183, SDL_SCANCODE_PRINTSCREEN},
    {184, SDL_SCANCODE_RALT},
    {197, SDL_SCANCODE_PAUSE},
    {199, SDL_SCANCODE_HOME},
    {200, SDL_SCANCODE_UP},
    {201, SDL_SCANCODE_PAGEUP},
    {203, SDL_SCANCODE_LEFT},
    {205, SDL_SCANCODE_RIGHT},
    {207, SDL_SCANCODE_END},
    {208, SDL_SCANCODE_DOWN},
    {209, SDL_SCANCODE_PAGEDOWN},
    {210, SDL_SCANCODE_INSERT},
    {211, SDL_SCANCODE_DELETE},
    {219, SDL_SCANCODE_LGUI},
    {220, SDL_SCANCODE_RGUI},
    {221, SDL_SCANCODE_APPLICATION},
};

// Input-mode keys of other keyboards that DirectInput reports as Kana (112) or Kanji (148): the
// Korean Hangul and Hanja keys, and Katakana and Hiragana where a keyboard has them apart.
const KeyPair kInputModeAliases[] = {
    {112, SDL_SCANCODE_LANG1},
    {148, SDL_SCANCODE_LANG2},
    {112, SDL_SCANCODE_LANG3},
    {112, SDL_SCANCODE_LANG4},
};

// The letter rows of a US keyboard and the DirectInput number of each row's first key.
constexpr std::pair<int32_t, std::string_view> kLetterRows[] = {
    {16, "qwertyuiop"}, {30, "asdfghjkl"}, {44, "zxcvbnm"}};

std::map<int32_t, std::vector<int32_t>> bound;

// A letter key by the letter it types on a US layout, anything else by its place.
SDL_Scancode ScancodeForBoundKey(int32_t key) {
  for (const auto& [first, letters] : kLetterRows) {
    if (key >= first && key < first + static_cast<int32_t>(letters.size())) {
      return SDL_GetScancodeFromKey(
          static_cast<SDL_Keycode>(letters[static_cast<size_t>(key - first)]));
    }
  }
  return ScancodeForDirectInputKey(key);
}

}  // namespace

SDL_Scancode ScancodeForDirectInputKey(int32_t key) {
  for (const KeyPair& pair : kKeys) {
    if (pair.directInput == key) {
      return pair.scancode;
    }
  }
  return SDL_SCANCODE_UNKNOWN;
}

// Letters are read by the letter they type (W 17, R 19, Y 21, H 35, L 38, Z 44), so that each
// sits where the key help and the player find it on any layout; every other key by its place on
// the keyboard, whose name (Enter, Escape, the arrows) is the same on every layout.
SDL_Scancode ScancodeForGameKey(int32_t key) {
  switch (key) {
    case 17:
      return SDL_GetScancodeFromKey(SDLK_w);
    case 19:
      return SDL_GetScancodeFromKey(SDLK_r);
    case 21:
      return SDL_GetScancodeFromKey(SDLK_y);
    case 35:
      return SDL_GetScancodeFromKey(SDLK_h);
    case 38:
      return SDL_GetScancodeFromKey(SDLK_l);
    case 44:
      return SDL_GetScancodeFromKey(SDLK_z);
    default:
      return ScancodeForDirectInputKey(key);
  }
}

int32_t DirectInputKeyForScancode(SDL_Scancode scancode) {
  for (const KeyPair& pair : kKeys) {
    if (pair.scancode == scancode) {
      return pair.directInput;
    }
  }
  for (const KeyPair& pair : kInputModeAliases) {
    if (pair.scancode == scancode) {
      return pair.directInput;
    }
  }
  return 0;
}

bool IsModeKey(SDL_Scancode scancode) {
  return !CountsAsAnyKey(DirectInputKeyForScancode(scancode));
}

void BindGameKey(int32_t key, std::vector<int32_t> physical) { bound[key] = std::move(physical); }

bool GameKeyHeld(int32_t key, const Uint8* keyboard) {
  const auto binding = bound.find(key);
  if (binding == bound.end()) {
    const SDL_Scancode scancode = ScancodeForGameKey(key);
    return scancode != SDL_SCANCODE_UNKNOWN && keyboard[scancode] != 0;
  }
  for (const int32_t physical : binding->second) {
    const SDL_Scancode scancode = ScancodeForBoundKey(physical);
    if (scancode != SDL_SCANCODE_UNKNOWN && keyboard[scancode] != 0) {
      return true;
    }
  }
  return false;
}
