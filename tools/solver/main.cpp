// tessarind-solve: the fewest moves for the built-in stages or a stage pack's, and a checker for
// move strings.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/share_code.h"
#include "command_line.h"
#ifdef TESSARIND_SOLVE_WITH_LP
#include "price_sets.h"
#endif
#include "solver/board_text.h"
#include "solver/replay.h"
#include "solver/reroute.h"
#include "solver/solver.h"
#include "stage_source.h"

namespace {

// Returns 0 only when the moves are legal and clear the board. Anything else prints the board
// reached and returns 1, which PolishMoves and ProveMoves take as the signal to stop.
int Verify(const std::string& moves, const StageSource& source, int32_t stage) {
  const Position start = source.Start(stage);
  const std::string label = source.Label(stage);
  const solver::ReplayResult result = solver::Replay(start.board, start.col, start.row, moves);
  if (!result.legal) {
    // failedAt counts from 0 and the message from 1, so a failure at index 0 is reported as move
    // 1, while the letter shown is still moves[0].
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
int PolishMoves(const std::string& moves, const StageSource& source, int32_t stage,
                const solver::ShortenOptions& options) {
  // Verify prints its own line first, so a successful run shows the check and then the shortened
  // moves, and a failed one shows only the check.
  if (Verify(moves, source, stage) != 0) {
    return 1;
  }
  const Position start = source.Start(stage);
  const std::string shorter = solver::Shorten(start.board, start.col, start.row, moves, options);
  // Both counts are string lengths, since a move is one letter.
  std::printf("%s: %zu moves after polishing (was %zu)\n  moves %s\n", source.Label(stage).c_str(),
              shorter.size(), moves.size(), shorter.c_str());
  return 0;
}

// The stage's share code on one line; 1 when the stage has none (its name too long, say).
int PrintShareCode(const StageSource& source, int32_t stage) {
  const ShareCodeWriting writing = WriteShareCode(source.Stage(stage));
  // The refusal goes to stderr, so stdout carries a share code or nothing and can be piped onward.
  if (writing.problem != ShareCodeProblem::None) {
    std::fprintf(stderr, "tessarind-solve: %s has no share code: %s\n", source.Label(stage).c_str(),
                 writing.what.c_str());
    return 1;
  }
  std::printf("%s\n", writing.code.c_str());
  return 0;
}

// Peak resident memory of this process in kB (VmHWM), 0 where /proc is missing.
int64_t PeakMemoryKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      // The 6 skips the length of "VmHWM:". strtoll then passes over the blanks and stops at the
      // unit, so "VmHWM:    2048 kB" gives 2048.
      return std::strtoll(line.c_str() + 6, nullptr, 10);
    }
  }
  return 0;
}

// Bounds of kInfinite and above are a marker and not a count of moves, so they are printed as a
// word.
std::string BoundText(int32_t bound) {
  return bound >= solver::kInfinite ? std::string("none") : std::to_string(bound);
}

// Progress lines on stderr, at most one every three seconds, and one each time the proof's bound
// rises.
solver::ProgressCallback PrintProgress(int32_t stage) {
  // What was last printed. The starting -1.0 seconds marks that nothing has been, which lets the
  // first call through whatever its time.
  struct Printed {
    double seconds = -1.0;
    int32_t bound = -1;
  };
  // A lambda's captures are const inside its call, so the state it updates sits behind a pointer.
  // Copies of the callback share it and therefore keep one common three-second limit.
  auto last = std::make_shared<Printed>();
  return [stage, last](const solver::SolveProgress& progress) {
    // A call is dropped only when it is both early and without a better bound. After a line at
    // 10.0 s with bound 40, a call at 11.5 s with bound 40 is silent, one with bound 41 prints,
    // and one at 13.0 s prints either way.
    if (last->seconds >= 0.0 && progress.seconds - last->seconds < 3.0 &&
        progress.bound <= last->bound) {
      return;
    }
    last->seconds = progress.seconds;
    last->bound = progress.bound;
    // A negative bound means there is none to report yet, and the phrase is left out. A negative
    // best is shown as "-" below.
    const std::string bound =
        progress.bound < 0 ? "" : ", the fewest at least " + BoundText(progress.bound);
    std::fprintf(stderr, "  stage %d %s: %llu expanded, %zu open, best %s%s, %.1f s, %lld MB\n",
                 stage, progress.phase, static_cast<unsigned long long>(progress.nodes),
                 progress.open, progress.best < 0 ? "-" : std::to_string(progress.best).c_str(),
                 bound.c_str(), progress.seconds, static_cast<long long>(PeakMemoryKb() / 1024));
  };
}

// Resets VmHWM so each stage reports its own peak (Linux; harmless elsewhere).
void ResetPeakMemory() {
  // If the file cannot be opened the write does nothing and no error is raised. A peak read
  // afterwards then still includes the earlier stages.
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

// The switch has no default, so a compiler can warn when a verdict is added. NotFound leaves the
// switch to reach the final return, which also gives the function a value on every path.
const char* VerdictWord(solver::Verdict verdict) {
  switch (verdict) {
    case solver::Verdict::Optimal:
      return "optimal";
    case solver::Verdict::Found:
      return "best";
    case solver::Verdict::Unsolvable:
      return "unsolvable";
    case solver::Verdict::NotFound:
      break;
  }
  return "not-found";
}

// What follows an opening says nothing about the stage's fewest moves, or that it cannot be
// cleared some other way.
void PrintAfterOpening(int32_t stage, const std::string& opening, solver::SolveReport report) {
  // The solver started after the opening, so its moves alone would not play from the stage's
  // start. Joining the two makes the printed string complete: an opening of 5 and a solution of 12
  // print as 17 moves. The report is a by-value copy, so the caller's stays as it was.
  if (!report.moves.empty()) {
    report.moves = opening + report.moves;
    report.steps = static_cast<int32_t>(report.moves.size());
  }
  // Unsolvable is tested before the empty move string, because an unsolvable position has no moves
  // either and would otherwise read as a spent budget.
  std::printf("stage %d, after the %zu-move opening: %s%s%s\n", stage, opening.size(),
              report.verdict == solver::Verdict::Unsolvable ? "cannot be cleared from there"
              : report.moves.empty()                        ? "nothing found within the budget"
                                                            : "solution found",
              report.reason.empty() ? "" : ": ", report.reason.c_str());
  if (!report.moves.empty()) {
    std::printf("  %d moves %s\n", report.steps, report.moves.c_str());
  }
}

// The field widths match the header that SolveStages prints, so a column changed here has to be
// changed there too.
void PrintBenchLine(int32_t stage, const solver::SolveReport& report, long long peakMb) {
  std::printf("%5d  %5d  %-10s  %11s  %5s  %12llu  %7.2f  %7lld\n", stage, report.steps,
              VerdictWord(report.verdict), BoundText(report.startBound).c_str(),
              BoundText(report.lowerBound).c_str(), static_cast<unsigned long long>(report.nodes),
              report.seconds, peakMb);
}

// A count of moves is printed only for Optimal and Found. The moves line depends on the string
// itself, and the closing line of effort is printed for every verdict.
void PrintReport(const std::string& label, const solver::SolveReport& report, long long peakMb) {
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
}

// Solves each stage in turn and prints what it found; 2 when an opening cannot be played, 1 when
// the solver failed on a stage (said on stderr; the other stages are still solved).
int SolveStages(const SolverCommand& command, const StageSource& source,
                const std::vector<int32_t>& stages) {
  if (command.bench) {
    std::printf("stage  moves  verdict     bound@start  lower  nodes         seconds  peak MB\n");
  }
  double totalSeconds = 0.0;
  bool failed = false;
  for (const int32_t stage : stages) {
    // Has to come before the solve: the peak is a high-water mark of the whole process, and a
    // small stage after a large one would otherwise repeat the large one's figure.
    ResetPeakMemory();
    const Position start = source.Start(stage);
    Board board = start.board;
    int32_t playerCol = start.col;
    int32_t playerRow = start.row;
    if (!command.opening.empty()) {
      const solver::ReplayResult played =
          solver::Replay(board, playerCol, playerRow, command.opening);
      // The solver needs a position that was reached legally and still has blocks. Either failure
      // ends the whole run with 2, so the stages after this one are not tried.
      if (!played.legal || played.cleared) {
        std::fprintf(stderr, "stage %d: the opening %s\n", stage,
                     played.cleared ? "clears the stage already" : played.failure.c_str());
        return 2;
      }
      // The search starts from the position after the opening. `start` keeps the stage's own, and
      // the next stage replays the opening afresh on its own board.
      board = played.end.board;
      playerCol = played.end.col;
      playerRow = played.end.row;
    }
    solver::SolveReport report;
    try {
      report = solver::Solve(board, playerCol, playerRow, command.options,
                             command.progress ? PrintProgress(stage) : solver::ProgressCallback{});
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s: the solver failed: %s\n", source.Label(stage).c_str(),
                   error.what());
      // Remembered for the exit status, while the loop goes on to the next stage. No report is
      // printed for this one, because `report` was never filled.
      failed = true;
      continue;
    }
    if (!command.opening.empty()) {
      PrintAfterOpening(stage, command.opening, report);
    } else {
      // Whole megabytes, rounded down: 2047 kB prints as 1.
      const long long peakMb = PeakMemoryKb() / 1024;
      totalSeconds += report.seconds;
      if (command.bench) {
        PrintBenchLine(stage, report, peakMb);
      } else {
        PrintReport(source.Label(stage), report, peakMb);
      }
    }
    // With stdout sent to a file or pipe, this makes each result appear when its stage is done and
    // not at the end of a long run.
    std::fflush(stdout);
  }
  if (command.bench) {
    std::printf("total %.2f s\n", totalSeconds);
  }
  return failed ? 1 : 0;
}

// Whether the stage is one of the source's; when it is not, says so on stderr.
bool StageExists(const StageSource& source, int32_t stage) {
  // Tests the upper end only, so callers must pass stages of 1 or more.
  if (stage <= source.Count()) {
    return true;
  }
  std::fprintf(stderr, "tessarind-solve: there is no stage %d (1..%d)\n", stage, source.Count());
  return false;
}

// Verifies a solution, then gives the whole budget to the proof that none is shorter: the moves
// are the search's goal at the start, so its first solution is theirs at once, and the proof
// searches below their count. Prints what it proved; 1 when the moves do not clear the stage.
int ProveMoves(const SolverCommand& command, const StageSource& source, int32_t stage) {
  if (Verify(command.moves, source, stage) != 0) {
    return 1;
  }
  // Pushes out Verify's line before a search that may run long and write its progress to stderr.
  std::fflush(stdout);
  const Position start = source.Start(stage);
  // The command is const, so the goal and the prices are added to a copy of its options.
  solver::SolveOptions options = command.options;
  options.goals.push_back({start.board, start.col, start.row, command.moves});
#ifdef TESSARIND_SOLVE_WITH_LP
  // The prices are taken at positions along the verified moves, which is why this follows Verify.
  // Builds without the LP solver skip it and leave pushPrices as the options had them.
  options.pushPrices =
      solver::PriceSetsAlong(start.board, start.col, start.row, command.moves, command.priceSets,
                             command.progress ? stderr : nullptr);
#endif
  // Placed after the price sets are built, so a passing peak of the LP solves is not counted as
  // the search's.
  ResetPeakMemory();
  const solver::SolveReport report =
      solver::Solve(start.board, start.col, start.row, options,
                    command.progress ? PrintProgress(stage) : solver::ProgressCallback{});
  if (command.bench) {
    PrintBenchLine(stage, report, PeakMemoryKb() / 1024);
  } else {
    PrintReport(source.Label(stage), report, PeakMemoryKb() / 1024);
  }
  // The status says only that the given moves clear the stage. Whether they were proven the fewest
  // is in the printed verdict.
  return 0;
}

// Four actions work on the single command.stage and return from the switch; Solve falls through to
// the list. A stage that does not exist gives 2, the same status as a wrong argument.
int Run(const SolverCommand& command, const StageSource& source) {
  if (command.action == SolverAction::Verify || command.action == SolverAction::Polish ||
      command.action == SolverAction::Prove || command.action == SolverAction::ShareCode) {
    if (!StageExists(source, command.stage)) {
      return 2;
    }
    switch (command.action) {
      case SolverAction::Verify:
        return Verify(command.moves, source, command.stage);
      case SolverAction::Polish:
        return PolishMoves(command.moves, source, command.stage, command.shorten);
      case SolverAction::Prove:
        return ProveMoves(command, source, command.stage);
      // Only ShareCode can arrive here, since the enclosing condition admits just the four
      // actions. A new single-stage action needs its own case, or it would print a share code.
      default:
        return PrintShareCode(source, command.stage);
    }
  }
  std::vector<int32_t> stages = command.stages;
  // The whole list is checked before anything is solved, so a bad number at its end costs no
  // solving time.
  for (const int32_t stage : stages) {
    if (!StageExists(source, stage)) {
      return 2;
    }
  }
  if (stages.empty()) {
    for (int32_t stage = 1; stage <= source.Count(); ++stage) {
      stages.push_back(stage);
    }
  }
  return SolveStages(command, source, stages);
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0] is the program's name, so the arguments start one further on.
  const std::optional<SolverCommand> command =
      ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!command) {
    PrintUsage(stderr);
    return 2;
  }
  if (command->action == SolverAction::Help) {
    PrintUsage(stdout);
    return 0;
  }
  // A share code takes precedence over a pack path when both are set, and the built-in stages
  // serve when neither is.
  const std::optional<StageSource> source =
      command->shareCode          ? StageSource::FromShareCode(*command->shareCode)
      : command->packPath.empty() ? StageSource::BuiltIn()
                                  : StageSource::FromPack(command->packPath);
  // The factories report their own reason on stderr, so nothing more is printed. The status is 1,
  // and not the 2 of a wrong argument.
  if (!source) {
    return 1;
  }
  return Run(*command, *source);
}
