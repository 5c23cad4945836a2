// Game controllers in the window: a controller plays like the keyboard, and any of its buttons or
// a stick pushed past its dead zone ends a wait for any key. Controllers come and go as they are
// plugged in and out; the game runs the same without any.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace window_controllers {

// Beyond this a stick counts as pushed, away from the drift of one left alone.
constexpr Sint16 kStickDeadZone = 16000;

// `index` is SDL's device index of a device-added event.
void Open(int index);
// `instance` is the joystick instance id of a device-removed event.
void Close(SDL_JoystickID instance);
void CloseAll();
// Whether a controller holds what plays as the game's key `key` (platform.h's Key values).
bool Holds(int32_t key);
// Whether any button is down or any stick or trigger pushed on any controller.
bool AnyHeld();

}  // namespace window_controllers
