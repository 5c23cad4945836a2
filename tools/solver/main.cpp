// tessarind-solve: the fewest moves for the built-in stages or a stage pack's, and a checker for
// move strings.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/stage_layouts.h"
#include "solver/board_text.h"
#include "solver/replay.h"
#include "solver/reroute.h"
#include "solver/solver.h"
#include "stage_source.h"

namespace {

// Every option, with what it does; --help prints it to stdout, a wrong argument to stderr.
void PrintUsage(std::FILE* to) {
  std::fputs(
      "usage: tessarind-solve [OPTION...] [STAGE...]      solve stages 1..20 (all without STAGE)\n"
      "       tessarind-solve --pack FILE [OPTION...] [STAGE...]\n"
      "                                                   check a stage pack: each stage solved,\n"
      "                                                   proven unsolvable, or unknown\n"
      "       tessarind-solve [--pack FILE] --verify MOVES STAGE\n"
      "                                                   replay a move string on a stage\n"
      "       tessarind-solve [--budget-s N] [--budget-nodes N] --polish MOVES STAGE\n"
      "                                                   print a solution shortened\n"
      "\n"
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
      "  --stretch-pushes N   before --polish: stretches of up to N pushes searched again\n"
      "                       (default 12)\n"
      "  --stretch-nodes N    before --polish: positions one stretch's search expands at most\n"
      "                       (default 20000)\n"
      "  --stretch-radius N   before --polish: blocks within N cells of a stretch's pushes may\n"
      "                       move in its search too (default 2)\n"
      "  --no-prove           no search for the fewest moves\n"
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

bool ParseNumber(const std::string& text, long long* value) {
  char* end = nullptr;
  *value = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && end != nullptr && *end == '\0';
}

int Verify(const std::string& moves, const StageSource& source, int32_t stage) {
  const Position start = source.Start(stage);
  const std::string label = source.Label(stage);
  const solver::ReplayResult result = solver::Replay(start.board, start.col, start.row, moves);
  if (!result.legal) {
    std::printf("%s: move %d ('%c') is illegal: %s\n", label.c_str(), result.failedAt + 1,
                moves[static_cast<size_t>(result.failedAt)], result.failure.c_str());
  } else if (result.cleared) {
    std::printf("%s: %d moves, clears the stage\n", label.c_str(), result.steps);
    return 0;
  } else {
    std::printf("%s: %d legal moves, %d blocks left\n", label.c_str(), result.steps,
                BlocksLeft(result.end.board));
  }
  std::printf("after %d moves:\n%s", result.steps,
              solver::DrawBoard(result.end.board, result.end.col, result.end.row).c_str());
  return 1;
}

// Verifies a solution, then prints it shortened by Polish.
int PolishMoves(const std::string& moves, int32_t stage, const solver::ShortenOptions& options) {
  if (Verify(moves, StageSource::BuiltIn(), stage) != 0) {
    return 1;
  }
  const Board board = solver::StageBoard(stage);
  const std::string shorter =
      solver::Shorten(board, solver::kStartCol, solver::kStartRow, moves, options);
  std::printf("stage %d: %zu moves after polishing (was %zu)\n  moves %s\n", stage, shorter.size(),
              moves.size(), shorter.c_str());
  return 0;
}

// Peak resident memory of this process in kB (VmHWM), 0 where /proc is missing.
int64_t PeakMemoryKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::strtoll(line.c_str() + 6, nullptr, 10);
    }
  }
  return 0;
}

// Progress lines on stderr, at most one every three seconds.
solver::ProgressCallback PrintProgress(int32_t stage) {
  auto last = std::make_shared<double>(-1.0);
  return [stage, last](const solver::SolveProgress& progress) {
    if (*last >= 0.0 && progress.seconds - *last < 3.0) {
      return;
    }
    *last = progress.seconds;
    std::fprintf(stderr, "  stage %d %s: %llu expanded, %zu open, best %s, %.1f s, %lld MB\n",
                 stage, progress.phase, static_cast<unsigned long long>(progress.nodes),
                 progress.open, progress.best < 0 ? "-" : std::to_string(progress.best).c_str(),
                 progress.seconds, static_cast<long long>(PeakMemoryKb() / 1024));
  };
}

// Resets VmHWM so each stage reports its own peak (Linux; harmless elsewhere).
void ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

std::string BoundText(int32_t bound) {
  return bound >= solver::kInfinite ? std::string("none") : std::to_string(bound);
}

}  // namespace

int main(int argc, char** argv) {
  solver::SolveOptions options;
  bool progress = true;
  // Every core: the restarts of the search for a first solution are independent.
  options.workers = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  bool bench = false;
  bool secondsGiven = false;       // a node budget alone leaves the time unlimited
  solver::ShortenOptions shorten;  // for --polish
  std::string opening;             // moves made before the search starts
  std::vector<int32_t> stages;
  std::string packPath;
  std::string verifyMoves;
  long long verifyStage = 0;
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    for (size_t i = 0; i < args.size(); ++i) {
      long long value = 0;
      const std::string& arg = args[i];
      if (arg == "--help") {
        PrintUsage(stdout);
        return 0;
      } else if (arg == "--verify") {
        if (i + 2 >= args.size() || !ParseNumber(args[i + 2], &verifyStage) || verifyStage < 1) {
          PrintUsage(stderr);
          return 2;
        }
        verifyMoves = args[i + 1];
        i += 2;
      } else if (arg == "--pack" && i + 1 < args.size()) {
        packPath = args[++i];
      } else if (arg == "--polish") {
        if (i + 2 >= args.size() || !ParseNumber(args[i + 2], &value) || value < 1 ||
            value > kStageCount) {
          PrintUsage(stderr);
          return 2;
        }
        shorten.budgetSeconds =
            secondsGiven || options.budgetNodes == 0 ? options.budgetSeconds : 0.0;
        shorten.budgetNodes = options.budgetNodes;
        return PolishMoves(args[i + 1], static_cast<int32_t>(value), shorten);
      } else if ((arg == "--stretch-pushes" || arg == "--stretch-nodes" ||
                  arg == "--stretch-radius") &&
                 i + 1 < args.size() && ParseNumber(args[i + 1], &value) && value >= 0 &&
                 value < (1ll << 40)) {
        if (arg == "--stretch-radius") {
          shorten.looseRadius = static_cast<int32_t>(std::min<long long>(value, kBoardColumns));
        } else if (arg == "--stretch-pushes") {
          shorten.longestStretch = static_cast<int32_t>(std::min<long long>(value, 1000));
        } else {
          shorten.stretchNodes = value;
        }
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
        opening = args[++i];
      } else if (arg == "--forbid-pair" && i + 1 < args.size()) {
        int a[4] = {};
        if (std::sscanf(args[i + 1].c_str(), "%d,%d,%d,%d", &a[0], &a[1], &a[2], &a[3]) != 4) {
          PrintUsage(stderr);
          return 2;
        }
        options.forbiddenPairs.insert(options.forbiddenPairs.end(), a, a + 4);
        ++i;
      } else if (arg == "--region-keys") {
        options.regionKeys = true;
      } else if (arg == "--line-guide") {
        options.lineGuide = true;
      } else if (arg == "--no-pairs-first") {
        options.pairsAloneFirst = false;
      } else if (arg == "--slice-nodes" && i + 1 < args.size() &&
                 ParseNumber(args[i + 1], &value) && value >= 1) {
        options.sliceNodes = value;
        ++i;
      } else if (arg == "--workers" && i + 1 < args.size() && ParseNumber(args[i + 1], &value) &&
                 value >= 1 && value <= 64) {
        options.workers = static_cast<int32_t>(value);
        ++i;
      } else if ((arg == "--budget-s" || arg == "--budget-mb") && i + 1 < args.size() &&
                 ParseNumber(args[i + 1], &value) && value > 0) {
        if (arg == "--budget-s") {
          options.budgetSeconds = static_cast<double>(value);
          secondsGiven = true;
        } else {
          options.budgetMb = value;
        }
        ++i;
      } else if (arg == "--budget-nodes" && i + 1 < args.size() &&
                 ParseNumber(args[i + 1], &value) && value > 0) {
        options.budgetNodes = value;
        ++i;
      } else if (arg == "--no-prove") {
        options.prove = false;
      } else if (arg == "--no-improve") {
        options.improve = false;
      } else if (arg == "--quiet") {
        progress = false;
      } else if (arg == "--bench") {
        bench = true;
        progress = false;
      } else if (ParseNumber(arg, &value) && value >= 1 && value <= kMaxPackStages) {
        stages.push_back(static_cast<int32_t>(value));
      } else {
        PrintUsage(stderr);
        return 2;
      }
    }
  } catch (const std::exception&) {
    PrintUsage(stderr);
    return 2;
  }
  if (options.budgetNodes > 0 && !secondsGiven) {
    options.budgetSeconds = 0.0;
  }
  std::optional<StageSource> source = StageSource::BuiltIn();
  if (!packPath.empty()) {
    source = StageSource::FromPack(packPath);
    if (!source) {
      return 1;
    }
  }
  const int32_t count = source->Count();
  if (verifyStage > 0) {
    if (verifyStage > count) {
      std::fprintf(stderr, "tessarind-solve: there is no stage %lld (1..%d)\n", verifyStage, count);
      return 2;
    }
    return Verify(verifyMoves, *source, static_cast<int32_t>(verifyStage));
  }
  for (const int32_t stage : stages) {
    if (stage > count) {
      std::fprintf(stderr, "tessarind-solve: there is no stage %d (1..%d)\n", stage, count);
      return 2;
    }
  }
  if (stages.empty()) {
    for (int32_t stage = 1; stage <= count; ++stage) {
      stages.push_back(stage);
    }
  }
  if (bench) {
    std::printf("stage  moves  verdict     bound@start  lower  nodes         seconds  peak MB\n");
  }
  double totalSeconds = 0.0;
  for (const int32_t stage : stages) {
    ResetPeakMemory();
    const Position start = source->Start(stage);
    Board board = start.board;
    int32_t playerCol = start.col;
    int32_t playerRow = start.row;
    const std::string label = source->Label(stage);
    if (!opening.empty()) {
      const solver::ReplayResult played = solver::Replay(board, playerCol, playerRow, opening);
      if (!played.legal || played.cleared) {
        std::fprintf(stderr, "stage %d: the opening %s\n", stage,
                     played.cleared ? "clears the stage already" : played.failure.c_str());
        return 2;
      }
      board = played.end.board;
      playerCol = played.end.col;
      playerRow = played.end.row;
    }
    solver::SolveReport report =
        solver::Solve(board, playerCol, playerRow, options,
                      progress ? PrintProgress(stage) : solver::ProgressCallback{});
    if (!opening.empty()) {
      // What follows an opening says nothing about the stage's fewest moves, or that it cannot be
      // cleared some other way.
      if (!report.moves.empty()) {
        report.moves = opening + report.moves;
        report.steps = static_cast<int32_t>(report.moves.size());
      }
      std::printf("stage %d, after the %zu-move opening: %s%s%s\n", stage, opening.size(),
                  report.verdict == solver::Verdict::Unsolvable ? "cannot be cleared from there"
                  : report.moves.empty()                        ? "nothing found within the budget"
                                                                : "solution found",
                  report.reason.empty() ? "" : ": ", report.reason.c_str());
      if (!report.moves.empty()) {
        std::printf("  %d moves %s\n", report.steps, report.moves.c_str());
      }
      std::fflush(stdout);
      continue;
    }
    const long long peakMb = PeakMemoryKb() / 1024;
    totalSeconds += report.seconds;
    const char* verdict = "";
    switch (report.verdict) {
      case solver::Verdict::Optimal:
        verdict = "optimal";
        break;
      case solver::Verdict::Found:
        verdict = "best";
        break;
      case solver::Verdict::Unsolvable:
        verdict = "unsolvable";
        break;
      case solver::Verdict::NotFound:
        verdict = "not-found";
        break;
    }
    if (bench) {
      std::printf("%5d  %5d  %-10s  %11s  %5s  %12llu  %7.2f  %7lld\n", stage, report.steps,
                  verdict, BoundText(report.startBound).c_str(),
                  BoundText(report.lowerBound).c_str(),
                  static_cast<unsigned long long>(report.nodes), report.seconds, peakMb);
      std::fflush(stdout);
      continue;
    }
    switch (report.verdict) {
      case solver::Verdict::Optimal:
        std::printf("%s: %d moves, optimal\n", label.c_str(), report.steps);
        break;
      case solver::Verdict::Found:
        std::printf("%s: %d moves, best found; the fewest is at least %d\n", label.c_str(),
                    report.steps, report.lowerBound);
        break;
      case solver::Verdict::Unsolvable:
        std::printf("%s: cannot be cleared (proven%s%s)\n", label.c_str(),
                    report.reason.empty() ? "" : ": ", report.reason.c_str());
        break;
      case solver::Verdict::NotFound:
        std::printf("%s: unknown, nothing found within the budget; the fewest is at least %s\n",
                    label.c_str(), BoundText(report.lowerBound).c_str());
        break;
    }
    if (!report.moves.empty()) {
      std::printf("  moves %s\n", report.moves.c_str());
    }
    std::printf("  lower bound at start %s, %llu nodes expanded, %.2f s, peak %lld MB\n",
                BoundText(report.startBound).c_str(), static_cast<unsigned long long>(report.nodes),
                report.seconds, peakMb);
    std::fflush(stdout);
  }
  if (bench) {
    std::printf("total %.2f s\n", totalSeconds);
  }
  return 0;
}
