#include "platform/window_text.h"

#include "platform/platform.h"
#include "platform/typed_text.h"

namespace window_text {
namespace {

TypedText typed;

}  // namespace

void TurnOffAtStart() { SDL_StopTextInput(); }

void Start() {
  SDL_StartTextInput();
  typed.Start();
}

void Stop() {
  SDL_StopTextInput();
  typed.Stop();
}

// A long composition from an input method arrives as several events; each adds its part.
void Typed(const char* text) { typed.Add(text); }

std::string TakeTyped() { return typed.Take(); }

int32_t Copy(const char* text) {
  return text != nullptr && SDL_SetClipboardText(text) == 0 ? 0 : -1;
}

// SDL hands over the whole clipboard, however large, as one string; the game takes only its first
// kTextReadLimit bytes, cut between characters, which is more than any text it reads from there.
int32_t ReadClipboard(std::string* out) {
  if (out == nullptr) {
    return -1;
  }
  out->clear();
  if (SDL_HasClipboardText() != SDL_TRUE) {
    return -1;
  }
  char* text = SDL_GetClipboardText();  // empty, never null, when it fails
  if (text != nullptr) {
    *out = WholeCharactersWithin(text, kTextReadLimit);
    SDL_free(text);
  }
  return out->empty() ? -1 : 0;
}

}  // namespace window_text
