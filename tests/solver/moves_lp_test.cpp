// The moves LP (tools/solver/moves_lp.h) against exhaustive search on small boards: its value,
// plain or connected, never above the fewest moves, infeasible only where the board never clears,
// and above the solver's bound somewhere, since it counts walking between pushes.
#include "moves_lp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lp_boards.h"
#include "solver/board_text.h"
#include "solver/puzzle.h"

namespace solver {
namespace {

// At most this many positions of each board, the start and others spread over all of them: an LP
// costs a few milliseconds even on these boards.
constexpr size_t kPositionsPerBoard = 16;

// Both LPs, plain and with a walk to every block (connected), which can only be higher.
TEST(MovesLpTest, NeverAboveTheFewestMovesOnSmallBoards) {
  int32_t checked = 0;
  int32_t aboveBound = 0;
  int32_t connectedHigher = 0;
  int32_t infeasible = 0;
  for (const auto& rows : LpBoards()) {
    SCOPED_TRACE(Joined(rows));
    const Board start = BoardFromRows(rows);
    const Puzzle puzzle(start);
    const Exhaustive& all = Explored(rows);
    const size_t stride = all.boards.size() / kPositionsPerBoard + 1;
    for (size_t i = 0; i < all.boards.size(); i += stride) {
      const Board& board = all.boards[i];
      const auto [col, row] = all.players[i];
      const MovesLp plain = SolveMovesLp(puzzle, board, col, row);
      const MovesLp connected = SolveMovesLp(puzzle, board, col, row, true);
      const int32_t exact = all.toClear[i];
      ++checked;
      for (const MovesLp* lp : {&plain, &connected}) {
        ASSERT_TRUE(lp->solved || lp->infeasible) << lp->reason;
        if (lp->infeasible) {
          ASSERT_LT(exact, 0) << DrawBoard(board, col, row);
          continue;
        }
        for (const double price : lp->pushPrices) {
          ASSERT_GE(price, -1e-6);
        }
        if (exact >= 0) {
          ASSERT_LE(lp->value, exact + 1e-6) << DrawBoard(board, col, row);
        }
      }
      if (plain.infeasible) {
        ASSERT_TRUE(connected.infeasible);
        ++infeasible;
        continue;
      }
      if (connected.solved) {
        ASSERT_GE(connected.value, plain.value - 1e-6) << DrawBoard(board, col, row);
        connectedHigher += connected.value > plain.value + 1e-6 ? 1 : 0;
      }
      if (exact >= 0) {
        aboveBound += std::ceil(plain.value - 1e-6) > puzzle.LowerBound(board, col, row) ? 1 : 0;
      }
    }
  }
  EXPECT_GT(checked, 500);
  EXPECT_GT(aboveBound, 0);  // walking between pushes does count
  EXPECT_GT(connectedHigher, 0);
  EXPECT_GT(infeasible, 0);
}

// Too many blocks of one colour for its meeting columns: a reason, never a crash.
TEST(MovesLpTest, RefusesTooManyBlocksOfOneColourWithAReason) {
  const Board board = BoardFromRows({"RRRRRRR", "RRRRRRR", "......."});
  const Puzzle puzzle(board);
  const MovesLp lp = SolveMovesLp(puzzle, board, kStartCol, kStartRow + 2);
  EXPECT_FALSE(lp.solved);
  EXPECT_FALSE(lp.infeasible);
  EXPECT_NE(lp.reason.find("blocks of one colour"), std::string::npos);
}

}  // namespace
}  // namespace solver
