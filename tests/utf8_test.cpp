// Reading the game's UTF-8 texts one code point at a time, as the page's text drawing and the
// glyph atlas tool do: every length of sequence, and bytes that are no UTF-8 read as one mark
// without reading past the text.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> codes;
  for (size_t at = 0; at < text.size();) {
    const size_t before = at;
    codes.push_back(NextCodepoint(text, at));
    EXPECT_GT(at, before) << "every read moves on";
    EXPECT_LE(at, text.size()) << "no read goes past the text";
  }
  return codes;
}

TEST(Utf8, ReadsEachLengthOfSequenceAndMarksWhatIsNone) {
  struct Case {
    const char* name;
    std::string_view text;
    std::vector<char32_t> codes;
  };
  const Case cases[] = {
      {"ASCII", "Z:", {U'Z', U':'}},
      {"two bytes", "\xC3\xA9", {U'é'}},
      {"three bytes", "歩", {U'歩'}},
      {"four bytes", "\xF0\x9F\x8E\xB5", {U'\U0001F3B5'}},
      {"the game's mixed line", "H:ヒント", {U'H', U':', U'ヒ', U'ン', U'ト'}},
      {"a stray continuation byte", "\x80Z", {kNotUtf8, U'Z'}},
      {"a lead byte no sequence has", "\xFFZ", {kNotUtf8, U'Z'}},
      {"a sequence broken by another", "\xE6\xADZ", {kNotUtf8, U'Z'}},
      {"a sequence cut short by the end", "Z\xE6\xAD", {U'Z', kNotUtf8}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.text), c.codes) << c.name;
  }
}

}  // namespace
