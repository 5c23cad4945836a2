// Solve: the phases of a run (first solution, second pass, polish, proof) and their budgets.
#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>

#include "board/walk_route.h"
#include "solver/locked_region.h"
#include "solver/pair_search.h"
#include "solver/portfolio.h"
#include "solver/proof_search.h"
#include "solver/push_paths.h"
#include "solver/push_prices.h"
#include "solver/puzzle.h"
#include "solver/replay.h"
#include "solver/reroute.h"
#include "solver/search_limits.h"
#include "solver/solver.h"

namespace solver {

namespace {

// The puzzle with the hints' pairs taken out of its pair costs.
Puzzle WithHints(const Puzzle& plain, const std::vector<int32_t>& forbiddenPairs) {
  Puzzle hinted = plain;
  for (size_t k = 0; k + 3 < forbiddenPairs.size(); k += 4) {
    auto cellAt = [&](size_t at) {
      const int32_t col = forbiddenPairs[at];
      const int32_t row = forbiddenPairs[at + 1];
      return col >= 0 && col < kBoardColumns && row >= 0 && row < kBoardRows
                 ? hinted.CellAt(col, row)
                 : -1;
    };
    const int32_t a = cellAt(k);
    const int32_t b = cellAt(k + 2);
    if (a >= 0 && b >= 0) {
      hinted.ForbidPair(a, b);
    }
  }
  return hinted;
}

// The goals on this board's walls: a goal of another stage could match blocks alone.
std::vector<SolveGoal> GoalsOnWalls(const Board& board, const std::vector<SolveGoal>& goals) {
  auto fixed = [](int32_t code) { return code != Empty && !IsBlock(code); };
  std::vector<SolveGoal> kept;
  for (const SolveGoal& goal : goals) {
    bool same = true;
    for (int32_t col = kFirstPlayCol; col <= kLastPlayCol && same; ++col) {
      for (int32_t row = kFirstPlayRow; row <= kLastPlayRow && same; ++row) {
        const int32_t a = board.cell[col][row];
        const int32_t b = goal.board.cell[col][row];
        same = fixed(a) || fixed(b) ? a == b : true;
      }
    }
    if (same) {
      kept.push_back(goal);
    }
  }
  return kept;
}

// The moves of pushes that lead to a goal, then the walk to the goal's figure and its moves; ""
// when the walk cannot be made (the check of the whole then refuses it).
std::string MovesThroughGoal(const Board& board, int32_t playerCol, int32_t playerRow,
                             const std::vector<Push>& pushes, const SolveGoal& goal) {
  std::string moves = MovesForPushes(board, playerCol, playerRow, pushes);
  const ReplayResult there = Replay(board, playerCol, playerRow, moves);
  if (!there.legal) {
    return "";
  }
  if (there.end.col != goal.col || there.end.row != goal.row) {
    const std::string walk = WalkRoute(there.end, goal.col, goal.row);
    if (walk.empty()) {
      return "";
    }
    moves += walk;
  }
  return moves + goal.moves;
}

// One call of Solve: its phases in turn, sharing the report, the budget and the progress.
class SolveRun {
 public:
  SolveRun(const Board& board, int32_t playerCol, int32_t playerRow, const SolveOptions& options,
           const ProgressCallback& progress, const std::atomic<bool>* cancel)
      : board_(board),
        playerCol_(playerCol),
        playerRow_(playerRow),
        options_(options),
        cancel_(cancel),
        started_(Clock::now()),
        plain_(board),
        puzzle_(WithHints(plain_, options.forbiddenPairs)),
        hints_(!options.forbiddenPairs.empty()),
        // The user's callback, never entered by two workers at once.
        guarded_([this, progress](const SolveProgress& p) {
          const std::lock_guard<std::mutex> lock(progressMutex_);
          progress(p);
        }),
        sink_(progress ? &guarded_ : nullptr, started_) {
    whole_.deadline = options.budgetSeconds > 0
                          ? started_ + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(options.budgetSeconds))
                          : Clock::time_point::max();
    whole_.cancel = cancel;
    budgetNodes_ =
        options.budgetNodes > 0 ? static_cast<uint64_t>(options.budgetNodes) : UINT64_MAX;
    memoryBytes_ = options.budgetMb * 1024 * 1024 * 7 / 10;
  }

  SolveReport Run() {
    if (playerCol_ < 0 || playerCol_ >= kBoardColumns || playerRow_ < 0 ||
        playerRow_ >= kBoardRows || plain_.CellAt(playerCol_, playerRow_) < 0) {
      throw std::invalid_argument("the figure must stand on an open cell of the playfield");
    }
    if (SettledAtStart() || !FindFirstSolution()) {
      return Finish();
    }
    if (options_.improve) {
      SecondPass();
    }
    if (options_.prove && !hints_) {
      Prove();
    }
    return Finish();
  }

 private:
  // Where the start alone settles it: a block that can never vanish, or no pairing at all.
  bool SettledAtStart();
  // The first solution; false when there is none (proven or not) and the run is over.
  bool FindFirstSolution();
  // A second pass the same way with the bound weighted less, keeping only cheaper positions, then
  // the polish and the rerouting.
  void SecondPass();
  // A* by moves below the best solution so far, for the fewest moves.
  void Prove();
  SolveReport Finish();

  uint64_t NodesLeft() const {
    if (budgetNodes_ == UINT64_MAX) {
      return UINT64_MAX;
    }
    return budgetNodes_ > report_.nodes ? budgetNodes_ - report_.nodes : 0;
  }
  // At the end of a phase the callback hears of it at once.
  void PhaseDone(const char* phase) {
    sink_.StartPhase(phase, report_.nodes, report_.steps);
    sink_.Tell(0, 0, Clock::now(), true);
  }

  const Board& board_;
  const int32_t playerCol_;
  const int32_t playerRow_;
  const SolveOptions& options_;
  const std::atomic<bool>* cancel_;
  const Clock::time_point started_;
  const Puzzle plain_;
  const Puzzle puzzle_;  // with the hints' pairs taken out
  const bool hints_;
  std::mutex progressMutex_;
  const ProgressCallback guarded_;
  ProgressSink sink_;
  SearchLimits whole_;
  uint64_t budgetNodes_ = UINT64_MAX;
  int64_t memoryBytes_ = 0;
  PairSearchParams pairs_;
  SolveReport report_;
};

bool SolveRun::SettledAtStart() {
  // Hints are guesses, so the bound that is reported must not count them.
  // Without a proof to share it with, the table of pairs alone is not worth its time here.
  report_.startBound = plain_.LowerBound(board_, playerCol_, playerRow_, options_.prove);
  // Hints play no part in this proof, so it stands with them too.
  const LockedBlock locked = FindLockedBlock(puzzle_, board_, playerCol_, playerRow_);
  if (locked.found) {
    report_.verdict = Verdict::Unsolvable;
    report_.lowerBound = kInfinite;
    report_.reason = "the block at (" + std::to_string(locked.col) + ", " +
                     std::to_string(locked.row) + ") can never vanish";
    return true;
  }
  if (hints_ && puzzle_.LowerBound(board_, playerCol_, playerRow_) >= kInfinite) {
    return true;  // the hints leave no way to clear it
  }
  if (report_.startBound >= kInfinite) {
    report_.verdict = Verdict::Unsolvable;
    report_.lowerBound = kInfinite;
    return true;
  }
  report_.lowerBound = report_.startBound;
  return false;
}

bool SolveRun::FindFirstSolution() {
  pairs_.limits = whole_;
  pairs_.memoryBytes = memoryBytes_;
  pairs_.progress = &sink_;
  pairs_.lockedBelow = options_.lockedBelow;
  const std::vector<SolveGoal> goals = GoalsOnWalls(board_, options_.goals);
  pairs_.goals = goals.empty() ? nullptr : &goals;
  Puzzle guided = puzzle_;
  guided.GuideByLines();
  const PairSearchResult found =
      FindFirst(puzzle_, guided, board_, playerCol_, playerRow_, options_, &pairs_, &report_.nodes);
  pairs_.goals = nullptr;  // `goals` ends here; later passes look for a clear alone
  if (found.exhausted && !hints_) {
    report_.verdict = Verdict::Unsolvable;
    report_.lowerBound = kInfinite;
    return false;
  }
  if (!found.solved) {
    report_.verdict = Verdict::NotFound;
    return false;
  }
  report_.moves = found.goal >= 0 ? MovesThroughGoal(board_, playerCol_, playerRow_, found.pushes,
                                                     goals[static_cast<size_t>(found.goal)])
                                  : MovesForPushes(board_, playerCol_, playerRow_, found.pushes);
  report_.steps = static_cast<int32_t>(report_.moves.size());
  report_.verdict = Verdict::Found;
  PhaseDone(pairs_.pushAside ? "pairs and pushes" : "pairs");
  return true;
}

void SolveRun::SecondPass() {
  PairSearchParams pairs = pairs_;
  pairs.regionKeys = false;  // this pass compares costs, so they must be exact
  pairs.weightBound = 2;
  pairs.weightBlocks = 0;
  pairs.tightWeight = 0;
  pairs.noise = 0;
  pairs.upperBound = report_.steps;
  const double share = options_.prove ? 0.4 : 1.0;
  if (options_.budgetSeconds > 0) {
    const double left = std::chrono::duration<double>(whole_.deadline - Clock::now()).count();
    pairs.limits.deadline = std::min(whole_.deadline, SecondsFromNow(left * share));
  }
  pairs.limits.nodes = budgetNodes_ == UINT64_MAX
                           ? UINT64_MAX
                           : static_cast<uint64_t>(static_cast<double>(NodesLeft()) * share);
  sink_.StartPhase("second pass", report_.nodes, report_.steps);
  const PairSearchResult better = SearchByPairs(puzzle_, board_, playerCol_, playerRow_, pairs);
  report_.nodes += better.expanded;
  if (better.solved) {
    const std::string moves = MovesForPushes(board_, playerCol_, playerRow_, better.pushes);
    if (moves.size() < report_.moves.size()) {
      report_.moves = moves;
      report_.steps = static_cast<int32_t>(moves.size());
    }
  }
  // The searches walk the shortest way to each next push but take the pushes in the order
  // they found them; another order often walks less (the polish), and a few pushes in a row
  // often have a cheaper way between the same two boards (the rerouting).
  ShortenOptions shorten;
  shorten.budgetSeconds = options_.budgetSeconds * 0.1;
  shorten.budgetNodes =
      options_.budgetNodes > 0 ? std::max<int64_t>(1, options_.budgetNodes / 10) : 0;
  shorten.cancel = cancel_;
  report_.moves = Shorten(board_, playerCol_, playerRow_, report_.moves, shorten);
  report_.steps = static_cast<int32_t>(report_.moves.size());
  PhaseDone("second pass");
}

void SolveRun::Prove() {
  ProofParams prove;
  prove.upperBound = report_.steps;
  prove.limits = whole_;
  prove.limits.nodes = NodesLeft();
  prove.memoryBytes = memoryBytes_;
  prove.progress = &sink_;
  prove.workers = options_.workers;
  std::vector<PushPriceBound> priced;
  priced.reserve(options_.pushPrices.size());
  for (const std::vector<double>& prices : options_.pushPrices) {
    priced.emplace_back(puzzle_, prices);
    if (priced.back().Usable()) {
      prove.priceBounds.push_back(&priced.back());
    }
  }
  sink_.StartPhase("proof", report_.nodes, report_.steps);
  const ProofResult proof = ProveFewestMoves(puzzle_, board_, playerCol_, playerRow_, prove);
  report_.nodes += proof.expanded;
  report_.startBound = std::max(report_.startBound, std::min(proof.startBound, report_.steps));
  if (proof.solved && proof.cost < report_.steps) {
    report_.moves = MovesForPushes(board_, playerCol_, playerRow_, proof.pushes);
    report_.steps = static_cast<int32_t>(report_.moves.size());
  }
  report_.lowerBound = std::max(report_.lowerBound, std::min(proof.lowerBound, report_.steps));
  if (proof.exhausted) {
    report_.lowerBound = report_.steps;
  }
  report_.verdict = report_.lowerBound >= report_.steps ? Verdict::Optimal : Verdict::Found;
  sink_.SetBound(report_.lowerBound);
  PhaseDone("proof");
}

// A solution is reported only once the game's own rule, played move by move, clears the board
// with it: whatever a search's goal test or bound may get wrong, no player is ever told of moves
// that leave blocks behind. Such a slip is the solver's fault, and said as one.
SolveReport SolveRun::Finish() {
  if (report_.verdict == Verdict::Found || report_.verdict == Verdict::Optimal) {
    const ReplayResult replay = Replay(board_, playerCol_, playerRow_, report_.moves);
    if (!replay.legal || !replay.cleared) {
      throw std::logic_error("the solver's moves " + report_.moves + " do not clear the board");
    }
  }
  report_.seconds = std::chrono::duration<double>(Clock::now() - started_).count();
  report_.cancelled = cancel_ != nullptr && *cancel_;
  return report_;
}

}  // namespace

SolveReport Solve(const Board& board, int32_t playerCol, int32_t playerRow,
                  const SolveOptions& options, const ProgressCallback& progress,
                  const std::atomic<bool>* cancel) {
  SolveRun run(board, playerCol, playerRow, options, progress, cancel);
  return run.Run();
}

}  // namespace solver
