// tessarind-solve's options, read whole before the tool does anything with them.
#include "command_line.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <thread>

#include "board/cell.h"
#include "board/stage_pack.h"

// Turns the argument list into one SolverCommand, or into nothing when the arguments do not make
// sense together. ReadCommandLine sets the default worker count, lets ReadArguments walk the list
// once, and then settles what depends on several options at once: where stages come from, which
// stage is meant, and how the time and node budgets combine. Leaving those checks to the end is
// what lets options come in any order. The usage text states defaults and ranges in words, so it
// has to change together with the code that reads them.
void PrintUsage(std::FILE* to) {
  std::fputs(
      "usage: tessarind-solve [OPTION...] [STAGE...]      solve stages 1..20 (all without STAGE)\n"
      "       tessarind-solve --pack FILE [OPTION...] [STAGE...]\n"
      "                                                   check a stage pack: each stage solved,\n"
      "                                                   proven unsolvable, or unknown\n"
      "       tessarind-solve --stage CODE [OPTION...]    solve the stage of a share code\n"
      "       tessarind-solve [--pack FILE] --verify MOVES STAGE\n"
      "       tessarind-solve --stage CODE --verify MOVES\n"
      "                                                   replay a move string on a stage\n"
      "       tessarind-solve [--pack FILE] [--budget-s N] [--budget-nodes N] --polish MOVES "
      "STAGE\n"
      "                                                   print a solution shortened\n"
      "       tessarind-solve [--pack FILE] [--budget-s N] [--budget-nodes N] --prove MOVES STAGE\n"
      "                                                   the whole budget for the proof that\n"
      "                                                   no way is shorter than MOVES, its bound\n"
      "                                                   told on stderr as it rises\n"
      "       tessarind-solve [--pack FILE] --code STAGE  print a stage's share code\n"
      "Options may come in any order, before or after --verify, --polish, --prove and --code.\n"
      "\n"
      "Stages:\n"
      "  --pack FILE          a stage pack's stages (docs/stage-format.md) instead of the\n"
      "                       built-in ones\n"
      "  --stage CODE         the one stage a share code holds (docs/stage-format.md), stage 1;\n"
      "                       --verify, --polish and --prove need no STAGE with it\n"
      "Budget, per stage:\n"
      "  --budget-s N         seconds (default 30)\n"
      "  --budget-nodes N     positions expanded; without --budget-s the time is unlimited, so\n"
      "                       that with --workers 1 a run does the same on every machine\n"
      "                       (--polish: changes tried, and positions the stretches expand)\n"
      "  --budget-mb N        memory for the searches' tables (default 8000)\n"
      "  --workers N          searches for a first solution side by side (default: every core)\n"
      "  --slice-nodes N      the restarts' unit of positions (slices N x 1 1 2 1 1 2 4 ...)\n"
      "What to do after a first solution:\n"
      "  --no-improve         no second pass and no polish\n"
      "  --stretch-pushes N   with --polish: stretches of up to N pushes searched again\n"
      "                       (default 12)\n"
      "  --stretch-nodes N    with --polish: positions one stretch's search expands at most\n"
      "                       (default 20000)\n"
      "  --stretch-radius N   with --polish: blocks within N cells of a stretch's pushes may\n"
      "                       move in its search too (default 2)\n"
      "  --no-prove           no search for the fewest moves\n"
      "  --price-sets N       with --prove: bounds by the prices of N moves LPs, solved at\n"
      "                       the start and at N-1 positions evenly along MOVES; 0 for none\n"
      "                       (default 1; a build without the LP solver has none)\n"

      "How to search (see README.md):\n"
      "  --no-pairs-first     skip the search by pairs alone\n"
      "  --tight-weight N     add N per block left per direction it can never be pushed in\n"
      "  --region-keys        the search by pairs and pushes keys positions by the figure's "
      "region\n"
      "  --line-guide         guide every run by lines, not only every fourth\n"
      "  --locked-below N     with N blocks or fewer, drop positions with a locked region\n"
      "  --forbid-pair X1,Y1,X2,Y2\n"
      "                       a hint: blocks on those cells never pair (repeatable); with hints\n"
      "                       the solver only finds, it proves nothing but a locked start\n"
      "  --opening MOVES      search on from the position after these moves\n"
      "Output:\n"
      "  --quiet              no progress lines on stderr\n"
      "  --bench              one table line per stage\n"
      "  --help               this text\n",
      to);
}

namespace {

// True only if the whole text is a decimal number: "12" passes, "12x" and "" do not. Signs are
// accepted, so "-3" passes and each caller checks its own range. A number too large for long long
// is clamped by strtoll and still returns true. The value is overwritten even on failure.
bool ParseNumber(const std::string& text, long long* value) {
  char* end = nullptr;
  *value = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && end != nullptr && *end == '\0';
}

// The reading itself; `secondsGiven` tells whether --budget-s came, since a node budget alone
// leaves the time unlimited.
bool ReadArguments(const std::vector<std::string>& args, SolverCommand& command,
                   bool& secondsGiven) {
  solver::SolveOptions& options = command.options;
  solver::ShortenOptions& shorten = command.shorten;
  // --verify, --polish and --code each name the one stage the run is about.
  bool stageActionGiven = false;
  // Each branch that takes a value moves i past it, so a value is never read again as an option or
  // a stage number. An option whose value is absent or out of range fails its own condition, falls
  // through the chain and is refused at the end: "--workers 0" stops the reading there.
  for (size_t i = 0; i < args.size(); ++i) {
    long long value = 0;
    const std::string& arg = args[i];
    // Ends the reading at once, so arguments after --help are not looked at, while a bad one
    // before it has already been refused.
    if (arg == "--help") {
      command.action = SolverAction::Help;
      return true;
    } else if (arg == "--verify" || arg == "--polish" || arg == "--prove") {
      if (stageActionGiven || i + 1 >= args.size()) {
        return false;
      }
      stageActionGiven = true;
      command.action = arg == "--verify"   ? SolverAction::Verify
                       : arg == "--polish" ? SolverAction::Polish
                                           : SolverAction::Prove;
      // Taken as it stands, whatever it looks like; the moves are not checked here.
      command.moves = args[++i];
      // The stage may be left out after a share code's moves; ReadCommandLine checks that.
      if (i + 1 < args.size() && ParseNumber(args[i + 1], &value)) {
        // A number here is always meant as the stage, so 0 is refused instead of being stored.
        // That keeps stage 0 free to mean that none was named, which ReadCommandLine relies on.
        if (value < 1 || value > INT32_MAX) {
          return false;
        }
        command.stage = static_cast<int32_t>(value);
        ++i;
      }
    } else if (arg == "--code") {
      // Unlike the three actions above, --code cannot do without its stage number.
      if (stageActionGiven || i + 1 >= args.size() || !ParseNumber(args[i + 1], &value) ||
          value < 1 || value > INT32_MAX) {
        return false;
      }
      stageActionGiven = true;
      command.action = SolverAction::ShareCode;
      command.stage = static_cast<int32_t>(value);
      ++i;
    } else if (arg == "--pack" && i + 1 < args.size()) {
      command.packPath = args[++i];
    } else if (arg == "--stage" && i + 1 < args.size()) {
      command.shareCode = args[++i];
    } else if ((arg == "--stretch-pushes" || arg == "--stretch-nodes" ||
                arg == "--stretch-radius") &&
               i + 1 < args.size() && ParseNumber(args[i + 1], &value) && value >= 0 &&
               value < (1ll << 40)) {
      if (arg == "--stretch-radius") {
        // The minimum is taken in long long before the cast, so a huge value ends at the cap
        // instead of wrapping. For --stretch-pushes, 4294967297 becomes 1000, where a bare cast to
        // 32 bits would give 1.
        shorten.looseRadius = static_cast<int32_t>(std::min<long long>(value, kBoardColumns));
      } else if (arg == "--stretch-pushes") {
        shorten.longestStretch = static_cast<int32_t>(std::min<long long>(value, 1000));
      } else {
        shorten.stretchNodes = value;
      }
      ++i;
    } else if (arg == "--price-sets" && i + 1 < args.size() && ParseNumber(args[i + 1], &value) &&
               value >= 0 && value <= 64) {
      command.priceSets = static_cast<int32_t>(value);
      ++i;
    } else if ((arg == "--tight-weight" || arg == "--locked-below") && i + 1 < args.size() &&
               ParseNumber(args[i + 1], &value) && value >= 0 && value < 100000) {
      if (arg == "--tight-weight") {
        options.tightWeight = static_cast<int32_t>(value);
      } else {
        options.lockedBelow = static_cast<int32_t>(value);
      }
      ++i;
    } else if (arg == "--opening" && i + 1 < args.size()) {
      command.opening = args[++i];
    } else if (arg == "--forbid-pair" && i + 1 < args.size()) {
      int a[4] = {};
      if (std::sscanf(args[i + 1].c_str(), "%d,%d,%d,%d", &a[0], &a[1], &a[2], &a[3]) != 4) {
        return false;
      }
      // Pairs lie flat in one list, four numbers each in the order X1, Y1, X2, Y2, so repeating
      // the option twice leaves eight entries.
      options.forbiddenPairs.insert(options.forbiddenPairs.end(), a, a + 4);
      ++i;
    } else if (arg == "--region-keys") {
      options.regionKeys = true;
    } else if (arg == "--line-guide") {
      options.lineGuide = true;
    } else if (arg == "--no-pairs-first") {
      options.pairsAloneFirst = false;
    } else if (arg == "--slice-nodes" && i + 1 < args.size() && ParseNumber(args[i + 1], &value) &&
               value >= 1) {
      options.sliceNodes = value;
      ++i;
    } else if (arg == "--workers" && i + 1 < args.size() && ParseNumber(args[i + 1], &value) &&
               value >= 1 && value <= 64) {
      // Replaces the every-core default that ReadCommandLine set before the reading began.
      options.workers = static_cast<int32_t>(value);
      ++i;
    } else if ((arg == "--budget-s" || arg == "--budget-mb") && i + 1 < args.size() &&
               ParseNumber(args[i + 1], &value) && value > 0) {
      if (arg == "--budget-s") {
        options.budgetSeconds = static_cast<double>(value);
        // Noted apart from the value, because an explicit "--budget-s 30" must be told from the
        // default of 30 when a node budget is given too.
        secondsGiven = true;
      } else {
        options.budgetMb = value;
      }
      ++i;
    } else if (arg == "--budget-nodes" && i + 1 < args.size() && ParseNumber(args[i + 1], &value) &&
               value > 0) {
      options.budgetNodes = value;
      ++i;
    } else if (arg == "--no-prove") {
      options.prove = false;
      // Kept beside the option so that ReadCommandLine can refuse --no-prove together with
      // --prove, whichever came first.
      command.noProofGiven = true;

    } else if (arg == "--no-improve") {
      options.improve = false;
    } else if (arg == "--quiet") {
      command.progress = false;
    } else if (arg == "--bench") {
      command.bench = true;
      // No option turns progress back on, so --bench silences it wherever it stands.
      command.progress = false;
    } else if (ParseNumber(arg, &value) && value >= 1 && value <= kMaxPackStages) {
      command.stages.push_back(static_cast<int32_t>(value));
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<SolverCommand> ReadCommandLine(const std::vector<std::string>& args) {
  // Starts from the defaults, which the arguments then overwrite.
  SolverCommand command;
  // Every core: the restarts of the search for a first solution are independent.
  command.options.workers = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  bool secondsGiven = false;
  try {
    if (!ReadArguments(args, command, secondsGiven)) {
      return std::nullopt;
    }
  } catch (const std::exception&) {
    // An exception from the standard library during the reading counts as a refused command line
    // and does not leave this function.
    return std::nullopt;
  }
  // One source of stages; a stage to verify or polish is named unless a share code's is meant.
  if (!command.packPath.empty() && command.shareCode) {
    return std::nullopt;
  }
  // --code is not in this list because it has already insisted on a stage.
  if ((command.action == SolverAction::Verify || command.action == SolverAction::Polish ||
       command.action == SolverAction::Prove) &&
      command.stage == 0) {
    if (!command.shareCode) {
      return std::nullopt;
    }
    // A share code holds a single stage, which counts as stage 1.
    command.stage = 1;
  }
  solver::SolveOptions& options = command.options;
  if (command.action == SolverAction::Prove) {
    // Asking for a proof and forbidding it contradict each other, so the command is refused
    // instead of one option winning.
    if (command.noProofGiven) {
      return std::nullopt;
    }
    // The moves to be proved are already at hand, so the budget is not spent on improving a
    // solution.
    options.improve = false;
  }
  // The polish has a budget of its own: the seconds when given (or when nothing else is), and
  // the node budget as changes tried.
  command.shorten.budgetSeconds =
      secondsGiven || options.budgetNodes == 0 ? options.budgetSeconds : 0.0;
  command.shorten.budgetNodes = options.budgetNodes;
  // The same rule for the solver's own clock: a node budget alone removes the default time limit,
  // so the result does not hang on the machine's speed.
  if (options.budgetNodes > 0 && !secondsGiven) {
    options.budgetSeconds = 0.0;
  }
  return command;
}
