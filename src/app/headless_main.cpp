// tessarind-headless: runs the game against the headless platform in the current directory.
//   tessarind-headless [--script FILE] [--trace FILE|-] [--idle-ms N] [--fail-start] [--classic]
//   [--lang ja|en] [--scale N] [--fullscreen|--windowed] [--settings FILE] [--pack FILE]
//   [--stage CODE] [--edit [PACK [N]]] [--date YYYY-MM-DD] [--verdict-nodes N]
// It reads a settings file only when given --settings, so that a developer's own never changes a
// run; a missing one is reported, not made.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/game_main.h"
#include "platform/platform_headless.h"

namespace {

// The program's own exit statuses, beside 1 for a pack that does not load and whatever code the
// game itself ends with.
constexpr int kUsageError = 2;
constexpr int kRunaway = 3;

// Returns the status as well as printing, so that main can refuse an argument in one statement.
int Usage(const char* problem) {
  std::fprintf(stderr,
               "tessarind-headless: %s\n"
               "usage: tessarind-headless [--script FILE] [--trace FILE|-] [--idle-ms N] "
               "[--fail-start] [--classic] [--lang ja|en] [--scale N] "
               "[--fullscreen|--windowed] [--settings FILE] [--pack FILE] [--stage CODE] "
               "[--edit [PACK [N]]] [--date YYYY-MM-DD] [--verdict-nodes N]\n",
               problem);
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  HeadlessOptions options;
  // Settings are read before the loop, wherever --settings stands on the line, so that the options
  // parsed below override them.
  GameOptions gameOptions = OptionsFromSettingsFile(SettingsOptionIn(argc, argv), false);
  std::FILE* traceFile = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but stands last matches no branch below and is refused as
    // incomplete.
    const bool hasValue = i + 1 < argc;
    int used = 0;
    try {
      used = ParseGameOption(argc, argv, i, gameOptions);
    } catch (const std::invalid_argument& bad) {
      return Usage(bad.what());
    }
    // The count includes the option itself, and the loop's own ++i steps over one of them: with 2
    // used at i = 3, i becomes 4 here and 5 on the next pass.
    if (used > 0) {
      i += used - 1;
      continue;
    }
    if (arg == "--fail-start") {
      options.failStart = true;
    } else if (arg == "--verdict-nodes" && hasValue) {
      char* end = nullptr;
      const long long nodes = std::strtoll(argv[++i], &end, 10);
      // Text after the number, as in "12x", leaves end short of the terminator; an empty value
      // reads as 0 and an overflowing one as the largest long long, so the range refuses both.
      if (*end != '\0' || nodes < 1 || nodes > 100000000) {
        return Usage("--verdict-nodes takes a whole number from 1 to 100000000");
      }
      gameOptions.verdictNodes = nodes;
    } else if (arg == "--script" && hasValue) {
      std::ifstream file(argv[++i]);
      if (!file) {
        return Usage((std::string("cannot read script ") + argv[i]).c_str());
      }
      std::stringstream text;
      text << file.rdbuf();
      ScriptParse parse = ParseScript(text.str());
      if (!parse.error.empty()) {
        return Usage((std::string(argv[i]) + ": " + parse.error).c_str());
      }
      options.events = std::move(parse.events);
    } else if (arg == "--trace" && hasValue) {
      const char* target = argv[++i];
      if (std::strcmp(target, "-") == 0) {
        // traceFile stays null for stdout, so the closing code below leaves it alone.
        options.trace = stdout;
      } else {
        traceFile = std::fopen(target, "w");
        if (traceFile == nullptr) {
          return Usage((std::string("cannot write trace ") + target).c_str());
        }
        options.trace = traceFile;
      }
    } else if (arg == "--idle-ms" && hasValue) {
      char* end = nullptr;
      const long long idle = std::strtoll(argv[++i], &end, 10);
      if (*end != '\0' || idle < 0) {
        return Usage("--idle-ms takes a whole number of milliseconds");
      }
      options.idleMs = idle;
    } else {
      return Usage(("unknown or incomplete option " + arg).c_str());
    }
  }

  if (!LoadPackOption(gameOptions)) {
    return 1;
  }
  // The options are moved away here, before the game starts; from now on the trace file is reached
  // through traceFile.
  ConfigureHeadless(std::move(options));
  int32_t code = 0;
  try {
    code = RunTessarind(gameOptions);
  } catch (const HeadlessRunaway& runaway) {
    // A runaway has no exit code to trace, so this path closes the file without TraceExit.
    std::fprintf(stderr, "tessarind-headless: %s\n", runaway.what());
    if (traceFile != nullptr) {
      std::fclose(traceFile);
    }
    return kRunaway;
  }
  TraceExit(code);
  if (traceFile != nullptr) {
    std::fclose(traceFile);
  }
  // Keeps the low eight bits: -1 becomes 255, and 256 becomes 0.
  return code & 0xFF;
}
