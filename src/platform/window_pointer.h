// The mouse in the window as ReadPointer tells it: over which pixel of the letterboxed picture,
// and which buttons are held. A finger on a touch screen arrives as the mouse's left button, as
// SDL makes it by default.
#pragma once

#include <SDL.h>

#include "platform/platform.h"

// Reads SDL's mouse state as it stands after the last events were taken; a button in
// pressedSinceRead (SDL_BUTTON masks) reads as held even if it was let go again since.
PointerState WindowPointer(SDL_Window* window, SDL_Renderer* renderer, Uint32 pressedSinceRead);
