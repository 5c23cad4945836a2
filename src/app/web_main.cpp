// tessarind in a browser page: the same options as the desktop program (the page passes them from
// its query string), and where the program would end, the page is told so.
#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/game_main.h"
#include "game/settings.h"
#include "platform/platform_web.h"

namespace {

int32_t Run(int argc, char** argv) {
  // The settings file lives in the page's stored folder ($XDG_CONFIG_HOME, set by the page).
  std::string path = SettingsOptionIn(argc, argv);
  if (path.empty()) {
    path = DefaultSettingsPath();
  }
  GameOptions options = OptionsFromSettingsFile(path, true);
  for (int i = 1; i < argc; ++i) {
    int used = 0;
    try {
      used = ParseGameOption(argc, argv, i, options);
    } catch (const std::invalid_argument& bad) {
      std::fprintf(stderr, "tessarind: %s\n", bad.what());
      return 2;
    }
    if (used == 0) {
      std::fprintf(stderr, "tessarind: unknown option %s\n", argv[i]);
      return 2;
    }
    i += used - 1;
  }
  if (!LoadPackOption(options)) {
    return 1;
  }
  return RunTessarind(options) & 0xFF;
}

}  // namespace

int main(int argc, char** argv) {
  // Emscripten's file system starts with a umask of 0777, which would leave every file the game
  // saves unreadable, the next start's included; a desktop's usual one instead.
  umask(022);
  const int32_t code = Run(argc, argv);
  ReportGameEnded(code);
  return code;
}
