// tessarind-solve: the fewest moves for the built-in stages, and a checker for move strings.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "board/stage_layouts.h"
#include "board_text.h"
#include "polish.h"
#include "replay.h"
#include "solver.h"

namespace {

void PrintUsage() {
  std::fprintf(
      stderr,
      "usage: tessarind-solve [--budget-s N] [--budget-nodes N] [--budget-mb N] [--no-improve]\n"
      "                       [--no-prove] [--quiet] [--bench]\n"
      "                       [--tight-weight N] [--seed N] [--no-pairs-first] [--locked-below N]\n"
      "                       [--subset-blocks N] [--no-novelty]\n"
      "                       [--show-deepest] [--region-keys] [--line-guide] [--opening MOVES]\n"
      "                       [--workers N] [--forbid-pair X1,Y1,X2,Y2] [STAGE...]\n"
      "       tessarind-solve --verify MOVES STAGE\n"
      "       tessarind-solve [--budget-s N] [--budget-nodes N] --polish MOVES STAGE\n"
      "--budget-nodes N: positions expanded per stage; without --budget-s it leaves the time\n"
      "unlimited, so that one worker gives the same result on every machine\n");
}

bool ParseNumber(const std::string& text, long long* value) {
  char* end = nullptr;
  *value = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && end != nullptr && *end == '\0';
}

int Verify(const std::string& moves, int32_t stage) {
  const Board board = solver::StageBoard(stage);
  const solver::ReplayResult result =
      solver::Replay(board, solver::kStartCol, solver::kStartRow, moves);
  if (!result.legal) {
    std::printf("stage %d: move %d ('%c') is illegal: %s\n", stage, result.failedAt + 1,
                moves[static_cast<size_t>(result.failedAt)], result.failure.c_str());
  } else if (result.cleared) {
    std::printf("stage %d: %d moves, clears the stage\n", stage, result.steps);
    return 0;
  } else {
    std::printf("stage %d: %d legal moves, %d blocks left\n", stage, result.steps,
                solver::BlocksLeft(result.board));
  }
  std::printf("after %d moves:\n%s", result.steps,
              solver::DrawBoard(result.board, result.playerCol, result.playerRow).c_str());
  return 1;
}

// Verifies a solution, then prints it shortened by Polish.
int PolishMoves(const std::string& moves, int32_t stage, double budgetSeconds,
                int64_t budgetChanges) {
  if (Verify(moves, stage) != 0) {
    return 1;
  }
  const Board board = solver::StageBoard(stage);
  const std::string shorter = solver::Polish(board, solver::kStartCol, solver::kStartRow, moves,
                                             budgetSeconds, budgetChanges);
  std::printf("stage %d: %zu moves after polishing (was %zu)\n  moves %s\n", stage, shorter.size(),
              moves.size(), shorter.c_str());
  return 0;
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
  options.progress = true;
  // Every core: the restarts of the search for a first solution are independent.
  options.workers = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  bool bench = false;
  bool secondsGiven = false;  // a node budget alone leaves the time unlimited
  std::string opening;        // moves made before the search starts
  std::vector<int32_t> stages;
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    for (size_t i = 0; i < args.size(); ++i) {
      long long value = 0;
      const std::string& arg = args[i];
      if (arg == "--verify") {
        if (i + 2 >= args.size()) {
          PrintUsage();
          return 2;
        }
        if (!ParseNumber(args[i + 2], &value) || value < 1 || value > kStageCount) {
          PrintUsage();
          return 2;
        }
        return Verify(args[i + 1], static_cast<int32_t>(value));
      } else if (arg == "--polish") {
        if (i + 2 >= args.size() || !ParseNumber(args[i + 2], &value) || value < 1 ||
            value > kStageCount) {
          PrintUsage();
          return 2;
        }
        return PolishMoves(args[i + 1], static_cast<int32_t>(value),
                           secondsGiven || options.budgetNodes == 0 ? options.budgetSeconds : 0.0,
                           options.budgetNodes);
      } else if ((arg == "--tight-weight" || arg == "--seed" || arg == "--locked-below" ||
                  arg == "--subset-blocks") &&
                 i + 1 < args.size() && ParseNumber(args[i + 1], &value) && value >= 0 &&
                 value < 100000) {
        if (arg == "--tight-weight") {
          options.tightWeight = static_cast<int32_t>(value);
        } else if (arg == "--seed") {
          options.firstSeed = static_cast<uint32_t>(value);
        } else if (arg == "--subset-blocks") {
          options.subsetBlocks = static_cast<int32_t>(value);
        } else {
          options.lockedBelow = static_cast<int32_t>(value);
        }
        ++i;
      } else if (arg == "--opening" && i + 1 < args.size()) {
        opening = args[++i];
      } else if (arg == "--show-deepest") {
        options.showDeepest = true;
      } else if (arg == "--forbid-pair" && i + 1 < args.size()) {
        int a[4] = {};
        if (std::sscanf(args[i + 1].c_str(), "%d,%d,%d,%d", &a[0], &a[1], &a[2], &a[3]) != 4) {
          PrintUsage();
          return 2;
        }
        options.forbiddenPairs.insert(options.forbiddenPairs.end(), a, a + 4);
        ++i;
      } else if (arg == "--region-keys") {
        options.regionKeys = true;
      } else if (arg == "--no-novelty") {
        options.novelty = false;
      } else if (arg == "--line-guide") {
        options.lineGuide = true;
      } else if (arg == "--no-pairs-first") {
        options.pairsAloneFirst = false;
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
        options.progress = false;
      } else if (arg == "--bench") {
        bench = true;
        options.progress = false;
      } else if (ParseNumber(arg, &value) && value >= 1 && value <= kStageCount) {
        stages.push_back(static_cast<int32_t>(value));
      } else {
        PrintUsage();
        return 2;
      }
    }
  } catch (const std::exception&) {
    PrintUsage();
    return 2;
  }
  if (options.budgetNodes > 0 && !secondsGiven) {
    options.budgetSeconds = 0.0;
  }
  if (stages.empty()) {
    for (int32_t stage = 1; stage <= kStageCount; ++stage) {
      stages.push_back(stage);
    }
  }
  if (bench) {
    std::printf("stage  moves  verdict     bound@start  lower  nodes         seconds  peak MB\n");
  }
  double totalSeconds = 0.0;
  for (const int32_t stage : stages) {
    ResetPeakMemory();
    Board board = solver::StageBoard(stage);
    int32_t playerCol = solver::kStartCol;
    int32_t playerRow = solver::kStartRow;
    if (!opening.empty()) {
      const solver::ReplayResult played = solver::Replay(board, playerCol, playerRow, opening);
      if (!played.legal || played.cleared) {
        std::fprintf(stderr, "stage %d: the opening %s\n", stage,
                     played.cleared ? "clears the stage already" : played.failure.c_str());
        return 2;
      }
      board = played.board;
      playerCol = played.playerCol;
      playerRow = played.playerRow;
    }
    options.label = "stage " + std::to_string(stage);
    solver::SolveReport report = solver::Solve(board, playerCol, playerRow, options);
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
    const long long peakMb = solver::PeakMemoryKb() / 1024;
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
        std::printf("stage %d: %d moves, optimal\n", stage, report.steps);
        break;
      case solver::Verdict::Found:
        std::printf("stage %d: %d moves, best found; the fewest is at least %d\n", stage,
                    report.steps, report.lowerBound);
        break;
      case solver::Verdict::Unsolvable:
        std::printf("stage %d: cannot be cleared (proven%s%s)\n", stage,
                    report.reason.empty() ? "" : ": ", report.reason.c_str());
        break;
      case solver::Verdict::NotFound:
        std::printf("stage %d: nothing found within the budget; the fewest is at least %s\n", stage,
                    BoundText(report.lowerBound).c_str());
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
