// Solve against exhaustive search on small boards, and its budgets, progress and cancel.
//
// The exhaustive search is a plain breadth-first search over single moves (small_boards.h).
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "small_boards.h"
#include "solver/board_text.h"
#include "solver/push_paths.h"
#include "solver/puzzle.h"
#include "solver/replay.h"

namespace solver {
namespace {

// Every search on these boards ends long before the budget: it is there so that nothing depends
// on the machine's speed.
SolveOptions SmallBoardOptions() {
  SolveOptions options;
  options.budgetSeconds = 0;
  options.budgetNodes = 1000000;
  options.budgetMb = 512;
  return options;
}

// A stage run on one worker with nothing but a node budget.
SolveOptions NodeBudget(int64_t nodes) {
  SolveOptions options;
  options.budgetSeconds = 0;
  options.budgetNodes = nodes;
  options.budgetMb = 1024;
  return options;
}

TEST(SolverTest, FewestMovesMatchBreadthFirstSearch) {
  int32_t solvable = 0;
  int32_t unsolvable = 0;
  for (const auto& rows : AllSmallBoards()) {
    SCOPED_TRACE(Joined(rows));
    const Board board = BoardFromRows(rows);
    const Exhaustive all = ExploreAll(board, kStartCol, kStartRow);
    const SolveReport report = Solve(board, kStartCol, kStartRow, SmallBoardOptions());
    if (all.toClear[0] < 0) {
      ++unsolvable;
      EXPECT_EQ(report.verdict, Verdict::Unsolvable);
      EXPECT_TRUE(report.moves.empty());
      continue;
    }
    ++solvable;
    ASSERT_EQ(report.verdict, Verdict::Optimal);
    EXPECT_EQ(report.steps, all.toClear[0]);
    EXPECT_EQ(report.lowerBound, all.toClear[0]);
    const ReplayResult replay = Replay(board, kStartCol, kStartRow, report.moves);
    EXPECT_TRUE(replay.legal) << report.moves;
    EXPECT_TRUE(replay.cleared) << report.moves;
    EXPECT_EQ(replay.steps, report.steps);
  }
  // The table must hold both kinds, or the test proves less than it says.
  EXPECT_GE(solvable, 10);
  EXPECT_GE(unsolvable, 3);
}

// The search by pairs and single pushes on its own, as it runs on the stages the search by pairs
// alone cannot clear: it finds a solution on every board that has one and, trying every push,
// proves the others unsolvable, alone and with two searches side by side. A second, lower-weight
// pass never makes the solution longer.
TEST(SolverTest, PairsAndPushesClearEverySolvableBoard) {
  int32_t solvable = 0;
  for (const auto& rows : AllSmallBoards()) {
    const Board board = BoardFromRows(rows);
    const Exhaustive all = ExploreAll(board, kStartCol, kStartRow);
    for (const int32_t workers : {1, 2}) {
      SCOPED_TRACE(Joined(rows) + " workers " + std::to_string(workers));
      SolveOptions options = SmallBoardOptions();
      options.workers = workers;
      options.pairsAloneFirst = false;
      options.improve = false;
      options.prove = false;
      const SolveReport first = Solve(board, kStartCol, kStartRow, options);
      if (all.toClear[0] < 0) {
        EXPECT_EQ(first.verdict, Verdict::Unsolvable);
        continue;
      }
      ++solvable;
      ASSERT_EQ(first.verdict, Verdict::Found);
      EXPECT_GE(first.steps, all.toClear[0]);
      const ReplayResult replay = Replay(board, kStartCol, kStartRow, first.moves);
      EXPECT_TRUE(replay.legal) << first.moves;
      EXPECT_TRUE(replay.cleared) << first.moves;
      options.improve = true;
      const SolveReport second = Solve(board, kStartCol, kStartRow, options);
      ASSERT_EQ(second.verdict, Verdict::Found);
      EXPECT_LE(second.steps, first.steps);
      EXPECT_GE(second.steps, all.toClear[0]);
      EXPECT_TRUE(Replay(board, kStartCol, kStartRow, second.moves).cleared) << second.moves;
    }
  }
  EXPECT_GE(solvable, 20);
}

// A hint is a guess: here it forbids the only pairing there is (blocks on the top and bottom
// rows never leave them), and the bound the solver reports must still be one without it.
TEST(SolverTest, HintsPlayNoPartInTheReportedBound) {
  const Board board = BoardFromRows({"..R.R.", "......", "......", "..R.R."});
  const Exhaustive all = ExploreAll(board, kStartCol, kStartRow);
  ASSERT_GE(all.toClear[0], 0);
  SolveOptions options = SmallBoardOptions();
  options.forbiddenPairs = {3, 1, 5, 1};
  const SolveReport report = Solve(board, kStartCol, kStartRow, options);
  EXPECT_EQ(report.verdict, Verdict::NotFound);
  EXPECT_EQ(report.startBound, Puzzle(board).LowerBound(board, kStartCol, kStartRow));
  EXPECT_LE(report.startBound, all.toClear[0]);
  EXPECT_LE(report.lowerBound, all.toClear[0]);
}

// With one worker and no time limit the node budget alone decides where each search stops: the
// same run twice gives the same report, no run expands more than its budget, and the proof takes
// whatever the searches before it left.
TEST(SolverTest, NodeBudgetIsHonouredAndRepeatable) {
  struct Case {
    int32_t stage;
    int64_t nodes;
    bool improve;
    bool prove;
  };
  const Case cases[] = {
      {1, 400, true, true}, {6, 600, true, true}, {12, 300, true, false}, {20, 60, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    SolveOptions options = NodeBudget(c.nodes);
    options.improve = c.improve;
    options.prove = c.prove;
    const Board board = StageBoard(c.stage);
    const SolveReport first = Solve(board, kStartCol, kStartRow, options);
    const SolveReport second = Solve(board, kStartCol, kStartRow, options);
    EXPECT_LE(first.nodes, static_cast<uint64_t>(c.nodes));
    EXPECT_EQ(first.nodes, second.nodes);
    EXPECT_EQ(first.verdict, second.verdict);
    EXPECT_EQ(first.moves, second.moves);
    EXPECT_EQ(first.lowerBound, second.lowerBound);
    if (first.verdict == Verdict::Found && c.prove) {
      EXPECT_EQ(first.nodes, static_cast<uint64_t>(c.nodes));
    }
    if (!first.moves.empty()) {
      EXPECT_TRUE(Replay(board, kStartCol, kStartRow, first.moves).cleared) << first.moves;
    }
  }
}

// Each restart of the search for a first solution gets a fixed number of positions, so a larger
// budget never changes which run finds a stage or after how many positions: the first solution
// costs the same at any budget. Small slices make stage 11 take more than one run.
TEST(SolverTest, FirstSolutionCostsTheSamePositionsAtEveryBudget) {
  constexpr int64_t kSlice = 30;
  std::vector<SolveReport> reports;
  for (const int64_t budget : {5000, 50000, 500000}) {
    SolveOptions options = NodeBudget(budget);
    options.sliceNodes = kSlice;
    options.pairsAloneFirst = false;
    options.improve = false;
    options.prove = false;
    reports.push_back(Solve(StageBoard(11), kStartCol, kStartRow, options));
  }
  ASSERT_EQ(reports[0].verdict, Verdict::Found);
  EXPECT_GT(reports[0].nodes, static_cast<uint64_t>(kSlice));  // found after a restart
  for (const SolveReport& report : reports) {
    EXPECT_EQ(report.nodes, reports[0].nodes);
    EXPECT_EQ(report.moves, reports[0].moves);
  }
}

// The callback hears of each phase, its counts only grow, the proof's bound only rises from where
// it is first told, and the last it hears is the report.
TEST(SolverTest, ProgressTellsWhatTheSearchHasDone) {
  std::vector<SolveProgress> heard;
  const SolveReport report =
      Solve(StageBoard(1), kStartCol, kStartRow, NodeBudget(400),
            [&](const SolveProgress& progress) { heard.push_back(progress); });
  ASSERT_EQ(report.verdict, Verdict::Found);
  ASSERT_GE(heard.size(), 3u);
  for (size_t i = 1; i < heard.size(); ++i) {
    EXPECT_LE(heard[i - 1].nodes, heard[i].nodes);
  }
  const auto saw = [&](const char* phase) {
    for (const SolveProgress& progress : heard) {
      if (std::strcmp(progress.phase, phase) == 0) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(saw("second pass"));
  EXPECT_STREQ(heard.back().phase, "proof");
  EXPECT_EQ(heard.back().nodes, report.nodes);
  EXPECT_EQ(heard.back().best, report.steps);
  int32_t bound = -1;
  for (const SolveProgress& progress : heard) {
    if (std::strcmp(progress.phase, "proof") != 0) {
      EXPECT_EQ(progress.bound, -1) << progress.phase;
      continue;
    }
    EXPECT_GE(progress.bound, bound);
    bound = progress.bound;
  }
  EXPECT_EQ(heard.back().bound, report.lowerBound);
  EXPECT_GT(report.lowerBound, 0);
}

// A cancel before the start searches nothing; one in the middle of the search for a first
// solution stops it there; one once a solution is found stops the second pass, the polish and the
// proof before they expand anything, and the solution stands.
TEST(SolverTest, CancelStopsEveryPhase) {
  std::atomic<bool> before{true};
  const SolveReport none =
      Solve(StageBoard(1), kStartCol, kStartRow, NodeBudget(100000), {}, &before);
  EXPECT_TRUE(none.cancelled);
  EXPECT_EQ(none.verdict, Verdict::NotFound);
  EXPECT_EQ(none.nodes, 0u);

  // Stage 20 takes far more than this budget to find: the cancel, on the first progress, ends it.
  std::atomic<bool> during{false};
  const SolveReport stopped = Solve(
      StageBoard(20), kStartCol, kStartRow, NodeBudget(10000000),
      [&](const SolveProgress&) { during = true; }, &during);
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_EQ(stopped.verdict, Verdict::NotFound);
  EXPECT_LT(stopped.nodes, 10000000u);

  std::atomic<bool> found{false};
  uint64_t nodesWhenFound = 0;
  const Board board = StageBoard(1);
  const SolveReport kept = Solve(
      board, kStartCol, kStartRow, NodeBudget(100000),
      [&](const SolveProgress& progress) {
        if (progress.best >= 0 && !found) {
          nodesWhenFound = progress.nodes;
          found = true;
        }
      },
      &found);
  EXPECT_TRUE(kept.cancelled);
  EXPECT_EQ(kept.verdict, Verdict::Found);
  EXPECT_EQ(kept.nodes, nodesWhenFound);
  EXPECT_TRUE(Replay(board, kStartCol, kStartRow, kept.moves).cleared) << kept.moves;
}

TEST(SolverTest, MovesForPushesWalksTheShortestWay) {
  const Board board = BoardFromRows({"....", ".R.R", "...."});
  // The figure walks from (1,1) down to (1,2), then pushes the block right into its partner.
  EXPECT_EQ(MovesForPushes(board, 1, 1, {Push{2, 2, Right}}), "DR");
  const PushMoves made = TryMovesForPushes(board, 1, 1, {Push{2, 2, Right}});
  EXPECT_EQ(made.problem, nullptr);
  EXPECT_EQ(made.moves, "DR");
}

// A push that cannot be made: TryMovesForPushes tells why without an exception (the browser
// build's solver cannot catch one), MovesForPushes throws that reason.
TEST(SolverTest, PushesThatCannotBeMadeAreTold) {
  const Board board = BoardFromRows({"....", ".R.R", "...."});
  const struct {
    std::vector<Push> pushes;
    const char* problem;
  } cases[] = {
      // No block stands at (3,1): from (2,1) that would be a walk, not a push.
      {{Push{3, 1, Right}}, "a push is not a push"},
      // The block at (4,2) pushed left from (5,2), a wall beyond the board's rows.
      {{Push{4, 2, Left}}, "the figure cannot reach the cell behind a push"},
  };
  for (const auto& c : cases) {
    const PushMoves made = TryMovesForPushes(board, 1, 1, c.pushes);
    ASSERT_NE(made.problem, nullptr) << c.problem;
    EXPECT_STREQ(made.problem, c.problem);
    try {
      MovesForPushes(board, 1, 1, c.pushes);
      ADD_FAILURE() << "no exception for " << c.problem;
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), c.problem);
    }
  }
}

TEST(SolverTest, TheFigureMustStandOnAnOpenCell) {
  const Board board = BoardFromRows({"....", ".R.R", ".#.."});
  for (const auto& [col, row] : {std::pair{2, 3}, std::pair{0, 1}, std::pair{-1, 1}}) {
    EXPECT_THROW(Solve(board, col, row, SmallBoardOptions()), std::invalid_argument)
        << col << "," << row;
  }
}

}  // namespace
}  // namespace solver
