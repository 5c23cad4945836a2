// tessarind-generate's options. A wrong one is told in one line; nothing is generated then.
#include "command_line.h"

#include <cerrno>
#include <cstdlib>

// The ranges and defaults in this text are written out by hand. A change to a limit such as
// kMaxPackStages, or to a default, needs the same change here.
void PrintUsage(std::FILE* to) {
  std::fputs(
      "usage: tessarind-generate --seed S [--count N] [--band B] [--pairs P] [--colours C]\n"
      "                          [--size WxH] [--out FILE]\n"
      "       tessarind-generate --daily YYYY-MM-DD [--out FILE]\n"
      "       tessarind-generate --calibrate [--solutions FILE] [--pack FILE]\n"
      "\n"
      "Makes stages that can be cleared, with a known solution, as a stage pack\n"
      "(docs/stage-format.md) on stdout or in FILE, its solutions in FILE's .solutions.txt\n"
      "beside it. The same seed and choices make the same stages everywhere.\n"
      "\n"
      "  --seed S          a whole number 0 .. 2^64-1\n"
      "  --count N         stages, 1 to 20 (default 1), each from its own seed derived from S\n"
      "  --band B          difficulty 1 Gentle, 2 Easy, 3 Medium, 4 Hard, 5 Fiendish (default 3)\n"
      "  --pairs P         pairs of blocks (default: the band's)\n"
      "  --colours C       colours of blocks, 1 to 7, at most P (default: the band's)\n"
      "  --size WxH        the room, 4x4 to 18x13 (default: the band's)\n"
      "  --solve-nodes N   the solver's budget per try, positions (default 20000)\n"
      "  --tries N         rooms tried per stage before giving up (default 3000)\n"
      "  --daily DATE      the daily stage of DATE: its seed, band by the weekday\n"
      "  --out FILE        write the pack into FILE (replaced whole) instead of stdout\n"
      "  --calibrate       rate the built-in stages (their stored solutions) and a pack's,\n"
      "                    and compare the rating and the move count with their order\n"
      "  --quiet           no progress lines on stderr\n"
      "  --help            this text\n",
      to);
}

namespace {

// The whole text must be the number: "12x" leaves end at the x and is refused. An empty text needs
// its own test because end then points at its terminator, and errno is cleared first because
// strtoll sets it on overflow but never resets it. value is overwritten even when the result is
// false.
bool ReadWhole(const std::string& text, long long low, long long high, long long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && errno == 0 && value >= low && value <= high;
}

// Digits alone are let through because strtoull takes a minus sign and wraps: "-1" would become
// 2^64-1. Twenty digits is the length of the largest seed; a larger number of that length, such as
// 99999999999999999999, is caught by errno.
bool ReadSeed(const std::string& text, uint64_t& seed) {
  if (text.empty() || text.size() > 20) {
    return false;
  }
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  char* end = nullptr;
  errno = 0;
  seed = std::strtoull(text.c_str(), &end, 10);
  return *end == '\0' && errno == 0;
}

// Splits at the first x, so "8x6" gives 8 and 6, while "8x6x2" leaves "6x2" for the height and is
// refused. The limit of 99 concerns the form only; whether a room may have that size is not
// decided here. Width and height are set together or not at all.
bool ReadSize(const std::string& text, int32_t& width, int32_t& height) {
  const size_t x = text.find('x');
  long long w = 0;
  long long h = 0;
  if (x == std::string::npos || !ReadWhole(text.substr(0, x), 1, 99, w) ||
      !ReadWhole(text.substr(x + 1), 1, 99, h)) {
    return false;
  }
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  return true;
}

}  // namespace

// A filled why means failure, and the command returned with it is only partly read. Some paths,
// --help among them, never write to why, so the caller must pass it in empty.
GenerateCommand ReadCommandLine(const std::vector<std::string>& args, std::string& why) {
  GenerateCommand command;
  // These remember that an option was given, which the values can't tell: --band 3 leaves the same
  // band as the default.
  bool seedGiven = false;
  bool dailyGiven = false;
  bool choicesGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    long long value = 0;
    if (arg == "--help") {
      // Ends the reading at once, so a wrong option after --help is not reported, though one
      // before it is.
      command.action = GenerateAction::Help;
      return command;
    }
    if (arg == "--quiet") {
      command.progress = false;
      continue;
    }
    if (arg == "--calibrate") {
      // Reading goes on, since --solutions, --pack and --solve-nodes may still follow.
      command.action = GenerateAction::Calibrate;
      continue;
    }
    if (arg.rfind("--", 0) != 0) {
      why = "unexpected argument \"" + arg + "\" (see --help)";
      return command;
    }
    // From here on every option takes a value, and the next argument is taken as it stands, even
    // one that begins with dashes: "--seed --quiet" is reported as a bad seed. An unknown option
    // in last place is told that it needs a value.
    if (i + 1 >= args.size()) {
      why = arg + " needs a value (see --help)";
      return command;
    }
    const std::string& next = args[++i];
    const std::string bad = "bad " + arg + " \"" + next + "\": ";
    if (arg == "--seed") {
      if (!ReadSeed(next, command.choices.seed)) {
        why = bad + "not a whole number from 0 to 18446744073709551615";
        return command;
      }
      seedGiven = true;
    } else if (arg == "--count") {
      if (!ReadWhole(next, 1, kMaxPackStages, value)) {
        why = bad + "a pack holds 1 to 20 stages";
        return command;
      }
      command.count = static_cast<int32_t>(value);
    } else if (arg == "--band") {
      if (!ReadWhole(next, 1, generator::kBandCount, value)) {
        why = bad + "the bands are 1 to 5";
        return command;
      }
      command.choices.band = static_cast<int32_t>(value);
      choicesGiven = true;
    } else if (arg == "--pairs" || arg == "--colours") {
      if (!ReadWhole(next, 1, 99, value)) {
        why = bad + "not a whole number from 1";
        return command;
      }
      (arg == "--pairs" ? command.choices.pairs : command.choices.colours) =
          static_cast<int32_t>(value);
      choicesGiven = true;
    } else if (arg == "--size") {
      if (!ReadSize(next, command.choices.width, command.choices.height)) {
        why = bad + "not of the form WxH, such as 8x6";
        return command;
      }
      choicesGiven = true;
    } else if (arg == "--solve-nodes" || arg == "--tries") {
      if (!ReadWhole(next, 1, 1000000000, value)) {
        why = bad + "not a whole number from 1";
        return command;
      }
      // The upper limit of 1000000000 fits in 32 bits, so the cast loses nothing.
      if (arg == "--tries") {
        command.choices.maxTries = static_cast<int32_t>(value);
      } else {
        // One option sets both budgets, because --calibrate may come before or after it and the
        // action isn't settled until the loop ends.
        command.choices.solveNodes = value;
        command.calibrateNodes = value;
      }
    } else if (arg == "--daily") {
      why = generator::ReadDate(next, command.date);
      if (!why.empty()) {
        return command;
      }
      dailyGiven = true;
    } else if (arg == "--out") {
      command.outPath = next;
    } else if (arg == "--solutions") {
      command.solutionsPath = next;
    } else if (arg == "--pack") {
      command.packPath = next;
    } else {
      why = "unknown option " + arg + " (see --help)";
      return command;
    }
  }
  // Calibration makes no stages, so it returns before the seed is asked for.
  if (command.action == GenerateAction::Calibrate) {
    return command;
  }
  if (dailyGiven) {
    // The count is judged by its value, so --count 1 together with --daily passes.
    if (seedGiven || choicesGiven || command.count != 1) {
      why = "--daily takes no --seed, --count, --band, --pairs, --colours or --size: its own";
      return command;
    }
    command.action = GenerateAction::Daily;
    // Replaces the choices as a whole, so they follow from the date alone.
    command.choices = generator::DailyChoices(command.date);
    return command;
  }
  if (!seedGiven) {
    why = "no --seed (or --daily, or --calibrate) given (see --help)";
    return command;
  }
  // Checked only after the last option, because limits can hang together, such as colours being at
  // most the pairs, and the options may come in any order.
  why = generator::CheckChoices(command.choices);
  return command;
}
