// M mutes and unmutes music and sound effects in the window, on every screen and during every
// wait, as F11 switches full screen: the platform handles it, and it never counts as the key that
// ends a wait. A short notice in the picture's corner says which way it went.
#pragma once

#include <SDL.h>

namespace window_mute {

// The key that types M on the keyboard's layout.
bool IsMuteKey(SDL_Scancode scancode);
// Flips between muted and the player's volumes; with no sound device only the notice shows.
void Toggle(bool audioOpen, double nowMs);
// The player's volumes, 0 to 100 each; set at once unless muted, and what unmuting comes back to.
void SetVolumes(bool audioOpen, int music, int effects);
// The notice, over the picture shown at picture, while it is due; scaled as the picture is.
void DrawNotice(SDL_Renderer* renderer, const SDL_Rect& picture, double nowMs);
// Frees the notice's texture; before the renderer goes.
void Release();

}  // namespace window_mute
