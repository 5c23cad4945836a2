// Scripts are written by hand and by tools; a mistake in one is reported with its line number
// rather than silently changing what the run does.
#include "platform/headless_script.h"

#include <sstream>
#include <string_view>
#include <utility>

#include "platform/platform.h"
#include "platform/utf8.h"

namespace {

struct NamedInput {
  const char* name;
  int32_t input;
};

// Names are matched exactly, case included. The number is the key's, not the character's: "2"
// gives 3 and "3" gives 4.
const NamedInput kInputs[] = {
    {"Escape", 1},
    {"R", 19},
    {"Enter", 28},
    {"Up", 200},
    {"Down", 208},
    {"Left", 203},
    {"Right", 205},
    {"Space", 57},
    {"A", 30},
    {"CapsLock", 58},
    {"KeypadEnter", 156},
    {"KeypadUp", 72},
    {"KeypadDown", 80},
    {"KeypadLeft", 75},
    {"KeypadRight", 77},
    {"Mouse", kMouseInput},
    {"Pad", kPadInput},
    {"MouseLeft", kMouseLeftInput},
    {"MouseRight", kMouseRightInput},
    {"Z", 44},
    {"Y", 21},
    {"Backspace", 14},
    {"H", 35},
    {"W", 17},
    {"Shift", 42},
    {"RightShift", 54},
    {"M", 50},
    {"L", 38},
    {"Tab", 15},
    // The editor's: the pack symbols' letters, "." and the digits under "@" and "#", its
    // commands and the key list.
    {"E", 18},
    {"T", 20},
    {"B", 48},
    {"G", 34},
    {"P", 25},
    {"U", 22},
    {"K", 37},
    {"Period", 52},
    {"2", 3},
    {"3", 4},
    {"F1", 59},
    {"Control", 29},
    {"S", 31},
    {"N", 49},
    {"C", 46},
    {"V", 47},
};

// A line with a time alone arrives here as an empty name, which matches nothing and so is reported
// as an unknown event.
std::optional<ScriptAction> ActionNamed(const std::string& name) {
  const std::pair<const char*, ScriptAction> actions[] = {
      {"press", ScriptAction::Press},         {"release", ScriptAction::Release},
      {"close", ScriptAction::Close},         {"blur", ScriptAction::Blur},
      {"focus", ScriptAction::Focus},         {"shot", ScriptAction::Shot},
      {"pointer", ScriptAction::Pointer},     {"type", ScriptAction::Type},
      {"clipboard", ScriptAction::Clipboard},
  };
  for (const auto& [actionName, action] : actions) {
    if (name == actionName) {
      return action;
    }
  }
  return std::nullopt;
}

// A whole number, digits alone, below limit; or nothing.
std::optional<int32_t> CoordinateIn(const std::string& word, int32_t limit) {
  // Four digits at most keep std::stoi from overflowing, and digits alone keep it from throwing or
  // taking a sign. "0639" passes as 639, "12345" does not.
  if (word.empty() || word.size() > 4 ||
      word.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int32_t value = std::stoi(word);
  return value < limit ? std::optional<int32_t>(value) : std::nullopt;
}

// The rest of "pointer X Y" or "pointer none" into event; false when it is neither.
bool ReadPointerPlace(std::istringstream& words, ScriptEvent& event) {
  // Words missing from the line stay empty, and CoordinateIn refuses an empty word, so "pointer 5"
  // fails without a check of its own.
  std::string first;
  std::string second;
  std::string extra;
  words >> first >> second >> extra;
  // An empty second word means there is no third either. The event keeps its x and y of -1, which
  // stand for leaving the picture.
  if (first == "none" && second.empty()) {
    return true;
  }
  const std::optional<int32_t> x = CoordinateIn(first, kPictureWidth);
  const std::optional<int32_t> y = CoordinateIn(second, kPictureHeight);
  if (!x || !y || !extra.empty()) {
    return false;
  }
  event.x = *x;
  event.y = *y;
  return true;
}

// Whether text is UTF-8 throughout, as every platform hands texts over; U+FFFD itself is.
bool IsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const size_t from = at;
    // kNotUtf8 alone does not settle it, as a properly written U+FFFD gives the same value; the
    // bytes just read tell the two apart.
    if (NextCodepoint(text, at) == kNotUtf8 && text.substr(from, at - from) != "\xEF\xBF\xBD") {
      return false;
    }
  }
  return true;
}

// The rest of the line after the event's name and one space: the text of "type" and "clipboard",
// spaces and all, without the carriage return of a script written on Windows.
std::string RestOfLine(const std::string& line, std::istringstream& words) {
  // tellg gives -1 once the stream has reached the end of the line, that is, when nothing follows
  // the event's name.
  const std::streamoff at = words.tellg();
  if (at < 0 || static_cast<size_t>(at) >= line.size()) {
    return "";
  }
  // Skips exactly one separator: in "100 type  hi" the name ends at 8, so the text starts at 9 and
  // is " hi", its second space kept.
  std::string rest = line.substr(static_cast<size_t>(at) + 1);
  if (!rest.empty() && rest.back() == '\r') {
    rest.pop_back();
  }
  return rest;
}

}  // namespace

std::optional<int32_t> InputNamed(const std::string& name) {
  for (const NamedInput& named : kInputs) {
    if (name == named.name) {
      return named.input;
    }
  }
  return std::nullopt;
}

// Stops at the first mistake. A text with no events in it is sound and gives an empty list.
ScriptParse ParseScript(const std::string& text) {
  ScriptParse parse;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  // Drops the events read so far, so a caller never gets part of a faulty script. lineNumber is
  // captured by reference and names the line being read at the time of the call.
  auto fail = [&](const std::string& reason) {
    parse.events.clear();
    parse.error = "line " + std::to_string(lineNumber) + ": " + reason;
    return parse;
  };
  while (std::getline(lines, line)) {
    ++lineNumber;
    std::istringstream words(line);
    std::string first;
    // Reading a word skips leading white space, so an indented '#' also starts a comment, and a
    // line holding only a carriage return counts as blank.
    if (!(words >> first) || first[0] == '#') {
      continue;
    }
    ScriptEvent event{};
    size_t used = 0;
    // std::stoll throws for a word that is no number or is too large. used then stays 0, which
    // never equals the length of a word that was read, so the check below refuses it.
    try {
      event.ms = std::stoll(first, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // The whole word must be the number: "12ms" uses 2 of its 4 characters and is refused.
    if (used != first.size() || event.ms < 0) {
      return fail("expected a time in milliseconds, got \"" + first + "\"");
    }
    // Equal times are allowed and keep their order in the script. Comparing with the last event is
    // enough, since those before it passed the same check.
    if (!parse.events.empty() && event.ms < parse.events.back().ms) {
      return fail("events must come in time order");
    }
    std::string actionName;
    words >> actionName;
    const std::optional<ScriptAction> action = ActionNamed(actionName);
    if (!action) {
      return fail("unknown event \"" + actionName + "\"");
    }
    event.action = *action;
    // Pointer, Type and Clipboard read the rest of the line in their own way and must leave the
    // loop body before the count of arguments below.
    if (event.action == ScriptAction::Pointer) {
      if (!ReadPointerPlace(words, event)) {
        return fail("\"pointer\" takes X Y in the " + std::to_string(kPictureWidth) + " x " +
                    std::to_string(kPictureHeight) + " picture, from 0 0, or none");
      }
      parse.events.push_back(std::move(event));
      continue;
    }
    if (event.action == ScriptAction::Type || event.action == ScriptAction::Clipboard) {
      // Nothing may be read from words between the event's name and this call, as the text is
      // found from the stream's position.
      event.text = RestOfLine(line, words);
      if (event.text.empty()) {
        return fail("\"" + actionName + "\" takes a text after one space");
      }
      if (!IsUtf8(event.text)) {
        return fail("\"" + actionName + "\" takes UTF-8 text");
      }
      parse.events.push_back(std::move(event));
      continue;
    }
    std::string argument;
    std::string extra;
    words >> argument >> extra;
    const bool takesArgument = event.action == ScriptAction::Press ||
                               event.action == ScriptAction::Release ||
                               event.action == ScriptAction::Shot;
    // The equality holds in both wrong cases: an argument needed but missing, or given but not
    // taken. A second argument is refused for every event that gets here.
    if (takesArgument == argument.empty() || !extra.empty()) {
      return fail(takesArgument ? "\"" + actionName + "\" takes one argument"
                                : "\"" + actionName + "\" takes no argument");
    }
    if (event.action == ScriptAction::Shot) {
      // The file name is a single word, so it cannot contain spaces.
      event.file = argument;
    } else if (takesArgument) {
      const std::optional<int32_t> input = InputNamed(argument);
      if (!input) {
        return fail("unknown key \"" + argument + "\"");
      }
      event.input = *input;
    }
    parse.events.push_back(std::move(event));
  }
  return parse;
}
