// The solver against a plain breadth-first search over single moves on small boards.
#include "solver.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/push_rule.h"
#include "board_text.h"
#include "colour_subsets.h"
#include "locked_region.h"
#include "replay.h"

namespace solver {
namespace {

// A position as text: the cells of the small boards here (at most 6 x 6) and the figure's cell.
std::string KeyOf(const Board& board, int32_t col, int32_t row) {
  std::string key;
  for (int32_t x = 1; x <= 6; ++x) {
    for (int32_t y = 1; y <= 6; ++y) {
      key += static_cast<char>('0' + board.cell[x][y]);
    }
  }
  key += static_cast<char>('a' + col);
  key += static_cast<char>('a' + row);
  return key;
}

// Every position reachable from a start by single moves, and the fewest moves from each to a
// clear board (-1 where the board can never be cleared).
struct Exhaustive {
  std::vector<Board> boards;
  std::vector<std::pair<int32_t, int32_t>> players;
  std::vector<int32_t> toClear;
};

Exhaustive ExploreAll(const Board& start, int32_t col, int32_t row) {
  Exhaustive all;
  std::unordered_map<std::string, int32_t> index;
  std::vector<std::vector<int32_t>> parentsOf;
  auto add = [&](const Board& board, int32_t c, int32_t r) {
    const auto [it, added] =
        index.emplace(KeyOf(board, c, r), static_cast<int32_t>(all.boards.size()));
    if (added) {
      all.boards.push_back(board);
      all.players.emplace_back(c, r);
      parentsOf.emplace_back();
    }
    return it->second;
  };
  add(start, col, row);
  for (size_t i = 0; i < all.boards.size(); ++i) {
    if (BlocksLeft(all.boards[i]) == 0) {
      continue;  // the stage ends when the last block goes
    }
    for (int32_t facing = Down; facing <= Up; ++facing) {
      Board next = all.boards[i];
      const auto [c, r] = all.players[i];
      if (ApplyMove(next, c, r, facing) == MoveOutcome::Blocked) {
        continue;
      }
      const CellStep step = StepFor(facing);
      const int32_t child = add(next, c + step.dx, r + step.dy);
      parentsOf[static_cast<size_t>(child)].push_back(static_cast<int32_t>(i));
    }
  }
  all.toClear.assign(all.boards.size(), -1);
  std::vector<int32_t> queue;
  for (size_t i = 0; i < all.boards.size(); ++i) {
    if (BlocksLeft(all.boards[i]) == 0) {
      all.toClear[i] = 0;
      queue.push_back(static_cast<int32_t>(i));
    }
  }
  for (size_t head = 0; head < queue.size(); ++head) {
    const int32_t at = queue[head];
    for (const int32_t parent : parentsOf[static_cast<size_t>(at)]) {
      if (all.toClear[static_cast<size_t>(parent)] < 0) {
        all.toClear[static_cast<size_t>(parent)] = all.toClear[static_cast<size_t>(at)] + 1;
        queue.push_back(parent);
      }
    }
  }
  return all;
}

SolveOptions SmallBoardOptions() {
  SolveOptions options;
  options.budgetSeconds = 30;
  options.budgetMb = 512;
  return options;
}

// Boards small enough to search every position of.
const std::vector<std::vector<std::string>> kSmallBoards = {
    {".R.R"},
    {"..R", "...", "R.."},
    {"....", "RB..", "BR..", "...."},
    {"....", ".RR.", ".BB.", "...."},
    {"...#", ".R.#", "..R.", "#..."},
    {"..G..", ".#.#.", "..G..", "....."},
    {"....#", ".RB..", ".BR..", "....."},
    {"...R", "..#.", "R..."},
    {"...", ".Y.", "Y.Y", ".Y."},
    {"....", "R..B", ".BR.", "...."},
    {"R...", "....", "...R"},
    {"...", ".R.", ".B.", ".R.", ".B.", "..."},
};

// Random small boards, the same on every run.
std::vector<std::vector<std::string>> RandomBoards(int32_t count) {
  std::mt19937 random(20240611u);
  std::vector<std::vector<std::string>> boards;
  const std::string colours = "RBG";
  while (static_cast<int32_t>(boards.size()) < count) {
    const int32_t width = 3 + static_cast<int32_t>(random() % 2);
    const int32_t height = 3;
    std::vector<std::string> rows(static_cast<size_t>(height),
                                  std::string(static_cast<size_t>(width), '.'));
    auto free = [&]() -> char& {
      for (;;) {
        const size_t x = random() % static_cast<size_t>(width);
        const size_t y = random() % static_cast<size_t>(height);
        if ((x != 0 || y != 0) && rows[y][x] == '.') {
          return rows[y][x];
        }
      }
    };
    for (int32_t w = static_cast<int32_t>(random() % 3); w > 0; --w) {
      free() = '#';
    }
    const int32_t pairs = 1 + static_cast<int32_t>(random() % 2);
    for (int32_t p = 0; p < pairs; ++p) {
      const char colour = colours[random() % colours.size()];
      free() = colour;
      free() = colour;
    }
    boards.push_back(rows);
  }
  return boards;
}

std::vector<std::vector<std::string>> AllSmallBoards() {
  std::vector<std::vector<std::string>> boards = kSmallBoards;
  for (auto& rows : RandomBoards(30)) {
    boards.push_back(rows);
  }
  return boards;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const auto& row : rows) {
    text += row + "/";
  }
  return text;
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

// A board as the bound reads it: the block code on each compact cell, and the cells of one
// colour's blocks, ascending.
struct ColourOnBoard {
  uint8_t occupant[256] = {};
  uint8_t cells[kMaxBlocksOfColour] = {};
  int32_t count = 0;
};

ColourOnBoard ColourOn(const Puzzle& puzzle, const Board& board, int32_t colour) {
  ColourOnBoard on;
  for (int32_t cell = 0; cell < puzzle.CellCount(); ++cell) {
    const int32_t code = board.cell[puzzle.ColOf(cell)][puzzle.RowOf(cell)];
    on.occupant[cell] = static_cast<uint8_t>(IsBlock(code) ? code : 0);
    if (code == colour && on.count < kMaxBlocksOfColour) {
      on.cells[on.count++] = static_cast<uint8_t>(cell);
    }
  }
  return on;
}

TEST(SolverTest, BoundNeverExceedsFewestMovesAndDeadMeansUnsolvable) {
  int64_t positions = 0;
  int64_t dead = 0;
  for (const auto& rows : AllSmallBoards()) {
    SCOPED_TRACE(Joined(rows));
    const Board board = BoardFromRows(rows);
    const Puzzle puzzle(board);
    const Exhaustive all = ExploreAll(board, kStartCol, kStartRow);
    for (size_t i = 0; i < all.boards.size(); ++i) {
      const auto [col, row] = all.players[i];
      const int32_t bound = puzzle.LowerBound(all.boards[i], col, row);
      const bool isDead = puzzle.IsDead(all.boards[i]);
      ++positions;
      if (all.toClear[i] >= 0) {
        ASSERT_LE(bound, all.toClear[i]) << DrawBoard(all.boards[i], col, row);
        ASSERT_FALSE(isDead) << DrawBoard(all.boards[i], col, row);
        // Where it does fire is in LockedRegions; here it must stay silent.
        ASSERT_FALSE(FindLockedBlock(puzzle, all.boards[i], col, row).found)
            << DrawBoard(all.boards[i], col, row);
      } else {
        dead += isDead ? 1 : 0;
      }
    }
  }
  EXPECT_GT(positions, 1000);
  EXPECT_GT(dead, 0);  // the tests do fire on these boards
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

TEST(SolverTest, MovesForPushesWalksTheShortestWay) {
  const Board board = BoardFromRows({"....", ".R.R", "...."});
  // The figure walks from (1,1) down to (1,2), then pushes the block right into its partner.
  EXPECT_EQ(MovesForPushes(board, 1, 1, {Push{2, 2, Right}}), "DR");
  // No block stands at (3,2): that would be a walk, not a push.
  EXPECT_THROW(MovesForPushes(board, 1, 1, {Push{3, 2, Right}}), std::logic_error);
}

}  // namespace
}  // namespace solver
