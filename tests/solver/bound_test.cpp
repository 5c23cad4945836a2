// The bound in moves (walking counted) against exhaustive search on small boards: never above the
// fewest moves, never more than one above the bound after any single move (consistent, as the
// proof's A* needs), infinite only where the board can never be cleared. Then its parts one by
// one, and the proof search with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/position.h"
#include "small_boards.h"
#include "solver/board_text.h"
#include "solver/lower_bound.h"
#include "solver/pair_moves.h"
#include "solver/position_key.h"
#include "solver/proof_search.h"
#include "solver/push_paths.h"
#include "solver/puzzle.h"
#include "solver/replay.h"
#include "solver/solver.h"

namespace solver {
namespace {

// Boards drawn by hand for the bound: long walks before the first push, pairs whose pushes need
// the figure on the far side, colours whose pairs each need their own walk, and blocks in each
// other's way.
const std::vector<std::vector<std::string>> kBoundBoards = {
    {"......RR."},
    {"....", "....", "...R", "..R."},
    {".....", "..#..", ".R.R.", "....."},
    {"R...", "....", "....", "...R"},
    {"....", ".R.B", "....", "B.R."},
    {"....", "R..B", "....", "B..R"},
    {"....", ".RR.", "....", "..GG"},
    {"...#", ".R..", "#B.R", ".B.."},
    {"....", "R#B.", "....", "B#R."},
    {"....", "RBR.", "....", "..B."},
};

// Random boards of 4 x 4 to 6 x 5 cells with 2 to 6 blocks of 1 to 3 colours and a few walls, the
// same on every run. The larger boards get fewer blocks, so that every position can be searched.
std::vector<std::vector<std::string>> RandomBoundBoards(int32_t count) {
  std::mt19937 random(20250301u);
  std::vector<std::vector<std::string>> boards;
  const std::string colours = "RBG";
  while (static_cast<int32_t>(boards.size()) < count) {
    const int32_t width = 4 + static_cast<int32_t>(random() % 3);
    const int32_t height = 4 + static_cast<int32_t>(random() % 2);
    RandomRows rows(random, width, height);
    const int32_t walls = static_cast<int32_t>(random() % 4);
    for (int32_t w = walls; w > 0; --w) {
      rows.FreeCell() = '#';
    }
    const int32_t open = width * height - walls;
    const int32_t maxPairs = open <= 14 ? 3 : open <= 18 ? 2 : 1;
    const int32_t pairs = 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(maxPairs));
    const int32_t used = 1 + static_cast<int32_t>(random() % 3);
    for (int32_t p = 0; p < pairs; ++p) {
      const char colour = colours[random() % static_cast<uint32_t>(used)];
      rows.FreeCell() = colour;
      rows.FreeCell() = colour;
    }
    boards.push_back(rows.Rows());
  }
  return boards;
}

std::vector<std::vector<std::string>> BoundBoards() {
  std::vector<std::vector<std::string>> boards = kBoundBoards;
  for (auto& rows : RandomBoundBoards(30)) {
    boards.push_back(rows);
  }
  for (auto& rows : AllSmallBoards()) {
    boards.push_back(rows);
  }
  return boards;
}

// The parts of the bound on one position, each alone.
struct Parts {
  int32_t whole = 0;      // Puzzle::LowerBound
  int32_t firstPush = 0;  // FirstPushWalk + the colours' matchings
  int32_t pairMoves = 0;  // PairMovesBound
};

Parts PartsOf(const Puzzle& puzzle, const Board& board, int32_t col, int32_t row) {
  Parts parts;
  parts.whole = puzzle.LowerBound(board, col, row);
  const Layout layout = LayoutOfBoard(puzzle, board);
  const int32_t player = puzzle.CellAt(col, row);
  const uint8_t* cells[kColourCount];
  int32_t pushes = 0;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    cells[colour] = layout.cells[colour];
    const int32_t one =
        puzzle.ReachBound(layout.occupant, player, layout.cells[colour], layout.counts[colour]);
    pushes = std::min(kInfinite, pushes + one);
  }
  const int32_t walk = FirstPushWalk(puzzle, layout.occupant, player);
  parts.firstPush = std::min(kInfinite, pushes + walk);
  parts.pairMoves = PairMovesBound(puzzle, player, cells, layout.counts);
  return parts;
}

TEST(BoundTest, NeverAboveFewestMovesAndConsistentOverEveryMove) {
  int64_t positions = 0;
  int64_t edges = 0;
  int64_t aboveOldBound = 0;
  int64_t infinite = 0;
  for (const auto& rows : BoundBoards()) {
    SCOPED_TRACE(Joined(rows));
    const Board start = BoardFromRows(rows);
    const Puzzle puzzle(start);
    const Exhaustive all = ExploreAll(start, kStartCol, kStartRow);
    std::unordered_map<std::string, size_t> indexOf;
    std::vector<Parts> parts(all.boards.size());
    for (size_t i = 0; i < all.boards.size(); ++i) {
      indexOf.emplace(SmallBoardKey(all.boards[i], all.players[i].first, all.players[i].second), i);
      parts[i] = PartsOf(puzzle, all.boards[i], all.players[i].first, all.players[i].second);
    }
    for (size_t i = 0; i < all.boards.size(); ++i) {
      const Board& board = all.boards[i];
      const auto [col, row] = all.players[i];
      const Parts& here = parts[i];
      const int32_t exact = all.toClear[i];
      ++positions;
      if (exact >= 0) {
        ASSERT_LE(here.whole, exact) << DrawBoard(board, col, row);
        ASSERT_LE(here.firstPush, exact) << DrawBoard(board, col, row);
        ASSERT_LE(here.pairMoves, exact) << DrawBoard(board, col, row);
      }
      if (here.whole >= kInfinite) {
        ASSERT_LT(exact, 0) << DrawBoard(board, col, row);
        ++infinite;
        continue;  // the searches never expand a position they know to be dead
      }
      {
        // The bound of the push matchings alone (the bound before walking counted).
        const Layout layout = LayoutOfBoard(puzzle, board);
        const int32_t player = puzzle.CellAt(col, row);
        int32_t bounds[kColourCount];
        const uint8_t* cells[kColourCount];
        for (int32_t colour = 0; colour < kColourCount; ++colour) {
          bounds[colour] = puzzle.ReachBound(layout.occupant, player, layout.cells[colour],
                                             layout.counts[colour]);
          cells[colour] = layout.cells[colour];
        }
        const int32_t old = BoundFrom(puzzle, player, bounds, cells, layout.counts);
        ASSERT_GE(here.whole, old);
        aboveOldBound += here.whole > old ? 1 : 0;
      }
      if (BlocksLeft(board) == 0) {
        continue;
      }
      for (int32_t facing = Down; facing <= Up; ++facing) {
        Position next{board, col, row};
        if (Step(next, facing).outcome == MoveOutcome::Blocked) {
          continue;
        }
        const auto found = indexOf.find(SmallBoardKey(next.board, next.col, next.row));
        ASSERT_NE(found, indexOf.end());
        const Parts& after = parts[found->second];
        ++edges;
        ASSERT_LE(here.whole, 1 + after.whole)
            << DrawBoard(board, col, row) << " then " << DrawBoard(next.board, next.col, next.row);
        if (here.firstPush < kInfinite) {
          ASSERT_LE(here.firstPush, 1 + after.firstPush) << DrawBoard(board, col, row);
        }
        if (here.pairMoves < kInfinite) {
          ASSERT_LE(here.pairMoves, 1 + after.pairMoves) << DrawBoard(board, col, row);
        }
      }
    }
  }
  EXPECT_GT(positions, 10000);
  EXPECT_GT(edges, 10000);
  EXPECT_GT(aboveOldBound, positions / 10);  // walking does count
  EXPECT_GT(infinite, 0);
}

// The table of a pair alone is the exact fewest moves wherever the board holds just that pair.
TEST(BoundTest, PairMovesAreExactForOnePairAlone) {
  int64_t checked = 0;
  for (const auto& rows : kBoundBoards) {
    const Board start = BoardFromRows(rows);
    const Puzzle puzzle(start);
    const PairMoves& table = puzzle.PairMovesTable();
    for (int32_t a = 0; a < puzzle.CellCount(); ++a) {
      for (int32_t b = a + 1; b < puzzle.CellCount(); b += 4) {
        Board board = start;
        for (int32_t c = 0; c < puzzle.CellCount(); ++c) {
          board.cell[puzzle.ColOf(c)][puzzle.RowOf(c)] = c == a || c == b ? Red : Empty;
        }
        const int32_t figure = (a + b + 1) % puzzle.CellCount();
        if (figure == a || figure == b) {
          continue;
        }
        SCOPED_TRACE(DrawBoard(board, puzzle.ColOf(figure), puzzle.RowOf(figure)));
        const Exhaustive all = ExploreAll(board, puzzle.ColOf(figure), puzzle.RowOf(figure));
        for (size_t i = 0; i < all.boards.size(); ++i) {
          const ColourOnBoard on = ColourOn(puzzle, all.boards[i], Red);
          if (on.count != 2) {
            continue;
          }
          const auto [col, row] = all.players[i];
          const int32_t moves = table.Moves(puzzle.CellAt(col, row), on.cells[0], on.cells[1]);
          ASSERT_EQ(moves >= kInfinite ? -1 : moves, all.toClear[i]);
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 5000);
}

// The figure walks five cells to get behind the pair: the pushes alone say 1, the moves 6.
TEST(BoundTest, CountsTheWalkToTheFirstPush) {
  const Board board = BoardFromRows({"......RR."});
  const Puzzle puzzle(board);
  const Exhaustive all = ExploreAll(board, kStartCol, kStartRow);
  EXPECT_EQ(all.toClear[0], 6);
  EXPECT_EQ(puzzle.LowerBound(board, kStartCol, kStartRow), 6);
  // Two pairs on opposite sides: each alone needs its walk; the bound takes the larger.
  const Board two = BoardFromRows({".....", ".....", "RR..B", "....B"});
  const Puzzle twoPuzzle(two);
  const Exhaustive twoAll = ExploreAll(two, kStartCol, kStartRow);
  ASSERT_GE(twoAll.toClear[0], 0);
  EXPECT_GT(twoPuzzle.LowerBound(two, kStartCol, kStartRow), 2 + 1);
  EXPECT_LE(twoPuzzle.LowerBound(two, kStartCol, kStartRow), twoAll.toClear[0]);
}

// The proof's A* with the bound in moves: finishing gives the exact fewest moves, and a proof
// stopped early leaves a lower bound that is never above them.
TEST(ProofBoundTest, ProofWithMoveBoundMatchesBreadthFirstSearch) {
  int64_t proven = 0;
  std::vector<std::vector<std::string>> boards = kBoundBoards;
  for (auto& rows : AllSmallBoards()) {
    boards.push_back(rows);
  }
  for (const auto& rows : boards) {
    SCOPED_TRACE(Joined(rows));
    const Board board = BoardFromRows(rows);
    const Puzzle puzzle(board);
    const Exhaustive all = ExploreAll(board, kStartCol, kStartRow);
    ProofParams params;
    params.memoryBytes = int64_t{1} << 30;
    const ProofResult full = ProveFewestMoves(puzzle, board, kStartCol, kStartRow, params);
    ASSERT_TRUE(full.exhausted);
    if (all.toClear[0] < 0) {
      EXPECT_FALSE(full.solved);
      continue;
    }
    ASSERT_TRUE(full.solved);
    EXPECT_EQ(full.cost, all.toClear[0]);
    EXPECT_EQ(full.lowerBound, all.toClear[0]);
    ++proven;
    for (const int64_t nodes : {1, 3, 10}) {
      ProofParams small = params;
      small.limits.nodes = static_cast<uint64_t>(nodes);
      const ProofResult cut = ProveFewestMoves(puzzle, board, kStartCol, kStartRow, small);
      EXPECT_LE(cut.lowerBound, all.toClear[0]);
      EXPECT_GE(cut.lowerBound, puzzle.LowerBound(board, kStartCol, kStartRow));
    }
  }
  EXPECT_GT(proven, 20);
}

// Two threads expanding a priority's positions side by side prove what one does, and do the same
// run after run, since their children are offered in the batch's order whatever the threads'
// timing; a budget in positions is kept to the position. Three colours of six blocks, 27 moves at
// the fewest: its priorities hold hundreds of positions, so the batches are shared.
TEST(ProofBoundTest, TwoWorkersProveWhatOneDoes) {
  const Board board = BoardFromRows({"........", ".R.G.B..", "........", ".B.R.G..", "........"});
  const Puzzle puzzle(board);
  ProofParams params;
  params.memoryBytes = int64_t{1} << 30;
  const ProofResult one = ProveFewestMoves(puzzle, board, kStartCol, kStartRow, params);
  params.workers = 2;
  const ProofResult two = ProveFewestMoves(puzzle, board, kStartCol, kStartRow, params);
  const ProofResult again = ProveFewestMoves(puzzle, board, kStartCol, kStartRow, params);
  for (const ProofResult* proof : {&one, &two}) {
    ASSERT_TRUE(proof->exhausted);
    ASSERT_TRUE(proof->solved);
    EXPECT_EQ(proof->cost, 27);
    const std::string moves = MovesForPushes(board, kStartCol, kStartRow, proof->pushes);
    const ReplayResult replay = Replay(board, kStartCol, kStartRow, moves);
    EXPECT_TRUE(replay.cleared);
    EXPECT_EQ(replay.steps, 27);
  }
  EXPECT_EQ(again.expanded, two.expanded);
  EXPECT_EQ(MovesForPushes(board, kStartCol, kStartRow, again.pushes),
            MovesForPushes(board, kStartCol, kStartRow, two.pushes));

  params.limits.nodes = 2500;
  const ProofResult cut = ProveFewestMoves(puzzle, board, kStartCol, kStartRow, params);
  EXPECT_FALSE(cut.exhausted);
  EXPECT_EQ(cut.expanded, 2500u);
  EXPECT_LE(cut.lowerBound, 27);
  EXPECT_GE(cut.lowerBound, puzzle.LowerBound(board, kStartCol, kStartRow));
}

}  // namespace
}  // namespace solver
