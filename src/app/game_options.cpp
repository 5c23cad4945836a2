// The options every program of the game takes, and the settings file under them: the file says
// what the player wants each time, the command line what they want this once.
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/game_main.h"
#include "game/settings.h"
#include "generator/daily.h"

namespace {

// "--name VALUE" or "--name=VALUE" at argv[i]: how many arguments it takes (0 when argv[i] is not
// that option), with its value in value.
int ValueOption(int argc, char** argv, int i, std::string_view name, std::string_view needs,
                std::string& value) {
  const std::string_view argument = argv[i];
  if (argument == name) {
    // The next argument is taken as it stands, even one that starts with a dash; only its absence
    // throws.
    if (i + 1 >= argc) {
      throw std::invalid_argument(std::string(name) + " needs " + std::string(needs));
    }
    value = argv[i + 1];
    return 2;
  }
  // The size test keeps the index below in range. With the name --pack, --pack=a gives "a",
  // --packs is no match, and --pack= gives an empty value, which the caller has to judge.
  if (argument.size() > name.size() && argument.substr(0, name.size()) == name &&
      argument[name.size()] == '=') {
    value = argument.substr(name.size() + 1);
    return 1;
  }
  return 0;
}

}  // namespace

// Tries the options in turn: a 0 from ValueOption is false in its if, so control falls to the next
// one. A value given again replaces the earlier one, and a throw leaves in place what earlier
// arguments set.
int ParseGameOption(int argc, char** argv, int i, GameOptions& options) {
  const std::string_view argument = argv[i];
  if (argument == "--classic") {
    options.classic = true;
    return 1;
  }
  if (argument == "--fullscreen" || argument == "--windowed") {
    // --windowed lets one run undo a fullscreen setting from the settings file.
    options.fullscreen = argument == "--fullscreen";
    return 1;
  }
  std::string value;
  if (const int used = ValueOption(argc, argv, i, "--lang", "a language: ja or en", value)) {
    const std::optional<Language> language = LanguageOfCode(value);
    if (!language) {
      throw std::invalid_argument("unknown language \"" + value + "\" for --lang: ja or en");
    }
    options.language = *language;
    return used;
  }
  if (const int used = ValueOption(argc, argv, i, "--scale", "a whole number from 1 to 4", value)) {
    // With the length held to one character the digit gives the number directly: '3' - '0' is 3,
    // while "03" and "" fail on length.
    if (value.size() != 1 || value[0] < '1' || value[0] > '0' + kLargestScale) {
      throw std::invalid_argument("--scale takes a whole number from 1 to 4, not \"" + value +
                                  "\"");
    }
    options.windowScale = value[0] - '0';
    return used;
  }
  if (const int used = ValueOption(argc, argv, i, "--settings", "a file", value)) {
    if (value.empty()) {
      throw std::invalid_argument("--settings needs a file");
    }
    options.settingsPath = value;
    return used;
  }
  if (const int used = ValueOption(argc, argv, i, "--pack", "a stage pack's file", value)) {
    if (value.empty()) {
      throw std::invalid_argument("--pack needs a stage pack's file");
    }
    options.packPath = value;
    return used;
  }
  if (argument == "--edit") {
    options.edit.on = true;
    // Grows with each part taken: --edit my.pack 3 returns 3, --edit my.pack returns 2, and --edit
    // --classic returns 1, the dash marking the next option. A number is looked for only after a
    // pack.
    int used = 1;
    if (i + used < argc && argv[i + used][0] != '-') {
      options.edit.packPath = argv[i + used];
      used += 1;
      const std::string_view number = i + used < argc ? argv[i + used] : "";
      if (!number.empty() && number[0] != '-') {
        // The order matters: at most two characters, all digits, is settled before std::stoi runs,
        // so it can neither overflow nor throw a reason of its own.
        if (number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(std::string(number)) < 1 || std::stoi(std::string(number)) > kMaxPackStages) {
          throw std::invalid_argument("--edit takes a stage from 1 to 20 after the pack, not \"" +
                                      std::string(number) + "\"");
        }
        options.edit.stage = std::stoi(std::string(number));
        used += 1;
      }
    }
    return used;
  }
  if (const int used = ValueOption(argc, argv, i, "--date", "a date: YYYY-MM-DD", value)) {
    generator::Date date;
    const std::string why = generator::ReadDate(value, date);
    if (!why.empty()) {
      throw std::invalid_argument(std::string("--date: ").append(why));
    }
    // The parsed date serves only as a check; the text itself is kept.
    options.dailyDate = value;
    return used;
  }
  if (const int used = ValueOption(argc, argv, i, "--stage", "a stage's share code", value)) {
    if (value.empty()) {
      throw std::invalid_argument("--stage needs a stage's share code");
    }
    options.stageCode = value;
    return used;
  }
  return 0;
}

// A separate pass ahead of ParseGameOption, because the file must be read before the command line
// can go over it. Other arguments are skipped, and the last --settings wins.
std::string SettingsOptionIn(int argc, char** argv) {
  std::string path;
  for (int i = 1; i < argc; ++i) {
    std::string value;
    try {
      if (const int used = ValueOption(argc, argv, i, "--settings", "a file", value)) {
        path = value;
        i += used - 1;
      }
    } catch (const std::invalid_argument&) {
      // told by ParseGameOption, in its turn
    }
  }
  return path;
}

GameOptions OptionsFromSettingsFile(const std::string& path, bool create) {
  GameOptions options;
  // No path means plain defaults, with settingsPath left empty and no file made.
  if (path.empty()) {
    return options;
  }
  std::vector<std::string> warnings;
  const Settings settings = ReadSettings(path, create, warnings);
  for (const std::string& warning : warnings) {
    std::fprintf(stderr, "%s\n", warning.c_str());
  }
  options.settingsPath = path;
  options.classic = settings.classic;
  if (settings.language) {
    options.language = *settings.language;
  }
  options.windowScale = settings.scale;
  options.fullscreen = settings.fullscreen;
  options.keys = settings.keys;
  options.musicVolume = settings.musicVolume;
  options.effectsVolume = settings.effectsVolume;
  return options;
}

int32_t ReadPlayerOptions(int argc, char** argv, GameOptions& options) {
  std::string path = SettingsOptionIn(argc, argv);
  if (path.empty()) {
    path = DefaultSettingsPath();
  }
  // Replaces the whole of options, so it must come before the loop, and whatever the caller had
  // set is lost.
  options = OptionsFromSettingsFile(path, true);
  for (int i = 1; i < argc; ++i) {
    int used = 0;
    try {
      used = ParseGameOption(argc, argv, i, options);
    } catch (const std::invalid_argument& bad) {
      std::fprintf(stderr, "tessarind: %s\n", bad.what());
      return 2;
    }
    if (used == 0) {
      std::fprintf(stderr, "tessarind: unknown option %s (try --help)\n", argv[i]);
      return 2;
    }
    // The loop's ++i steps over one argument, so an option that used 2 adds only 1 here.
    i += used - 1;
  }
  // Left until every argument is in, because LoadPackOption weighs options that may come in any
  // order, such as --stage against --pack or --edit against --classic.
  return LoadPackOption(options) ? 0 : 1;
}
