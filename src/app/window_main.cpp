// tessarind: the game in its window.
//   tessarind [--classic] [--lang ja|en]
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "app/game_main.h"

int main(int argc, char** argv) {
  GameOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf(
          "usage: tessarind [--classic] [--lang ja|en] [--pack FILE]\n"
          "  --classic    the game exactly as it first was: no undo, redo, key help, stuck "
          "notice,\n"
          "               hints, par marks or replays\n"
          "  --lang CODE  the language of the game's texts: ja (Japanese, the default) or en\n"
          "  --pack FILE  play a stage pack (docs/stage-format.md) instead of the built-in "
          "stages\n");
      return 0;
    }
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
    i += used - 1;
  }
  if (!LoadPackOption(options)) {
    return 1;
  }
  return RunTessarind(options) & 0xFF;
}
