// Move strings replayed with the game's push rule, and boards written as text.
#include "solver/replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/board_text.h"

namespace solver {
namespace {

struct ReplayCase {
  std::string moves;
  bool legal;
  int32_t failedAt;
  int32_t steps;
  bool cleared;
};

TEST(ReplayTest, CatchesTheFirstIllegalMove) {
  // The figure at (1,1); a red pair on row 2 with a wall below the first.
  const Board board = BoardFromRows({"....", ".R.R", ".#.."});
  const std::vector<ReplayCase> cases = {
      {"DRR", true, -1, 3, true},   // push the left block once, then into its partner
      {"DR", true, -1, 2, false},   // legal, but the pair still stands
      {"RD", false, 1, 1, false},   // the wall below the block stops the push
      {"DDR", false, 2, 2, false},  // walking into a wall
      {"DRRL", false, 3, 3, true},  // a move after the board is clear
      {"DX", false, 1, 1, false},   // not a move
      {"LU", false, 0, 0, false},   // the ring stops the first move
  };
  for (const ReplayCase& c : cases) {
    SCOPED_TRACE(c.moves);
    const ReplayResult result = Replay(board, 1, 1, c.moves);
    EXPECT_EQ(result.legal, c.legal);
    EXPECT_EQ(result.failedAt, c.failedAt);
    EXPECT_EQ(result.steps, c.steps);
    EXPECT_EQ(result.cleared, c.cleared);
  }
}

TEST(ReplayTest, DrawsWhereTheBlocksStand) {
  const Board board = BoardFromRows({"....", ".R.R", ".#.."});
  const ReplayResult result = Replay(board, 1, 1, "DR");
  ASSERT_TRUE(result.legal);
  EXPECT_FALSE(result.cleared);
  const std::string drawn = DrawBoard(result.end.board, result.end.col, result.end.row);
  const std::string wall(18, '#');
  EXPECT_EQ(drawn.substr(0, 19 * 4),
            "....##############\n"
            ".@RR##############\n"
            ".#..##############\n" +
                wall + "\n");
  EXPECT_EQ(BlocksLeft(result.end.board), 2);
}

TEST(ReplayTest, StageBoardsMatchTheLegend) {
  const Board board = StageBoard(1);
  const std::string drawn = DrawBoard(board, -1, -1);
  EXPECT_EQ(drawn.substr(0, 19), "....Y.............\n");
  EXPECT_EQ(BlocksLeft(board), 14);
  EXPECT_THROW(StageBoard(0), std::out_of_range);
  EXPECT_THROW(BoardFromRows({"..Z"}), std::invalid_argument);
}

}  // namespace
}  // namespace solver
