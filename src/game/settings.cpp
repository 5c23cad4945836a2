// Reading the settings file. Every line is checked on its own: a wrong line costs only its own
// setting, which keeps its default, and the player is told which line and why.
#include "game/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "game/ini_lines.h"
#include "game/read_whole.h"

namespace {

// One warning per line, told in the order of the file.
class Warnings {
 public:
  explicit Warnings(std::string path) : path_(std::move(path)) {}
  // Call order matters: emplace keeps the text already stored for a line, so a second Add on the
  // same line changes nothing. The map also sorts by line number, which lets callers add problems
  // kind by kind and still have them told in file order.
  void Add(int line, const std::string& what) {
    lines_.emplace(line, "tessarind: " + path_ + ":" + std::to_string(line) + ": " + what);
  }
  // A damaged file can hold a wrong line for every line it has: after the first few, as
  // compilers do, a count of the rest.
  void MoveTo(std::vector<std::string>& out) {
    // With 25 wrong lines, the loop stops as told reaches 20 and the closing line counts 5 more.
    // Moving the texts out leaves the map's entries in place, so size() still gives the full count
    // afterwards.
    size_t told = 0;
    for (auto& [line, text] : lines_) {
      if (told++ == kMostWarningsTold) break;
      out.push_back(std::move(text));
    }
    if (lines_.size() > kMostWarningsTold) {
      out.push_back("tessarind: " + path_ + ": " +
                    std::to_string(lines_.size() - kMostWarningsTold) +
                    " more wrong lines not shown");
    }
  }
  static constexpr size_t kMostWarningsTold = 20;

 private:
  std::string path_;
  std::map<int, std::string> lines_;  // the first problem of a line is the one told
};

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char can hold for bytes above 127, such as those of UTF-8 text.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The number must fill the whole text: "2x" and "3.5" parse but stop before the end, "" and "+2"
// do not parse, and a number too large for 32 bits comes back as an error. All of them give
// nullopt, as does a value outside low to high, both of which are allowed themselves.
std::optional<int32_t> WholeNumber(const std::string& text, int32_t low, int32_t high) {
  int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < low || number > high) {
    return std::nullopt;
  }
  return number;
}

std::optional<bool> YesOrNo(const std::string& text) {
  const std::string word = Lower(text);
  if (word == "yes") return true;
  if (word == "no") return false;
  return std::nullopt;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The keys of a binding: names apart by spaces or commas. Empty with why when one is wrong.
std::vector<int32_t> KeysOf(const std::string& value, std::string& why) {
  std::vector<int32_t> keys;
  std::string name;
  // Ends the name gathered so far. An empty name is skipped, so the comma and the space in "Z,
  // Backspace" count as one gap. Once why is set, later names are dropped, which keeps the first
  // problem as the one reported. A key named twice is kept once.
  const auto take = [&]() {
    if (name.empty() || !why.empty()) {
      name.clear();
      return;
    }
    const std::string reserved = ReservedKeyReason(name);
    const std::optional<int32_t> key = KeyNamed(name);
    if (!reserved.empty()) {
      why = reserved + ", not free";
    } else if (!key) {
      why = "unknown key " + Quoted(name);
    } else if (std::find(keys.begin(), keys.end(), *key) == keys.end()) {
      keys.push_back(*key);
    }
    name.clear();
  };
  for (const char c : value) {
    if (c == ' ' || c == '\t' || c == ',') {
      take();
    } else {
      name += c;
    }
  }
  // The last name has no separator after it, so it is taken here.
  take();
  if (keys.empty() && why.empty()) {
    why = "no key given";
  }
  // One wrong name refuses the whole binding, so an action never ends up with only some of the
  // keys its line asked for.
  if (!why.empty()) {
    keys.clear();
  }
  return keys;
}

// Gathers the result over one reading of the file: Apply takes the entries one by one, then
// RefuseClashes looks at all the bindings together. The settings begin at their defaults, so
// refusing a line means leaving its field alone.
struct Reader {
  Settings settings;
  Warnings warnings;
  std::map<std::string, int> lineOf;            // "section.name": where it was set
  std::array<int, kActionCount> bindingLine{};  // 0: the default

  void Apply(const IniEntry& entry) {
    const std::string section = Lower(entry.section);
    const std::string name = Lower(entry.name);
    const std::string& value = entry.value;
    const std::string where = section + "." + name;
    if (const auto seen = lineOf.find(where); seen != lineOf.end()) {
      warnings.Add(entry.line, Quoted(entry.name) + " is set already on line " +
                                   std::to_string(seen->second) + "; using that line's");
      return;
    }
    // Recorded before the value is looked at, so the first line for a setting holds its place even
    // when its value is refused, and a later repeat is only reported.
    lineOf[where] = entry.line;
    // Only reports. The fallback is text for the player and assigns nothing, so it has to name the
    // default that Settings really holds.
    const auto bad = [&](const std::string& what, const std::string& fallback) {
      warnings.Add(entry.line, what + "; using " + fallback);
    };
    if (where == "game.language") {
      if (const std::optional<Language> language = LanguageOfCode(value)) {
        settings.language = language;
      } else {
        bad("unknown language " + Quoted(value) + " (ja or en)", "ja");
      }
    } else if (where == "game.additions") {
      const std::string word = Lower(value);
      if (word == "on" || word == "classic") {
        settings.classic = word == "classic";
      } else {
        bad("additions must be on or classic, not " + Quoted(value), "on");
      }
    } else if (where == "window.scale") {
      if (const auto scale = WholeNumber(value, 1, kLargestScale)) {
        settings.scale = *scale;
      } else {
        bad("scale must be a whole number from 1 to 4, not " + Quoted(value), "1");
      }
    } else if (where == "window.fullscreen") {
      if (const auto full = YesOrNo(value)) {
        settings.fullscreen = *full;
      } else {
        bad("fullscreen must be yes or no, not " + Quoted(value), "no");
      }
    } else if (where == "sound.music" || where == "sound.effects") {
      // The two volumes share this branch: name picks the field here and also words the warning
      // below.
      int32_t& volume = name == "music" ? settings.musicVolume : settings.effectsVolume;
      if (const auto level = WholeNumber(value, 0, kFullVolume)) {
        volume = *level;
      } else {
        bad(name + " volume must be a whole number from 0 to 100, not " + Quoted(value), "100");
      }
    } else if (section == "keys" && ActionNamed(name)) {
      const Action action = *ActionNamed(name);
      const size_t index = static_cast<size_t>(action);
      std::string why;
      std::vector<int32_t> keys = KeysOf(value, why);
      if (!why.empty()) {
        // The binding is assigned only further down, and a repeated line never gets this far, so
        // settings.keys[index] still holds the default that the warning names.
        bad(why + " for " + name, "its default " + KeyListText(settings.keys[index]));
        return;
      }
      settings.keys[index] = std::move(keys);
      bindingLine[index] = entry.line;
    } else {
      warnings.Add(entry.line, "unknown setting " + Quoted(entry.name) + " in [" + entry.section +
                                   "]; the line is ignored");
    }
  }

  // A key that would do two things on one screen: the binding that came later in the file goes
  // back to its default (a default never clashes with another), until none clash.
  void RefuseClashes() {
    // Runs after every entry is applied, because a key taken from one action may have been freed
    // by a later line. Putting a default back can cause a new clash with another changed binding,
    // hence the loop. Each pass returns one binding to its default, so it ends.
    while (const std::optional<KeyClash> clash = FindClash(settings.keys)) {
      const size_t first = static_cast<size_t>(clash->first);
      const size_t second = static_cast<size_t>(clash->second);
      const size_t refused = bindingLine[first] > bindingLine[second] ? first : second;
      const Action other = refused == first ? clash->second : clash->first;
      const Action action = static_cast<Action>(refused);
      settings.keys[refused] = DefaultKeyBindings()[refused];
      warnings.Add(bindingLine[refused], "key " + KeyName(clash->key) + " is bound to " +
                                             std::string(ActionName(other)) + " already, on the " +
                                             clash->screen + " screen; using the default for " +
                                             std::string(ActionName(action)) + ": " +
                                             KeyListText(settings.keys[refused]));
      // Cleared only after the warning has used the line number. From here on the binding counts
      // as a default and wins later comparisons.
      bindingLine[refused] = 0;
    }
  }
};

}  // namespace

// An XDG_CONFIG_HOME of "/cfg" gives "/cfg/tessarind/settings.ini". An empty or relative one is
// passed over for HOME, which only has to be non-empty.
std::string DefaultSettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') {
    return std::string(config) + "/tessarind/settings.ini";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.config/tessarind/settings.ini";
  }
  return "";
}

Settings ReadSettings(const std::string& path, bool create, std::vector<std::string>& warnings) {
  std::string text;
  if (!ReadWholeFile(path, kLargestSettingsFile, text)) {
    // Copied at once, since the calls below can change errno before the message is built.
    const int error = errno;
    if (error == ENOENT && create) {
      WriteDefaultSettings(path, warnings);
    } else {
      warnings.push_back("tessarind: " + path + ": cannot read the settings (" +
                         std::strerror(error) + "); using the defaults");
    }
    // Reached whether or not the defaults file could be written: a first start plays with the
    // built-in defaults and does not read the new file back.
    return Settings{};
  }
  const IniLines lines = ReadIniLines(text);
  Reader reader{Settings{}, Warnings(path), {}, {}};
  // These four loops run before the entries are applied, and the first warning for a line is the
  // one kept. A line that is too long and also holds a bad value is therefore reported for its
  // length.
  for (const int line : lines.tooLong) {
    reader.warnings.Add(line, "longer than " + std::to_string(kIniLongestLine) +
                                  " characters; only its start is read");
  }
  for (const int line : lines.continued) {
    reader.warnings.Add(line,
                        "a line that starts with a space continues the setting above it; "
                        "ignored (remove the space)");
  }
  for (const int line : lines.controlCharacters) {
    reader.warnings.Add(line, "holds a NUL byte or another control character; ignored");
  }
  for (const int line : lines.malformed) {
    reader.warnings.Add(line, "not a setting (name = value), a [section] or a comment; ignored");
  }
  for (const IniEntry& entry : lines.entries) {
    reader.Apply(entry);
  }
  reader.RefuseClashes();
  reader.warnings.MoveTo(warnings);
  return reader.settings;
}
