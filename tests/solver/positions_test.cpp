// The lower bound and the dead-position tests, against exhaustive search on small boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "small_boards.h"
#include "solver/board_text.h"
#include "solver/colour_subsets.h"
#include "solver/locked_region.h"
#include "solver/position_key.h"
#include "solver/puzzle.h"
#include "solver/solver.h"

namespace solver {
namespace {

// Over every position of the small boards, against exhaustive search: the bound never exceeds
// the fewest moves, and no dead test (IsDead, the locked regions, FindDeadBlocks as the stuck
// notice calls it) fires where the board can still be cleared. FindDeadBlocks names blocks of the
// board exactly when it says dead, and with the figure anywhere agrees with IsDead.
TEST(SolverTest, BoundNeverExceedsFewestMovesAndDeadMeansUnsolvable) {
  int64_t positions = 0;
  int64_t dead = 0;
  int64_t deadWithBlocks = 0;
  for (const auto& rows : AllSmallBoards()) {
    SCOPED_TRACE(Joined(rows));
    const Board board = BoardFromRows(rows);
    const Puzzle puzzle(board);
    const Exhaustive all = ExploreAll(board, kStartCol, kStartRow);
    for (size_t i = 0; i < all.boards.size(); ++i) {
      const auto [col, row] = all.players[i];
      const int32_t bound = puzzle.LowerBound(all.boards[i], col, row);
      const bool isDead = puzzle.IsDead(all.boards[i]);
      const DeadBlocks here = FindDeadBlocks(puzzle, all.boards[i], col, row);
      ++positions;
      if (all.toClear[i] >= 0) {
        ASSERT_LE(bound, all.toClear[i]) << DrawBoard(all.boards[i], col, row);
        ASSERT_FALSE(isDead) << DrawBoard(all.boards[i], col, row);
        ASSERT_FALSE(here.dead) << DrawBoard(all.boards[i], col, row) << here.reason;
        // Where it does fire is in LockedRegions; here it must stay silent.
        ASSERT_FALSE(FindLockedBlock(puzzle, all.boards[i], col, row).found)
            << DrawBoard(all.boards[i], col, row);
      } else {
        dead += isDead ? 1 : 0;
      }
      EXPECT_EQ(here.dead, !here.blocks.empty());
      for (const auto& [x, y] : here.blocks) {
        EXPECT_TRUE(IsBlock(all.boards[i].cell[x][y])) << x << "," << y;
      }
      EXPECT_EQ(FindDeadBlocks(puzzle, all.boards[i], -1, -1).dead, isDead);
      deadWithBlocks += here.dead ? 1 : 0;
    }
  }
  EXPECT_GT(positions, 1000);
  EXPECT_GT(dead, 0);  // the tests do fire on these boards
  EXPECT_GT(deadWithBlocks, 0);
}

// Where a push cannot leave a frozen set (MayFreezeByPush), none is there after it: every push
// from every position of the small boards that holds none.
TEST(SolverTest, APushSaidNotToFreezeLeavesNoFrozenSet) {
  int64_t skipped = 0;
  int64_t frozenAfterVanishing = 0;
  for (const auto& rows : AllSmallBoards()) {
    SCOPED_TRACE(Joined(rows));
    const Board board = BoardFromRows(rows);
    const Puzzle puzzle(board);
    const Exhaustive all = ExploreAll(board, kStartCol, kStartRow);
    for (size_t i = 0; i < all.boards.size(); ++i) {
      const auto [col, row] = all.players[i];
      const Layout layout = LayoutOfBoard(puzzle, all.boards[i]);
      const int32_t figure = puzzle.CellAt(col, row);
      if (puzzle.HasFrozenBlock(layout.occupant, figure)) {
        continue;
      }
      for (int32_t d = 0; d < kDirections; ++d) {
        const int32_t block = puzzle.Next(figure, d);
        const int32_t ahead = block < 0 ? -1 : puzzle.Next(block, d);
        if (ahead < 0 || layout.occupant[block] == 0 ||
            (layout.occupant[ahead] != 0 && layout.occupant[ahead] != layout.occupant[block])) {
          continue;
        }
        uint8_t after[256];
        std::copy(std::begin(layout.occupant), std::end(layout.occupant), after);
        const bool moved = after[ahead] == 0;
        after[ahead] = moved ? after[block] : 0;
        after[block] = 0;
        const bool frozen = puzzle.HasFrozenBlock(after, block);
        if (!puzzle.MayFreezeByPush(after, ahead, d, moved)) {
          ++skipped;
          EXPECT_FALSE(frozen) << DrawBoard(all.boards[i], col, row) << " pushed " << d;
        }
        frozenAfterVanishing += !moved && frozen ? 1 : 0;
      }
    }
  }
  EXPECT_GT(skipped, 1000);            // most pushes need no test
  EXPECT_GT(frozenAfterVanishing, 0);  // but a vanishing one does
}

struct DeadCase {
  std::vector<std::string> rows;
  bool dead;
};

TEST(SolverTest, DeadPositions) {
  const std::vector<DeadCase> cases = {
      // Two pairs locked in a walled corner, each block beside the other colour.
      {{"..#RB", "..#BR"}, true},
      // An odd count of one colour can never all vanish.
      {{"....", ".R..", "..R.", ".R.."}, true},
      // Partners on two rows a wall apart, neither able to leave its row.
      {{"R...", "####", "R..."}, true},
      // A block in a corner is not dead: its partner may be pushed into it.
      {{"...", "...", "..R", "..R"}, false},
      {{"....", "....", ".R..", "R..."}, false},
      // A block that can only slide along the right wall never reaches its partner.
      {{"....", "....", "...R", "R..."}, true},
      // A pair that vanishes with one push.
      {{".RR."}, false},
      // Each block can only sink into the dead end below it, where the figure never gets behind
      // it again: they can move, but never meet.
      {{".....", "#R#R#", "#.#.#"}, true},
      // The purple under the blue in the shaft can never be pushed (the blue holds it, and it
      // holds the blue), only hit from below; its partner can never leave the top row.
      {{".U....", "..#B#.", "..#U#.", "......", "....B."}, true},
      // The same with a partner that can be pushed up the shaft from below.
      {{".......", "..#B#..", "..#U#..", ".......", "...U.B.", "......."}, false},
  };
  for (const DeadCase& c : cases) {
    SCOPED_TRACE(Joined(c.rows));
    const Board board = BoardFromRows(c.rows);
    const Puzzle puzzle(board);
    EXPECT_EQ(puzzle.IsDead(board), c.dead);
    const Exhaustive all = ExploreAll(board, kStartCol, kStartRow);
    EXPECT_EQ(all.toClear[0] < 0, c.dead);
  }
}

// The purple above the shaft looks two pushes from the one inside it, but the blue between
// them never moves until a purple comes up from below: the bound pairs each with a purple that
// can reach it, the two at the bottom right.
TEST(SolverTest, BoundCountsOnlyPairsThatCanMeet) {
  const Board board = BoardFromRows({"..U...", ".#B#..", ".#U#..", "......", "....UU", "...B.."});
  const Puzzle puzzle(board);
  const ColourOnBoard on = ColourOn(puzzle, board, Purple);
  const uint8_t* occupant = on.occupant;
  const uint8_t* purples = on.cells;
  const int32_t count = on.count;
  ASSERT_EQ(count, 4);
  const int32_t start = puzzle.CellAt(kStartCol, kStartRow);
  EXPECT_EQ(puzzle.ColourBound(purples, count), 3);
  EXPECT_GT(puzzle.ReachBound(occupant, start, purples, count), 10);
  const Exhaustive all = ExploreAll(board, kStartCol, kStartRow);
  ASSERT_GE(all.toClear[0], 0);
  EXPECT_GT(puzzle.LowerBound(board, kStartCol, kStartRow), 10);
  EXPECT_LE(puzzle.LowerBound(board, kStartCol, kStartRow), all.toClear[0]);
}

// The guide by lines leaves out two reds of the bottom row with a blue stuck between them (the
// other blue could still come down onto it, so they can meet), and nothing else: not when the
// blue can be pushed aside, nor when the reds can leave their row.
TEST(SolverTest, GuideByLinesLeavesOutPairsAcrossAStuckBlock) {
  struct Case {
    std::vector<std::string> rows;
    bool leftOut;
  };
  const std::vector<Case> cases = {
      {{"......", "....B.", "RBR..."}, true},
      {{"......", "....B.", "R.B.R."}, false},
      {{"......", "....B.", "RBR...", "......"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.rows));
    const Board board = BoardFromRows(c.rows);
    const Puzzle puzzle(board);
    Puzzle guided = puzzle;
    guided.GuideByLines();
    const ColourOnBoard on = ColourOn(puzzle, board, Red);
    const uint8_t* occupant = on.occupant;
    const uint8_t* reds = on.cells;
    const int32_t count = on.count;
    ASSERT_EQ(count, 2);
    const int32_t start = puzzle.CellAt(kStartCol, kStartRow);
    const int32_t plain = puzzle.ReachBound(occupant, start, reds, count);
    ASSERT_LT(plain, kInfinite);
    EXPECT_EQ(guided.ReachBound(occupant, start, reds, count), c.leftOut ? kInfinite : plain);
  }
}

TEST(SolverTest, LockedRegions) {
  struct Case {
    std::vector<std::string> rows;
    bool locked;
  };
  const std::vector<Case> cases = {
      // The purple block at (5,2) can only go down into the dead end below it, or vanish with a
      // partner from above that nobody can push down (row 1 is the top). The blue block beside the
      // dead end can only be pushed into it. Every block could move, yet none of the four can go.
      {{"......", "U..#U#", "B..B.#", "...###"}, true},
      // A way round into the dead end (and a partner that can reach row 1 from below): the figure
      // gets behind both blocks.
      {{"......", "...#U#", "BU.B..", "...#.."}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.rows));
    const Board board = BoardFromRows(c.rows);
    const Puzzle puzzle(board);
    const Exhaustive all = ExploreAll(board, kStartCol, kStartRow);
    EXPECT_EQ(all.toClear[0] < 0, c.locked);
    EXPECT_EQ(FindLockedBlock(puzzle, board, kStartCol, kStartRow).found, c.locked);
    // The frozen-set test does not see it: every block could move.
    const ColourOnBoard on = ColourOn(puzzle, board, Purple);
    EXPECT_FALSE(puzzle.HasFrozenBlock(on.occupant, puzzle.CellAt(kStartCol, kStartRow)));
    // Where each block can still go, with the figure on its side, does: the purple in the dead
    // end can never meet the other one.
    EXPECT_EQ(puzzle.LowerBound(board, kStartCol, kStartRow) >= kInfinite, c.locked);
    EXPECT_EQ(puzzle.IsDead(board), c.locked);
  }
  // With the figure already inside the dead end it is not locked.
  const Board board = BoardFromRows(cases[0].rows);
  EXPECT_FALSE(FindLockedBlock(Puzzle(board), board, 5, 3).found);
}

// The red at the mouth of the shaft can only go up into it for good, or down once the figure is
// inside, which it can only reach past the green (or the red itself). The green goes to its
// partner only when pushed from inside the shaft. Each colour alone clears; together they never
// do, and the tests of blocks one by one cannot tell.
TEST(SolverTest, TwoColoursThatNeedOneCell) {
  struct Case {
    std::vector<std::string> rows;
    bool dead;
  };
  const std::vector<Case> cases = {
      {{"..#.#..", "..#.G..", "...R#G.", ".....#.", "..#R..."}, true},
      // The other red can be pushed up the column into it.
      {{"..#.#..", "..#.G..", "...R#G.", ".R...#.", "..#...."}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.rows));
    const Board board = BoardFromRows(c.rows);
    const Puzzle puzzle(board);
    const Exhaustive all = ExploreAll(board, kStartCol, kStartRow);
    ASSERT_EQ(all.toClear[0] < 0, c.dead);
    const ColourOnBoard on = ColourOn(puzzle, board, Red);
    const int32_t start = puzzle.CellAt(kStartCol, kStartRow);
    EXPECT_FALSE(puzzle.NeverClears(on.occupant, start));
    ColourSubsets subsets(puzzle, 6, 4000);
    EXPECT_EQ(subsets.Dead(on.occupant, start), c.dead);
    // Neither colour alone is the trouble.
    EXPECT_FALSE(subsets.DeadAlone(on.occupant, start, 1u << Red));
    EXPECT_FALSE(subsets.DeadAlone(on.occupant, start, 1u << Green));
  }
}

// Never dead where the board clears, on the small boards and on boards of three colours in each
// other's way, searched together. Where it does fire alone is in TwoColoursThatNeedOneCell.
TEST(SolverTest, ColoursAloneNeverCallAClearablePositionDead) {
  std::vector<std::vector<std::string>> boards = AllSmallBoards();
  boards.push_back({"....", ".RBG", ".GBR", "...."});
  boards.push_back({".....", ".RBG.", "..#..", ".GBR."});
  boards.push_back({"....#", ".R.G.", "B#B..", ".GR.."});
  boards.push_back({"....", "RGB.", ".#..", "BGR.", "...."});
  int64_t fired = 0;
  for (const auto& rows : boards) {
    SCOPED_TRACE(Joined(rows));
    const Board board = BoardFromRows(rows);
    const Puzzle puzzle(board);
    ColourSubsets subsets(puzzle, 6, 4000);
    const Exhaustive all = ExploreAll(board, kStartCol, kStartRow);
    for (size_t i = 0; i < all.boards.size(); ++i) {
      const auto [col, row] = all.players[i];
      const bool dead =
          subsets.Dead(ColourOn(puzzle, all.boards[i], Red).occupant, puzzle.CellAt(col, row));
      if (all.toClear[i] >= 0) {
        ASSERT_FALSE(dead) << DrawBoard(all.boards[i], col, row);
      }
      fired += dead ? 1 : 0;
    }
  }
  EXPECT_GT(fired, 0);
}

// What the game is told: the blocks that make a position dead, by the test that finds them.
TEST(DeadBlocksTest, NamesTheBlocksResponsible) {
  using Cells = std::vector<std::pair<int32_t, int32_t>>;
  struct Case {
    std::vector<std::string> rows;
    const char* reason;  // a word of the test's reason, nullptr when not dead
    Cells blocks;
  };
  const std::vector<Case> cases = {
      // Three reds: one is always left.
      {{"....", ".R..", "..R.", ".R.."}, "bare walls", {{2, 2}, {2, 4}, {3, 3}}},
      // Each blue stands in the way of the reds' only meeting, and each red in the blues': none
      // of the four can ever be pushed or hit, though either pair could meet on bare walls.
      {{"...", ".RB", ".BR"}, "never be pushed", {{2, 2}, {2, 3}, {3, 2}, {3, 3}}},
      // Each red can only sink into the dead end below it, where the figure never gets behind it.
      {{".....", "#R#R#", "#.#.#"}, "where each can still go", {{2, 2}, {4, 2}}},
      {{".RR."}, nullptr, {}},
      {{".....", ".R.B.", "..B.R"}, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.rows));
    const Board board = BoardFromRows(c.rows);
    const DeadBlocks found = FindDeadBlocks(board, kStartCol, kStartRow);
    EXPECT_EQ(found.dead, c.reason != nullptr);
    if (c.reason != nullptr) {
      EXPECT_NE(found.reason.find(c.reason), std::string::npos) << found.reason;
    }
    EXPECT_EQ(found.blocks, c.blocks);
    const Exhaustive all = ExploreAll(board, kStartCol, kStartRow);
    EXPECT_EQ(all.toClear[0] < 0, found.dead);  // these boards clear unless the test fires
  }
}

}  // namespace
}  // namespace solver
