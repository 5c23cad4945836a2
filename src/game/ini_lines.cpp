// Debian's inih is built without the handler that is told line numbers, so the lines are handed
// to it one at a time through ini_parse_stream and counted on the way: when inih calls the
// handler, the line it stands on is the last one handed out. inih tells only the first line it
// could not read; to find the others, the parse is run again from just after each such line,
// with the section it stands in handed over first.
#include "game/ini_lines.h"

#include <ini.h>

#include <cstring>
#include <utility>

namespace {

struct Stream {
  const std::string* text = nullptr;
  size_t pos = 0;
  int line = 0;             // the last line handed out
  std::string lead;         // a "[section]" line handed out before the text, counted as none
  std::string lineText;     // the last line handed out
  IniLines* out = nullptr;  // null when only the malformed lines are sought
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The section a header line opens, as inih reads it: '[' first, the name up to the next ']'.
bool HeaderOf(const std::string& line, std::string& section) {
  size_t start = 0;
  while (start < line.size() && IsSpace(line[start])) ++start;
  if (start >= line.size() || line[start] != '[') return false;
  const size_t close = line.find(']', start + 1);
  if (close == std::string::npos) return false;
  section = line.substr(start + 1, close - start - 1);
  return true;
}

char* ReadLine(char* str, int num, void* user) {
  Stream& s = *static_cast<Stream*>(user);
  std::string line;
  if (!s.lead.empty()) {
    line = std::move(s.lead);
    s.lead.clear();
    if (line.size() > static_cast<size_t>(num - 1)) {
      line = line.substr(0, static_cast<size_t>(num - 3)) + "]\n";  // a section name too long
    }
  } else {
    if (s.pos >= s.text->size()) return nullptr;
    const size_t end = s.text->find('\n', s.pos);
    const size_t next = end == std::string::npos ? s.text->size() : end + 1;
    line = s.text->substr(s.pos, next - s.pos);
    s.pos = next;
    s.line += 1;
    if (line.size() > static_cast<size_t>(num - 1)) {
      const size_t first = line.find_first_not_of(" \t");
      const bool comment = first != std::string::npos && (line[first] == ';' || line[first] == '#');
      if (s.out != nullptr && !comment) s.out->tooLong.push_back(s.line);
      line = line.substr(0, static_cast<size_t>(num - 2)) + "\n";
    }
    // inih skips a byte order mark before the first line; so does the check of its names.
    const bool bom = s.line == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0;
    s.lineText = bom ? line.substr(3) : line;
  }
  std::memcpy(str, line.data(), line.size());
  str[line.size()] = '\0';
  return str;
}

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
  if (SetsName(s.lineText, name)) {
    s.out->entries.push_back({s.line, section, name, value});
  } else {
    s.out->continued.push_back(s.line);
  }
  return 1;
}

// The first line from firstLine on that inih cannot read, 0 for none; section is the one in
// force before firstLine.
int FirstMalformedFrom(const std::string& text, size_t pos, int firstLine,
                       const std::string& section) {
  Stream s;
  s.text = &text;
  s.pos = pos;
  s.line = firstLine - 1;
  s.lead = "[" + section + "]\n";
  const int bad = ini_parse_stream(ReadLine, &s, Handle, &s);
  return bad > 0 ? bad - 1 + firstLine - 1 : 0;  // inih counted the lead line too
}

}  // namespace

IniLines ReadIniLines(const std::string& text) {
  IniLines out;
  Stream s;
  s.text = &text;
  s.out = &out;
  int bad = ini_parse_stream(ReadLine, &s, Handle, &s);
  // Where each line starts in the text, and the section in force before it, for the reruns.
  std::vector<size_t> starts = {0};
  std::vector<std::string> sectionBefore = {""};
  std::string section;
  for (size_t pos = 0; pos < text.size();) {
    const size_t end = text.find('\n', pos);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    std::string opened;
    if (HeaderOf(text.substr(pos, next - pos), opened)) section = opened;
    starts.push_back(next);
    sectionBefore.push_back(section);
    pos = next;
  }
  while (bad > 0 && static_cast<size_t>(bad) < starts.size()) {
    out.malformed.push_back(bad);
    const size_t line = static_cast<size_t>(bad);
    bad = FirstMalformedFrom(text, starts[line], bad + 1, sectionBefore[line]);
  }
  return out;
}
