// tessarind: the game in its window.
//   tessarind [--classic] [--lang ja|en] [--scale N] [--fullscreen|--windowed] [--settings FILE]
//   [--pack FILE | --stage CODE] [--edit [PACK [N]]] [--date YYYY-MM-DD]
#include <cstdio>
#include <cstring>

#include "app/game_main.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf(
          "usage: tessarind [--classic] [--lang ja|en] [--scale N] [--fullscreen|--windowed]\n"
          "                 [--settings FILE] [--pack FILE | --stage CODE] [--edit [PACK [N]]]\n"
          "                 [--date YYYY-MM-DD]\n"
          "  --classic        the game exactly as it first was: no undo, redo, key help, stuck\n"
          "                   notice, hints, par marks or replays\n"
          "  --lang CODE      the language of the game's texts: ja (Japanese, the default) or en\n"
          "  --scale N        the window N times 640 x 480, N from 1 to 4\n"
          "  --fullscreen     start in full screen; --windowed starts in a window\n"
          "  --settings FILE  read the settings from FILE instead of\n"
          "                   $XDG_CONFIG_HOME/tessarind/settings.ini\n"
          "                   (~/.config/tessarind/settings.ini when XDG_CONFIG_HOME is unset)\n"
          "  --pack FILE      play a stage pack (docs/stage-format.md) instead of the built-in\n"
          "                   stages\n"
          "  --stage CODE     play the one stage of a share code (docs/stage-format.md)\n"
          "  --edit [PACK [N]] start in the stage editor, on stage N (1) of PACK, a new pack\n"
          "                   when PACK is not there yet, or your own pack without PACK\n"
          "  --date DATE      the daily stage of DATE (YYYY-MM-DD) instead of today's\n"
          "Each option changes the settings file's choice for this run only.\n");
      return 0;
    }
  }
  // The file first, made with its commented defaults on the first start; the command line over it.
  GameOptions options;
  if (const int32_t refused = ReadPlayerOptions(argc, argv, options); refused != 0) {
    return refused;
  }
  return RunTessarind(options) & 0xFF;
}
