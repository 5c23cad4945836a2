// Reading an INI text with inih and knowing the line of every setting in it, so that a message
// about a setting can name its line.
#pragma once

#include <string>
#include <vector>

struct IniEntry {
  int line;
  std::string section;
  std::string name;
  std::string value;
};

struct IniLines {
  std::vector<IniEntry> entries;  // in the order of the text
  // Lines that are neither a setting, a [section], a comment nor blank.
  std::vector<int> malformed;
  // Lines that start with a space after a setting: INI continues the setting above on them.
  std::vector<int> continued;
  // Lines longer than inih reads whole, but for comments; only their start is read.
  std::vector<int> tooLong;
  // Lines with a NUL byte or another control character (a tab and a line end are none): not
  // read at all.
  std::vector<int> controlCharacters;
};

// The longest line inih reads whole: Debian builds it with INI_MAX_LINE 200, which holds the line
// end and the final zero too.
constexpr int kIniLongestLine = 198;

IniLines ReadIniLines(const std::string& text);
