// The browser build reads the settings file with web/ini's reader instead of Debian's libinih:
// both must hand the same sections, names and values to the handler and report the same first bad
// line. The web reader is compiled here under another name (web_ini_parse_stream), beside inih,
// and so is the game's line reading over it (WebReadIniLines beside ReadIniLines).
#include <gtest/gtest.h>
#include <ini.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "game/ini_lines.h"

extern "C" int web_ini_parse_stream(ini_reader reader, void* stream, ini_handler handler,
                                    void* user);

IniLines WebReadIniLines(const std::string& text);

namespace {

struct Source {
  std::string text;
  size_t pos = 0;
};

char* ReadLine(char* str, int num, void* stream) {
  Source& s = *static_cast<Source*>(stream);
  if (s.pos >= s.text.size() || num < 2) {
    return nullptr;
  }
  size_t n = 0;
  while (s.pos < s.text.size() && n + 1 < static_cast<size_t>(num)) {
    const char c = s.text[s.pos++];
    str[n++] = c;
    if (c == '\n') {
      break;
    }
  }
  str[n] = '\0';
  return str;
}

struct Calls {
  std::vector<std::string> seen;
  std::string refuse;  // a name the handler refuses, as the game's handler refuses bad values
};

int Record(void* user, const char* section, const char* name, const char* value) {
  Calls& calls = *static_cast<Calls*>(user);
  calls.seen.push_back(std::string(section) + "|" + name + "|" + value);
  return calls.refuse == name ? 0 : 1;
}

void ExpectSameReading(const std::string& text, const std::string& refuse = "") {
  Source a{text};
  Source b{text};
  Calls inih{{}, refuse};
  Calls web{{}, refuse};
  const int inihResult = ini_parse_stream(ReadLine, &a, Record, &inih);
  const int webResult = web_ini_parse_stream(ReadLine, &b, Record, &web);
  EXPECT_EQ(webResult, inihResult) << text;
  EXPECT_EQ(web.seen, inih.seen) << text;
}

TEST(WebIni, ReadsTheSettingsFileAsInihDoes) {
  ExpectSameReading(
      "; a comment\n# another\n[game]\nlanguage = en ; inline\nadditions=on\n\n"
      "[window]\nscale : 2\n  continued value\nfullscreen = off;not a comment\n");
  // inih keeps a continued line whole, a " ;" in it too.
  ExpectSameReading("[keys]\nback = Escape\n    back = Q ; quieter\n  more ;; still\n");
}

TEST(WebIni, ReportsTheSameFirstBadLine) {
  ExpectSameReading("[game]\nlanguage = en\nno value here\n[broken\nscale = 9\n");
  ExpectSameReading("[keys]\nundo = U\nredo = Y\nhint = H\n", "redo");
}

TEST(WebIni, SkipsAByteOrderMarkAndSpaces) {
  ExpectSameReading("\xEF\xBB\xBF[game]\r\n  language   =   ja   \r\n\tmusic=50\r\n");
  ExpectSameReading("[a]\nname =\n= value\n[ spaced ]\nx = 1 ;; y\n");
}

TEST(WebIni, CutsLinesAsLongAsInihDoes) {
  ExpectSameReading("[game]\nlanguage = " + std::string(300, 'e') + "\nscale = 2\n");
}

void ExpectSameLines(const std::string& text) {
  const IniLines desktop = ReadIniLines(text);
  const IniLines page = WebReadIniLines(text);
  ASSERT_EQ(page.entries.size(), desktop.entries.size()) << testing::PrintToString(text);
  for (size_t i = 0; i < desktop.entries.size(); ++i) {
    const IniEntry& a = desktop.entries[i];
    const IniEntry& b = page.entries[i];
    EXPECT_EQ(std::tie(b.line, b.section, b.name, b.value),
              std::tie(a.line, a.section, a.name, a.value));
  }
  EXPECT_EQ(page.malformed, desktop.malformed);
  EXPECT_EQ(page.continued, desktop.continued);
  EXPECT_EQ(page.tooLong, desktop.tooLong);
  EXPECT_EQ(page.controlCharacters, desktop.controlCharacters);
}

// Files a crash or a bad disk left damaged read alike on the page: the lines with a NUL byte or
// another control character are passed over by both, and the rest read as ever.
TEST(WebIni, DamagedFilesReadAlikeLineByLine) {
  using namespace std::string_literals;
  for (const std::string& text :
       {"[\0]"s, "[\0]\n"s, "[window]\n[\0]\nscale = 3\n"s, "[win\0dow]\nscale = 2\n"s,
        "[keys]\nundo = U\x01\n  more\n\x7f\n[game\nlanguage = en\n"s}) {
    ExpectSameLines(text);
  }
  const IniLines lines = WebReadIniLines("[window]\n[\0]\nscale = 3\n"s);
  EXPECT_EQ(lines.controlCharacters, std::vector<int>{2});
  ASSERT_EQ(lines.entries.size(), 1u);
  EXPECT_EQ(lines.entries[0].section, "window");
}

// Files made of the format's own words mixed with random bytes, NUL among them; a fixed seed.
TEST(WebIni, RandomDamagedFilesReadAlike) {
  const char* const words[] = {
      "[",    "]",      "=",     ":", ";",    "#",    "\n", "\r\n",         " ",       "\t",
      "game", "window", "scale", "2", "keys", "undo", "U",  "\xEF\xBB\xBF", "language"};
  std::mt19937 random(29);
  for (int file = 0; file < 300; ++file) {
    std::string text;
    const int pieces = static_cast<int>(random() % 60);
    for (int i = 0; i < pieces; ++i) {
      if (random() % 4 == 0) {
        text += static_cast<char>(random() % 256);
      } else {
        text += words[random() % std::size(words)];
      }
    }
    ExpectSameLines(text);
  }
}

}  // namespace
