// Debian's inih is built without the handler that is told line numbers, so the lines are handed
// to it one at a time through ini_parse_stream and counted on the way: when inih calls the
// handler, the line it stands on is the last one handed out.
//
// Why no file can make this hang, and why the time grows with the text's length alone: every
// line is handed to inih once in the whole parse, cut to inih's longest line first, and a line
// inih calls no handler for is handed to it once more, alone, to learn whether inih can read it
// (inih tells only the first line it could not read). Nothing is ever parsed again from a place
// the text gives, so no byte can send the reading back over what it has read.
#include "game/ini_lines.h"

#include <ini.h>

#include <cstring>
#include <string_view>

namespace {

struct Stream {
  std::string_view text;
  size_t pos = 0;
  int line = 0;                      // the last line handed out, counted from firstLine - 1
  std::string lineText;              // the last line handed out, as inih reads it
  IniLines* out = nullptr;           // null when inih is only asked whether the lines are readable
  std::vector<bool>* set = nullptr;  // the lines inih called the handler for
};

// A NUL byte would end the line for inih halfway and other control characters are no part of a
// setting; such a line is not handed on at all.
bool HasControlCharacter(std::string_view line) {
  for (const char c : line) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F) return true;
  }
  return false;
}

char* ReadLine(char* str, int num, void* user) {
  Stream& s = *static_cast<Stream*>(user);
  if (s.pos >= s.text.size()) return nullptr;
  const size_t end = s.text.find('\n', s.pos);
  const size_t next = end == std::string_view::npos ? s.text.size() : end + 1;
  std::string line(s.text.substr(s.pos, next - s.pos));
  s.pos = next;
  s.line += 1;
  if (HasControlCharacter(line)) {
    if (s.out != nullptr) s.out->controlCharacters.push_back(s.line);
    line.assign(1, '\n');  // not `= "\n"`: GCC's fortified -O3 build takes that copy for an overlap
  } else if (line.size() > static_cast<size_t>(num - 1)) {
    const size_t first = line.find_first_not_of(" \t");
    const bool comment = first != std::string::npos && (line[first] == ';' || line[first] == '#');
    if (s.out != nullptr && !comment) s.out->tooLong.push_back(s.line);
    line = line.substr(0, static_cast<size_t>(num - 2)) + "\n";
  }
  // inih skips a byte order mark before the first line; so does the check of its names.
  const bool bom = s.line == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0;
  s.lineText = bom ? line.substr(3) : line;
  std::memcpy(str, line.data(), line.size());
  str[line.size()] = '\0';
  return str;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Whether line sets name itself: the name first, then '=' or ':'. Otherwise inih is continuing
// the setting above with the whole line as more of its value.
bool SetsName(const std::string& line, const char* name) {
  size_t at = 0;
  while (at < line.size() && IsSpace(line[at])) ++at;
  const size_t length = std::strlen(name);
  if (line.compare(at, length, name) != 0) return false;
  at += length;
  while (at < line.size() && IsSpace(line[at])) ++at;
  return at < line.size() && (line[at] == '=' || line[at] == ':');
}

int Handle(void* user, const char* section, const char* name, const char* value) {
  Stream& s = *static_cast<Stream*>(user);
  if (s.out == nullptr) return 1;
  (*s.set)[static_cast<size_t>(s.line)] = true;
  if (SetsName(s.lineText, name)) {
    s.out->entries.push_back({s.line, section, name, value});
  } else {
    s.out->continued.push_back(s.line);
  }
  return 1;
}

// Whether inih reads the one line alone without an error. Only a line that set or continued a
// setting depends on the lines before it, and those are never asked about; the blank line handed
// first keeps inih from skipping a byte order mark on any line but the first.
bool ReadableAlone(std::string_view line, bool first) {
  // Built by appending, as "\n" + line is another copy GCC's fortified -O3 build misreads.
  std::string text(first ? 0 : 1, '\n');
  text += line;
  Stream s;
  s.text = text;
  return ini_parse_stream(ReadLine, &s, Handle, &s) == 0;
}

}  // namespace

IniLines ReadIniLines(const std::string& text) {
  IniLines out;
  std::vector<bool> set(1, false);
  for (const char c : text) {
    if (c == '\n') set.push_back(false);
  }
  set.push_back(false);
  Stream s;
  s.text = text;
  s.out = &out;
  s.set = &set;
  ini_parse_stream(ReadLine, &s, Handle, &s);

  size_t control = 0;
  int line = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t end = text.find('\n', pos);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    line += 1;
    const bool unreadable =
        control < out.controlCharacters.size() && out.controlCharacters[control] == line;
    if (unreadable) {
      ++control;
    } else if (!set[static_cast<size_t>(line)] &&
               !ReadableAlone(std::string_view(text).substr(pos, next - pos), line == 1)) {
      out.malformed.push_back(line);
    }
    pos = next;
  }
  return out;
}
