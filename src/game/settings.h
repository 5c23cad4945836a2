// The player's settings file: ~/.config/tessarind/settings.ini (or under $XDG_CONFIG_HOME), an
// INI file the game writes with commented defaults on its first start. A line the game cannot
// use is reported and its default taken; the game always starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/key_bindings.h"
#include "game/language.h"

struct Settings {
  std::optional<Language> language;  // none: the game's own, Japanese
  bool classic = false;              // additions = classic
  int32_t scale = 1;                 // the window is scale times 640 x 480, 1 to 4
  bool fullscreen = false;
  KeyBindings keys = DefaultKeyBindings();
  int32_t musicVolume = 100;  // 0 (silent) to 100 (full)
  int32_t effectsVolume = 100;
};

constexpr int32_t kLargestScale = 4;
constexpr int32_t kFullVolume = 100;
// The defaults file is under 2 KB; a file of a mebibyte is no settings file but a mistake.
constexpr size_t kLargestSettingsFile = size_t{1} << 20;

// $XDG_CONFIG_HOME/tessarind/settings.ini, or ~/.config/tessarind/settings.ini when that is unset
// or not absolute; "" when neither variable says where.
std::string DefaultSettingsPath();

// The settings in the file at path. Each problem adds one warning to warnings, a whole line
// "tessarind: <path>:<line>: <what is wrong>; using <the default>"; a file that cannot be read
// adds one and leaves every default. A missing file is created with the commented defaults when
// create is set (its folder too), and otherwise reported. After twenty wrong lines, one more
// warning counts the rest.
//
// No file can make this hang: at most kLargestSettingsFile bytes are read (a FIFO or a device
// ends in a refusal), and the reading of the lines goes over them once (see ini_lines.cpp).
Settings ReadSettings(const std::string& path, bool create, std::vector<std::string>& warnings);

// The file the game writes on its first start: every setting at its default, each explained.
std::string DefaultSettingsText();

// Writes DefaultSettingsText to path, making its folders; false (and a warning) when it cannot.
bool WriteDefaultSettings(const std::string& path, std::vector<std::string>& warnings);

// Sets the file's language line to language, leaving every other line and comment as it is; the
// line is added when there is none and the file written first when it is missing. The language
// the player chooses with L is kept so. False (with a message on stderr) when it cannot be saved.
bool RememberLanguage(const std::string& path, Language language);
