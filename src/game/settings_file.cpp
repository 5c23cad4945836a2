// Writing the settings file: the commented defaults on the first start, and the language the
// player chose, changed in place so that the player's own lines and comments stay as they were.
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "game/ini_lines.h"
#include "game/safe_write.h"
#include "game/settings.h"

namespace {

// Makes every missing folder of path's own folder, as mkdir -p does.
bool MakeFolders(const std::string& path) {
  // The search starts at 1 so that the leading slash of an absolute path does not yield an empty
  // folder name. For "/a/b/settings.ini" it makes "/a" and then "/a/b"; no slash follows the file
  // name, so that is never made as a folder.
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    // EEXIST is the usual case for the upper folders. On any other error errno is left as mkdir
    // set it, for WriteDefaultSettings to put into its warning.
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
      return false;
    }
  }
  return true;
}

// Ignores case as the reading side does, so "[Game]" with "Language = ja" is found and changed
// rather than added a second time.
bool SameWord(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

bool Replace(const std::string& path, const std::string& text) {
  return ReplaceFileWhole(path.c_str(), text.data(), text.size(), "the settings") ==
         ReplaceResult::Replaced;
}

}  // namespace

// The values here must agree with the defaults in Settings: the first start plays with those and
// the next one reads this text.
std::string DefaultSettingsText() {
  return R"(; Tessarind's settings. A line starting with ; is a comment. A wrong line is reported when
; the game starts and its default is used instead. Options on the command line (tessarind
; --help) change a setting for one run only.

[game]
; The language of the texts: ja (Japanese) or en (English). L on the title screen changes it
; and writes it here.
language = ja
; on: undo and redo, the key help, hints, the stuck notice, the par marks and the replays.
; classic: the game exactly as it first was.
additions = on

[window]
; The window's size as a whole multiple of 640 x 480: 1, 2, 3 or 4.
scale = 1
; yes to start in full screen; F11 switches while playing.
fullscreen = no

[keys]
; Each action to one or more keys, apart by spaces. Letters (A to Z) name the key that types
; them; the others name a key by its place: 0 to 9, Up, Down, Left, Right, Enter, Escape,
; Space, Backspace, Tab, Insert, Delete, Home, End, PageUp, PageDown, F1 to F10, F12.
; M (mute) and F11 (full screen) are the window's own. A key may do one thing on each screen.
up = Up
down = Down
left = Left
right = Right
; Stage select: start the stage, go back, watch the fewest moves.
confirm = Enter
back = Escape
watch = W
; In play (back leaves the stage).
restart = R
undo = Z Backspace
redo = Y
hint = H

[sound]
; Volumes from 0 (silent) to 100 (full). M mutes and unmutes both.
music = 100
effects = 100
)";
}

bool WriteDefaultSettings(const std::string& path, std::vector<std::string>& warnings) {
  if (!MakeFolders(path)) {
    warnings.push_back("tessarind: " + path + ": cannot make its folder (" + std::strerror(errno) +
                       "); using the defaults");
    return false;
  }
  if (!Replace(path, DefaultSettingsText())) {
    // Gives no reason, because ReplaceFileWhole has already reported the failure on stderr.
    warnings.push_back("tessarind: " + path + ": cannot write the settings; using the defaults");
    return false;
  }
  return true;
}

bool RememberLanguage(const std::string& path, Language language) {
  // DefaultSettingsPath returns "" when it finds no place for the file, and then the choice cannot
  // be kept.
  if (path.empty()) {
    return false;
  }
  std::string text;
  {
    // Binary mode and a whole read keep every byte, line ends included, so what is written back
    // differs only in the language line.
    std::ifstream file(path, std::ios::binary);
    if (file) {
      std::stringstream whole;
      whole << file.rdbuf();
      text = whole.str();
    } else {
      std::vector<std::string> warnings;
      if (!WriteDefaultSettings(path, warnings)) {
        // The caller passes no list for warnings, so they go to stderr here.
        for (const std::string& warning : warnings) std::fprintf(stderr, "%s\n", warning.c_str());
        return false;
      }
      text = DefaultSettingsText();
    }
  }
  const std::string line = "language = " + std::string(CodeOf(language));
  int found = 0;
  for (const IniEntry& entry : ReadIniLines(text).entries) {
    if (SameWord(entry.section, "game") && SameWord(entry.name, "language")) {
      found = entry.line;
      // The first match is the one to change, since ReadSettings uses the first line of a repeated
      // setting. Lines count from 1, which leaves 0 to mean none was found.
      break;
    }
  }
  if (found == 0) {
    // Ends an unfinished last line, so that the newline opening the added text makes a blank line
    // before the header. A second [game] section does no harm, as settings are looked up by
    // section and name.
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += "\n[game]\n" + line + "\n";
  } else {
    size_t start = 0;
    // Steps over found - 1 newlines to the start of the line. In "[game]\nlanguage = ja ; x\n"
    // found is 2, start is 7 and end is 24.
    for (int n = 1; n < found; ++n) start = text.find('\n', start) + 1;
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;  // keep a file's CRLF line ends
    // A comment at the line's end stays with it.
    const size_t comment = text.substr(start, end - start).find(';');
    // In that example the semicolon is 14 characters into the line, so keptFrom is 21 and
    // "language = ja " becomes "language = en " with "; x" untouched. Without a comment everything
    // up to end is replaced, trailing spaces too.
    const size_t keptFrom = comment == std::string::npos ? end : start + comment;
    text.replace(start, keptFrom - start, comment == std::string::npos ? line : line + " ");
  }
  return Replace(path, text);
}
