// The bound by push prices (solver/push_prices.h) against exhaustive search on small boards,
// with the moves LP's duals and with random prices: never above the fewest moves, never more than
// one above the bound after any single move, infinite only where the board never clears; at the
// start it comes to the LP's value; and the proof's A* with it still finds the fewest moves.
#include "solver/push_prices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/position.h"
#include "lp_boards.h"
#include "moves_lp.h"
#include "solver/board_text.h"
#include "solver/position_key.h"
#include "solver/proof_search.h"
#include "solver/puzzle.h"
#include "solver/solver.h"

namespace solver {
namespace {

// The walk's part: W of the figure's cell, or the walk to the first push counted whole.
enum class Walk { Priced, FirstPushWhole };

int32_t PricedBound(const PushPriceBound& prices, const Puzzle& puzzle, const Board& board,
                    int32_t col, int32_t row, Walk walk = Walk::Priced) {
  const Layout layout = LayoutOfBoard(puzzle, board);
  const uint8_t* cells[kColourCount];
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    cells[colour] = layout.cells[colour];
  }
  return prices.Bound(puzzle.CellAt(col, row), cells, layout.counts,
                      walk == Walk::FirstPushWhole ? layout.occupant : nullptr);
}

// A small board with its moves LP solved at the start, once for every test here.
struct BoardWithLp {
  std::vector<std::string> rows;
  Board start;
  Puzzle puzzle;
  MovesLp lp;
};

const std::vector<BoardWithLp>& BoardsWithLp() {
  static const std::vector<BoardWithLp> boards = [] {
    std::vector<BoardWithLp> made;
    for (const auto& rows : LpBoards()) {
      const Board start = BoardFromRows(rows);
      const Puzzle puzzle(start);
      made.push_back({rows, start, puzzle, SolveMovesLp(puzzle, start, kStartCol, kStartRow)});
    }
    return made;
  }();
  return boards;
}

// Prices for every push of the board, most of them 0 and the rest up to two moves.
std::vector<double> RandomPrices(const Puzzle& puzzle, std::mt19937& random) {
  std::uniform_real_distribution<double> price(0.0, 2.0);
  std::vector<double> prices(static_cast<size_t>(puzzle.CellCount()) * kDirections);
  for (double& p : prices) {
    p = random() % 4 == 0 ? price(random) : 0.0;
  }
  return prices;
}

// What CheckEveryPosition counted: positions above MoveBound, and with the first walk whole,
// positions above the bound with W alone.
struct Above {
  int32_t moveBound = 0;
  int32_t pricedWalk = 0;
};

// Sound and consistent over every position of the board, with either walk's part; the first
// walk counted whole is never below W alone.
Above CheckEveryPosition(const PushPriceBound& prices, const Puzzle& puzzle, const Exhaustive& all,
                         Walk walk) {
  std::unordered_map<std::string, size_t> indexOf;
  std::vector<int32_t> bound(all.boards.size());
  Above above;
  for (size_t i = 0; i < all.boards.size(); ++i) {
    const auto [col, row] = all.players[i];
    indexOf.emplace(SmallBoardKey(all.boards[i], col, row), i);
    bound[i] = PricedBound(prices, puzzle, all.boards[i], col, row, walk);
    const int32_t priced = PricedBound(prices, puzzle, all.boards[i], col, row);
    EXPECT_GE(bound[i], priced) << DrawBoard(all.boards[i], col, row);
    above.pricedWalk += bound[i] > priced ? 1 : 0;
  }
  for (size_t i = 0; i < all.boards.size(); ++i) {
    const Board& board = all.boards[i];
    const auto [col, row] = all.players[i];
    const int32_t exact = all.toClear[i];
    if (exact >= 0) {
      EXPECT_LE(bound[i], exact) << DrawBoard(board, col, row);
      above.moveBound += bound[i] > puzzle.LowerBound(board, col, row) ? 1 : 0;
    }
    if (bound[i] >= kInfinite) {
      EXPECT_LT(exact, 0) << DrawBoard(board, col, row);
      continue;
    }
    for (int32_t facing = Down; facing <= Up; ++facing) {
      Position next{board, col, row};
      if (BlocksLeft(board) == 0 || Step(next, facing).outcome == MoveOutcome::Blocked) {
        continue;
      }
      const size_t after = indexOf.at(SmallBoardKey(next.board, next.col, next.row));
      EXPECT_LE(bound[i], 1 + bound[after])
          << DrawBoard(board, col, row) << " then " << DrawBoard(next.board, next.col, next.row);
    }
  }
  return above;
}

TEST(PushPricesTest, TheLpsPricesAreSoundAndConsistentOnSmallBoards) {
  Above above;
  for (const auto& [rows, start, puzzle, lp] : BoardsWithLp()) {
    SCOPED_TRACE(Joined(rows));
    if (!lp.solved) {
      ASSERT_TRUE(lp.infeasible) << lp.reason;
      continue;
    }
    const PushPriceBound prices(puzzle, lp.pushPrices);
    ASSERT_TRUE(prices.Usable());
    // Prices rounded down to 1/kPriceUnits lose a little of the LP's value, never a move.
    EXPECT_GE(PricedBound(prices, puzzle, start, kStartCol, kStartRow), lp.value - 1 + 1e-6);
    above.moveBound += CheckEveryPosition(prices, puzzle, Explored(rows), Walk::Priced).moveBound;
    above.pricedWalk +=
        CheckEveryPosition(prices, puzzle, Explored(rows), Walk::FirstPushWhole).pricedWalk;
    if (HasFailure()) {
      return;
    }
  }
  EXPECT_GT(above.moveBound, 0);   // walking between pushes does count somewhere
  EXPECT_GT(above.pricedWalk, 0);  // and so does the first walk counted whole
}

// Any prices keep it a bound where no loop of steps costs below nothing: here most pushes free
// and some dearer than a move, so that the walk's part matters (prices of at most one move would
// leave the pairings below the pushes, a bound even without it).
TEST(PushPricesTest, RandomPricesAreSoundAndConsistentToo) {
  std::mt19937 random(20261218u);
  int32_t usable = 0;
  int32_t boards = 0;
  for (const auto& [rows, start, puzzle, lp] : BoardsWithLp()) {
    SCOPED_TRACE(Joined(rows));
    const PushPriceBound bound(puzzle, RandomPrices(puzzle, random));
    ++boards;
    if (!bound.Usable()) {
      continue;
    }
    ++usable;
    for (const Walk walk : {Walk::Priced, Walk::FirstPushWhole}) {
      CheckEveryPosition(bound, puzzle, Explored(rows), walk);
    }
    if (HasFailure()) {
      return;
    }
  }
  EXPECT_GT(usable, boards / 2);
}

// Prices that make a step back and forth cost less than nothing give no bound at all.
TEST(PushPricesTest, PricesWithALoopBelowNothingAreUnusable) {
  const Board start = BoardFromRows({"....", ".R.R", "...."});
  const Puzzle puzzle(start);
  const PushPriceBound bound(puzzle,
                             std::vector<double>(static_cast<size_t>(puzzle.CellCount()) * 4, 1.5));
  EXPECT_FALSE(bound.Usable());
  EXPECT_EQ(PricedBound(bound, puzzle, start, kStartCol, kStartRow), 0);
  EXPECT_EQ(PricedBound(bound, puzzle, start, kStartCol, kStartRow, Walk::FirstPushWhole), 0);
}

// The proof's A* with the prices max'ed in finds the fewest moves, as exhaustive search does.
TEST(PushPricesTest, TheProofWithPricesFindsTheFewestMoves) {
  for (const auto& [rows, start, puzzle, lp] : BoardsWithLp()) {
    SCOPED_TRACE(Joined(rows));
    if (!lp.solved) {
      continue;
    }
    const PushPriceBound prices(puzzle, lp.pushPrices);
    ProofParams params;
    params.memoryBytes = int64_t{1} << 28;
    params.priceBounds.push_back(&prices);
    const ProofResult proof = ProveFewestMoves(puzzle, start, kStartCol, kStartRow, params);
    const int32_t exact = Explored(rows).toClear[0];
    ASSERT_TRUE(proof.exhausted);
    if (exact < 0) {
      EXPECT_FALSE(proof.solved);
    } else {
      ASSERT_TRUE(proof.solved);
      EXPECT_EQ(proof.cost, exact);
    }
  }
}

// Solve takes price sets for its proof: the LP's, random ones and ones with a loop below nothing
// (left out), and still proves the fewest moves, its start bound the best of them.
TEST(PushPricesTest, SolveProvesTheFewestWithSeveralPriceSets) {
  std::mt19937 random(20261218u);
  for (const auto& [rows, start, puzzle, lp] : BoardsWithLp()) {
    SCOPED_TRACE(Joined(rows));
    if (!lp.solved) {
      continue;
    }
    const size_t size = static_cast<size_t>(puzzle.CellCount()) * kDirections;
    SolveOptions options;
    options.workers = 1;
    options.budgetSeconds = 0;
    options.budgetNodes = 200000;
    options.pushPrices = {lp.pushPrices, RandomPrices(puzzle, random),
                          std::vector<double>(size, 1.5)};
    const SolveReport report = Solve(start, kStartCol, kStartRow, options);
    const int32_t exact = Explored(rows).toClear[0];
    if (exact < 0) {
      EXPECT_EQ(report.verdict, Verdict::Unsolvable);
      continue;
    }
    EXPECT_EQ(report.verdict, Verdict::Optimal);
    EXPECT_EQ(report.steps, exact);
    const int32_t priced =
        PricedBound(PushPriceBound(puzzle, lp.pushPrices), puzzle, start, kStartCol, kStartRow);
    EXPECT_GE(report.startBound, std::min(priced, exact));
    EXPECT_LE(report.startBound, exact);
  }
}

}  // namespace
}  // namespace solver
