// What the window and the headless runner keep of typed text between two reads, and the cut every
// text read is held to (kTextReadLimit, platform.h). The page keeps its own in platform_web.js.
#pragma once

#include <string>
#include <string_view>

// The beginning of text that fits in limit bytes and ends between two characters, as NextCodepoint
// reads them (utf8.h), so that any bytes are cut safely.
std::string_view WholeCharactersWithin(std::string_view text, size_t limit);

class TypedText {
 public:
  // Entry on; nothing typed while it was off is kept.
  void Start();
  // Entry off; what was typed and not read is dropped.
  void Stop();
  bool On() const { return on_; }
  // Text just typed: kept while entry is on, as far as the read limit has room for it.
  void Add(std::string_view typed);
  // What was typed since the last read, and empty from now on.
  std::string Take();

 private:
  bool on_ = false;
  std::string unread_;
};
