// The game's texts are UTF-8; the page's text drawing and the glyph atlas tool read them one code
// point at a time, the same way.
#pragma once

#include <cstddef>
#include <string_view>

// What a malformed or cut-short sequence reads as.
constexpr char32_t kNotUtf8 = 0xFFFD;

// Decodes the sequence at text[at] and moves at past what it read, one byte at least.
inline char32_t NextCodepoint(std::string_view text, size_t& at) {
  const auto byte = [text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at++);
  int extra = lead < 0x80         ? 0
              : (lead >> 5) == 6  ? 1
              : (lead >> 4) == 14 ? 2
              : (lead >> 3) == 30 ? 3
                                  : -1;
  if (extra < 0) {
    return kNotUtf8;
  }
  char32_t code = extra == 0 ? lead : (lead & (0x3F >> extra));
  for (; extra > 0; --extra) {
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80) {
      return kNotUtf8;
    }
    code = (code << 6) | (byte(at++) & 0x3F);
  }
  return code;
}
