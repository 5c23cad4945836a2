#include "platform/window_pointer.h"

#include "platform/letterbox.h"

PointerState WindowPointer(SDL_Window* window, SDL_Renderer* renderer, Uint32 pressedSinceRead) {
  PointerState pointer;
  // Over another window the mouse is none of the game's. While a button is held SDL keeps the
  // focus on the window the drag began in, so its release is seen even outside it.
  if (window == nullptr || SDL_GetMouseFocus() != window) {
    return pointer;
  }
  int x = 0;
  int y = 0;
  const Uint32 buttons = SDL_GetMouseState(&x, &y) | pressedSinceRead;
  pointer.left = (buttons & SDL_BUTTON_LMASK) != 0;
  pointer.right = (buttons & SDL_BUTTON_RMASK) != 0;
  // The mouse is in the window's coordinates, the picture is placed in the renderer's pixels;
  // the two differ on a HiDPI display.
  int windowW = 0;
  int windowH = 0;
  SDL_GetWindowSize(window, &windowW, &windowH);
  int outputW = windowW;
  int outputH = windowH;
  SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
  if (const auto point = PicturePointInWindow(x, y, windowW, windowH, outputW, outputH)) {
    pointer.over = true;
    pointer.x = point->x;
    pointer.y = point->y;
  }
  return pointer;
}
