// The browser build reads the settings file with web/ini's reader instead of Debian's libinih:
// both must hand the same sections, names and values to the handler and report the same first bad
// line. The web reader is compiled here under another name (web_ini_parse_stream), beside inih.
#include <gtest/gtest.h>
#include <ini.h>

#include <cstring>
#include <string>
#include <vector>

extern "C" int web_ini_parse_stream(ini_reader reader, void* stream, ini_handler handler,
                                    void* user);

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

}  // namespace
