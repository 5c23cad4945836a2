// DirectInput key numbers, which name physical keys, mapped to SDL's scancodes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// SDL_SCANCODE_UNKNOWN for a number that names no key.
SDL_Scancode ScancodeForDirectInputKey(int32_t key);

// The scancode IsKeyDown reads for a key code of platform.h: by place, but for the letters read
// by symbol (Z, Y), which follow the keyboard's layout.
SDL_Scancode ScancodeForGameKey(int32_t key);
// The DirectInput number of a scancode, 0 for a key DirectInput has no number for.
int32_t DirectInputKeyForScancode(SDL_Scancode scancode);
// Caps Lock and the Japanese and Korean input-mode keys toggle state rather than act, so they
// never end a wait for any key (the rule of any_key.h).
bool IsModeKey(SDL_Scancode scancode);

// BindKey's remap: from now on `key` reads as held while any of physical is, letters among them
// by the letter they type; an empty list leaves it never held.
void BindGameKey(int32_t key, std::vector<int32_t> physical);
// Whether key reads as held on the keyboard, through its binding when it has one.
bool GameKeyHeld(int32_t key, const Uint8* keyboard);
