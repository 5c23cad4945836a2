// Controllers read through SDL's game controller mapping, so every pad names its buttons alike.
#include "platform/window_controllers.h"

#include <vector>

#include "platform/platform.h"

namespace window_controllers {

namespace {

std::vector<SDL_GameController*> controllers;

bool Pushed(Sint16 value) { return value > kStickDeadZone || value < -kStickDeadZone; }

}  // namespace

void Open(int index) {
  if (SDL_IsGameController(index)) {
    if (SDL_GameController* controller = SDL_GameControllerOpen(index)) {
      controllers.push_back(controller);
    }
  }
}

void Close(SDL_JoystickID instance) {
  for (auto it = controllers.begin(); it != controllers.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instance) {
      SDL_GameControllerClose(*it);
      controllers.erase(it);
      return;
    }
  }
}

void CloseAll() {
  for (SDL_GameController* controller : controllers) {
    SDL_GameControllerClose(controller);
  }
  controllers.clear();
}

// The D-pad and the left stick are the arrow keys, A is Enter, B is Escape, Y is R, X is both Z
// (undo in play) and W (watch on the stage select), and the right shoulder is H (hint).
bool Holds(int32_t key) {
  for (SDL_GameController* pad : controllers) {
    const auto button = [pad](SDL_GameControllerButton b) {
      return SDL_GameControllerGetButton(pad, b) != 0;
    };
    const Sint16 stickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    const Sint16 stickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    bool held = false;
    switch (key) {
      case KeyUp:
        held = button(SDL_CONTROLLER_BUTTON_DPAD_UP) || stickY < -kStickDeadZone;
        break;
      case KeyDown:
        held = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || stickY > kStickDeadZone;
        break;
      case KeyLeft:
        held = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || stickX < -kStickDeadZone;
        break;
      case KeyRight:
        held = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || stickX > kStickDeadZone;
        break;
      case KeyEnter:
        held = button(SDL_CONTROLLER_BUTTON_A);
        break;
      case KeyEscape:
        held = button(SDL_CONTROLLER_BUTTON_B);
        break;
      case KeyR:
        held = button(SDL_CONTROLLER_BUTTON_Y);
        break;
      case KeyZ:
      case KeyW:
        held = button(SDL_CONTROLLER_BUTTON_X);
        break;
      case KeyH:
        held = button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        break;
      default:
        break;
    }
    if (held) {
      return true;
    }
  }
  return false;
}

bool AnyHeld() {
  for (SDL_GameController* controller : controllers) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
      if (SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(b)) != 0) {
        return true;
      }
    }
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
      if (Pushed(SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(a)))) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace window_controllers
