// Typed text and the clipboard in the window, through SDL's text input and clipboard: what
// StartTextEntry, ReadTypedText and the clipboard operations of platform.h do there.
#pragma once

#include <SDL.h>

#include <string>

namespace window_text {

// SDL starts with text input on, which lets an input method take keys before the game sees them;
// the window turns it off as it opens, until the game asks for typed text.
void TurnOffAtStart();
void Start();
void Stop();
// An SDL_TEXTINPUT event's text, from the window's events.
void Typed(const char* text);
std::string TakeTyped();
int32_t Copy(const char* text);
int32_t ReadClipboard(std::string* out);

}  // namespace window_text
