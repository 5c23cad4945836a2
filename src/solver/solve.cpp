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

}  // namespace

SolveReport Solve(const Board& board, int32_t playerCol, int32_t playerRow,
                  const SolveOptions& options, const ProgressCallback& progress,
                  const std::atomic<bool>* cancel) {
  const auto started = Clock::now();
  SolveReport report;
  const Puzzle plain(board);
  if (playerCol < 0 || playerCol >= kBoardColumns || playerRow < 0 || playerRow >= kBoardRows ||
      plain.CellAt(playerCol, playerRow) < 0) {
    throw std::invalid_argument("the figure must stand on an open cell of the playfield");
  }
  const bool hints = !options.forbiddenPairs.empty();
  const Puzzle puzzle = WithHints(plain, options.forbiddenPairs);
  // A solution is reported only once the game's own rule, played move by move, clears the board
  // with it: whatever a search's goal test or bound may get wrong, no player is ever told of
  // moves that leave blocks behind. Such a slip is the solver's fault, and said as one.
  auto requireClear = [&]() {
    const ReplayResult replay = Replay(board, playerCol, playerRow, report.moves);
    if (!replay.legal || !replay.cleared) {
      throw std::logic_error("the solver's moves " + report.moves + " do not clear the board");
    }
  };
  // Hints are guesses, so the bound that is reported must not count them.
  // Without a proof to share it with, the table of pairs alone is not worth its time here.
  report.startBound = plain.LowerBound(board, playerCol, playerRow, options.prove);
  auto finish = [&]() {
    if (report.verdict == Verdict::Found || report.verdict == Verdict::Optimal) {
      requireClear();
    }
    report.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    report.cancelled = cancel != nullptr && *cancel;
    return report;
  };
  // Hints play no part in this proof, so it stands with them too.
  const LockedBlock locked = FindLockedBlock(puzzle, board, playerCol, playerRow);
  if (locked.found) {
    report.verdict = Verdict::Unsolvable;
    report.lowerBound = kInfinite;
    report.reason = "the block at (" + std::to_string(locked.col) + ", " +
                    std::to_string(locked.row) + ") can never vanish";
    return finish();
  }
  if (hints && puzzle.LowerBound(board, playerCol, playerRow) >= kInfinite) {
    return finish();  // the hints leave no way to clear it
  }
  if (report.startBound >= kInfinite) {
    report.verdict = Verdict::Unsolvable;
    report.lowerBound = kInfinite;
    return finish();
  }
  report.lowerBound = report.startBound;

  // The user's callback, never entered by two workers at once.
  std::mutex progressMutex;
  const ProgressCallback guarded = [&](const SolveProgress& p) {
    const std::lock_guard<std::mutex> lock(progressMutex);
    progress(p);
  };
  ProgressSink sink(progress ? &guarded : nullptr, started);
  // At the end of a phase the callback hears of it at once.
  auto phaseDone = [&](const char* phase) {
    sink.StartPhase(phase, report.nodes, report.steps);
    sink.Tell(0, 0, Clock::now(), true);
  };

  SearchLimits whole;
  whole.deadline = options.budgetSeconds > 0
                       ? started + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(options.budgetSeconds))
                       : Clock::time_point::max();
  whole.cancel = cancel;
  const uint64_t budgetNodes =
      options.budgetNodes > 0 ? static_cast<uint64_t>(options.budgetNodes) : UINT64_MAX;
  auto nodesLeft = [&]() -> uint64_t {
    if (budgetNodes == UINT64_MAX) {
      return UINT64_MAX;
    }
    return budgetNodes > report.nodes ? budgetNodes - report.nodes : 0;
  };
  const int64_t memoryBytes = options.budgetMb * 1024 * 1024 * 7 / 10;

  PairSearchParams pairs;
  pairs.limits = whole;
  pairs.memoryBytes = memoryBytes;
  pairs.progress = &sink;
  pairs.lockedBelow = options.lockedBelow;
  const std::vector<SolveGoal> goals = GoalsOnWalls(board, options.goals);
  pairs.goals = goals.empty() ? nullptr : &goals;
  Puzzle guided = puzzle;
  guided.GuideByLines();
  const PairSearchResult found =
      FindFirst(puzzle, guided, board, playerCol, playerRow, options, &pairs, &report.nodes);
  if (found.exhausted && !hints) {
    report.verdict = Verdict::Unsolvable;
    report.lowerBound = kInfinite;
    return finish();
  }
  if (!found.solved) {
    report.verdict = Verdict::NotFound;
    return finish();
  }
  report.moves = found.goal >= 0 ? MovesThroughGoal(board, playerCol, playerRow, found.pushes,
                                                    goals[static_cast<size_t>(found.goal)])
                                 : MovesForPushes(board, playerCol, playerRow, found.pushes);
  report.steps = static_cast<int32_t>(report.moves.size());
  report.verdict = Verdict::Found;
  phaseDone(pairs.pushAside ? "pairs and pushes" : "pairs");

  // A second pass the same way with the bound weighted less, keeping only cheaper positions.
  if (options.improve) {
    pairs.goals = nullptr;     // a clear alone: its cost is compared with the first's
    pairs.regionKeys = false;  // this pass compares costs, so they must be exact
    pairs.weightBound = 2;
    pairs.weightBlocks = 0;
    pairs.tightWeight = 0;
    pairs.noise = 0;
    pairs.upperBound = report.steps;
    const double share = options.prove ? 0.4 : 1.0;
    if (options.budgetSeconds > 0) {
      const double left = std::chrono::duration<double>(whole.deadline - Clock::now()).count();
      pairs.limits.deadline = std::min(whole.deadline, SecondsFromNow(left * share));
    }
    pairs.limits.nodes = budgetNodes == UINT64_MAX
                             ? UINT64_MAX
                             : static_cast<uint64_t>(static_cast<double>(nodesLeft()) * share);
    sink.StartPhase("second pass", report.nodes, report.steps);
    const PairSearchResult better = SearchByPairs(puzzle, board, playerCol, playerRow, pairs);
    report.nodes += better.expanded;
    if (better.solved) {
      const std::string moves = MovesForPushes(board, playerCol, playerRow, better.pushes);
      if (moves.size() < report.moves.size()) {
        report.moves = moves;
        report.steps = static_cast<int32_t>(moves.size());
      }
    }
    // The searches walk the shortest way to each next push but take the pushes in the order
    // they found them; another order often walks less (the polish), and a few pushes in a row
    // often have a cheaper way between the same two boards (the rerouting).
    ShortenOptions shorten;
    shorten.budgetSeconds = options.budgetSeconds * 0.1;
    shorten.budgetNodes =
        options.budgetNodes > 0 ? std::max<int64_t>(1, options.budgetNodes / 10) : 0;
    shorten.cancel = cancel;
    report.moves = Shorten(board, playerCol, playerRow, report.moves, shorten);
    report.steps = static_cast<int32_t>(report.moves.size());
    phaseDone("second pass");
  }
  if (!options.prove || hints) {
    return finish();
  }
  // Then the fewest moves: A* by moves below the best solution so far.
  ProofParams prove;
  prove.upperBound = report.steps;
  prove.limits = whole;
  prove.limits.nodes = nodesLeft();
  prove.memoryBytes = memoryBytes;
  prove.progress = &sink;
  std::vector<PushPriceBound> priced;
  priced.reserve(options.pushPrices.size());
  for (const std::vector<double>& prices : options.pushPrices) {
    priced.emplace_back(puzzle, prices);
    if (priced.back().Usable()) {
      prove.priceBounds.push_back(&priced.back());
    }
  }
  sink.StartPhase("proof", report.nodes, report.steps);
  const ProofResult proof = ProveFewestMoves(puzzle, board, playerCol, playerRow, prove);
  report.nodes += proof.expanded;
  report.startBound = std::max(report.startBound, std::min(proof.startBound, report.steps));
  if (proof.solved && proof.cost < report.steps) {
    report.moves = MovesForPushes(board, playerCol, playerRow, proof.pushes);
    report.steps = static_cast<int32_t>(report.moves.size());
  }
  report.lowerBound = std::max(report.lowerBound, std::min(proof.lowerBound, report.steps));
  if (proof.exhausted) {
    report.lowerBound = report.steps;
  }
  report.verdict = report.lowerBound >= report.steps ? Verdict::Optimal : Verdict::Found;
  sink.SetBound(report.lowerBound);
  phaseDone("proof");
  return finish();
}

}  // namespace solver
