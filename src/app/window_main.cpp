// tessarind: the game in its window.
//   tessarind [--classic]
#include <cstdio>
#include <cstring>

#include "app/game_main.h"

int main(int argc, char** argv) {
  GameOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf(
          "usage: tessarind [--classic]\n"
          "  --classic  the game exactly as it first was: no undo, redo, key help, stuck notice "
          "or par marks\n");
      return 0;
    }
    if (!ParseGameOption(argv[i], options)) {
      std::fprintf(stderr, "tessarind: unknown option %s (try --help)\n", argv[i]);
      return 2;
    }
  }
  return RunTessarind(options) & 0xFF;
}
