// The search by pairs and pushes when it drops positions for their cost: running out of the rest
// is no proof that a board cannot be cleared, neither for the search nor for the portfolio that
// reads its verdict. The cap sits just below each board's fewest moves (small_boards.h), so that
// every way to a clear costs more than it.
#include <gtest/gtest.h>

#include <cstdint>

#include "small_boards.h"
#include "solver/board_text.h"
#include "solver/pair_search.h"
#include "solver/portfolio.h"
#include "solver/puzzle.h"
#include "solver/solver.h"

namespace solver {
namespace {

// Far more than any of these boards needs: the searches end by running out of positions.
constexpr uint64_t kSearchNodes = 1000000;
constexpr int64_t kSearchBytes = int64_t{256} << 20;

PairSearchParams EveryPushUnder(int32_t costCap) {
  PairSearchParams params;
  params.pushAside = true;
  params.costCap = costCap;
  params.limits.nodes = kSearchNodes;
  params.memoryBytes = kSearchBytes;
  return params;
}

TEST(PairSearchCostCap, APositionDroppedForItsCostLeavesTheSearchUnfinished) {
  int32_t solvable = 0;
  int32_t unsolvable = 0;
  for (const auto& rows : AllSmallBoards()) {
    SCOPED_TRACE(Joined(rows));
    const Board board = BoardFromRows(rows);
    const Puzzle puzzle(board);
    const int32_t fewest = ExploreAll(board, kStartCol, kStartRow).toClear[0];

    // Under the stored costs' own cap nothing on these boards is dropped.
    const PairSearchResult whole =
        SearchByPairs(puzzle, board, kStartCol, kStartRow, EveryPushUnder(kMostStoredPairCost));
    EXPECT_FALSE(whole.droppedForCost);
    EXPECT_EQ(whole.solved, fewest >= 0);
    EXPECT_EQ(whole.exhausted, fewest < 0);
    if (fewest < 0) {
      ++unsolvable;
      continue;
    }
    ++solvable;
    const PairSearchResult capped =
        SearchByPairs(puzzle, board, kStartCol, kStartRow, EveryPushUnder(fewest - 1));
    EXPECT_FALSE(capped.solved);
    EXPECT_TRUE(capped.droppedForCost);
    EXPECT_FALSE(capped.exhausted);
  }
  EXPECT_GE(solvable, 15);
  EXPECT_GE(unsolvable, 3);
}

// The portfolio takes an exhausted run of pairs and pushes as the proof that a stage cannot be
// cleared; with every way to a clear over the cap it must find neither a solution nor a proof.
TEST(PairSearchCostCap, ThePortfolioProvesNothingFromACappedSearch) {
  int32_t checked = 0;
  for (const auto& rows : AllSmallBoards()) {
    SCOPED_TRACE(Joined(rows));
    const Board board = BoardFromRows(rows);
    const int32_t fewest = ExploreAll(board, kStartCol, kStartRow).toClear[0];
    if (fewest < 0) {
      continue;
    }
    ++checked;
    const Puzzle puzzle(board);
    Puzzle guided = puzzle;
    guided.GuideByLines();
    SolveOptions options;
    options.budgetSeconds = 0;
    options.budgetNodes = 2000;
    options.workers = 1;
    PairSearchParams pairs = EveryPushUnder(fewest - 1);
    pairs.pushAside = false;  // FindFirst chooses per run
    uint64_t nodes = 0;
    const PairSearchResult first =
        FindFirst(puzzle, guided, board, kStartCol, kStartRow, options, &pairs, &nodes);
    EXPECT_FALSE(first.solved);
    EXPECT_FALSE(first.exhausted);
  }
  EXPECT_GE(checked, 15);
}

}  // namespace
}  // namespace solver
