// Polishing a solution: the same pushes in an order that walks less.
#include "solver/polish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/board_text.h"
#include "solver/push_paths.h"
#include "solver/puzzle.h"
#include "solver/replay.h"
#include "solver/solver.h"

namespace solver {
namespace {

// Changes tried at most: far more than these boards need, and the same in every build.
constexpr int64_t kChanges = 100000;

// Two reds and two blues, each pair two pushes from vanishing. Pushing red, blue, red, blue
// walks back and forth between the rows; red, red, blue, blue does not.
TEST(PolishTest, ReordersPushesToWalkLess) {
  const Board board = BoardFromRows({"......", ".R.R..", "......", ".B.B..", "......"});
  const std::vector<Push> zigzag = {{2, 2, Right}, {2, 4, Right}, {3, 2, Right}, {3, 4, Right}};
  const std::string moves = MovesForPushes(board, kStartCol, kStartRow, zigzag);
  ASSERT_TRUE(Replay(board, kStartCol, kStartRow, moves).cleared);
  const std::string polished = Polish(board, kStartCol, kStartRow, moves, 0, kChanges);
  const std::vector<Push> inOrder = {{2, 2, Right}, {3, 2, Right}, {2, 4, Right}, {3, 4, Right}};
  EXPECT_LE(polished.size(), MovesForPushes(board, kStartCol, kStartRow, inOrder).size());
  EXPECT_LT(polished.size(), moves.size());
  const ReplayResult replay = Replay(board, kStartCol, kStartRow, polished);
  EXPECT_TRUE(replay.legal) << polished;
  EXPECT_TRUE(replay.cleared) << polished;
}

// Only a solution is polished: moves that do not clear the board come back as they are.
TEST(PolishTest, LeavesMovesThatDoNotClearAlone) {
  const Board board = BoardFromRows({"......", ".R.R..", "......", ".B.B.."});
  for (const std::string moves : {"DR", "DRRX", "DRR", "LLL"}) {
    EXPECT_EQ(Polish(board, kStartCol, kStartRow, moves, 0, kChanges), moves);
  }
}

}  // namespace
}  // namespace solver
