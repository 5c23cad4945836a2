// tessarind in a browser page: the same options as the desktop program (the page passes them from
// its query string), and where the program would end, the page is told so.
#include <sys/stat.h>

#include "app/game_main.h"
#include "platform/platform_web.h"

namespace {

int32_t Run(int argc, char** argv) {
  // The settings file lives in the page's stored folder ($XDG_CONFIG_HOME, set by the page).
  GameOptions options;
  if (const int32_t refused = ReadPlayerOptions(argc, argv, options); refused != 0) {
    return refused;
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
