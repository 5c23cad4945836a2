#include "platform/typed_text.h"

#include <utility>

#include "platform/platform.h"
#include "platform/utf8.h"

std::string_view WholeCharactersWithin(std::string_view text, size_t limit) {
  size_t fits = 0;
  size_t at = 0;
  while (at < text.size()) {
    NextCodepoint(text, at);
    if (at > limit) {
      break;
    }
    fits = at;
  }
  return text.substr(0, fits);
}

void TypedText::Start() { on_ = true; }

void TypedText::Stop() {
  on_ = false;
  unread_.clear();
}

// A game reads once a pass, so only a stalled one meets the limit; the rest is dropped rather than
// kept without end.
void TypedText::Add(std::string_view typed) {
  if (on_) {
    unread_ += WholeCharactersWithin(typed, kTextReadLimit - unread_.size());
  }
}

std::string TypedText::Take() { return std::exchange(unread_, std::string()); }
