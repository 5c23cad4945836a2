// Rerouting stretches of a solution, against exhaustive search on small boards.
#include "solver/reroute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "board/move_string.h"
#include "board/position.h"
#include "small_boards.h"
#include "solver/board_text.h"
#include "solver/push_paths.h"
#include "solver/puzzle.h"
#include "solver/replay.h"
#include "solver/window_search.h"

namespace solver {
namespace {

// Far more than these boards need, and the same in every build.
ShortenOptions SmallBoardBudget() {
  ShortenOptions options;
  options.budgetNodes = 2000000;
  options.stretchNodes = 200000;
  options.kicks = 3;  // a few, to go through them: the boards' fewest moves need none
  return options;
}

// The small boards that can be cleared but not without a move, each with every position searched
// once for both tests.
const std::vector<std::pair<std::vector<std::string>, Exhaustive>>& ClearableBoards() {
  static const auto* boards = [] {
    auto* out = new std::vector<std::pair<std::vector<std::string>, Exhaustive>>();
    for (const auto& rows : AllSmallBoards()) {
      Exhaustive all = ExploreAll(BoardFromRows(rows), kStartCol, kStartRow);
      if (all.toClear[0] > 0) {
        out->emplace_back(rows, std::move(all));
      }
    }
    return out;
  }();
  return *boards;
}

// A poor solution: a random walk over moves that keep the board clearable, taking a move
// towards the clear board only one time in three, the same on every run.
std::string PoorSolution(const Exhaustive& all, uint32_t seed) {
  std::map<std::string, size_t> index;
  auto keyOf = [](const Board& board, int32_t col, int32_t row) {
    std::string key(reinterpret_cast<const char*>(board.cell), sizeof board.cell);
    key += static_cast<char>(col);
    key += static_cast<char>(row);
    return key;
  };
  for (size_t i = 0; i < all.boards.size(); ++i) {
    index[keyOf(all.boards[i], all.players[i].first, all.players[i].second)] = i;
  }
  std::mt19937 random(seed);
  std::string moves;
  size_t at = 0;
  while (all.toClear[at] > 0) {
    std::vector<std::pair<int32_t, size_t>> clearable;  // facing, position after it
    std::vector<std::pair<int32_t, size_t>> closer;
    for (int32_t facing = Down; facing <= Up; ++facing) {
      Position next{all.boards[at], all.players[at].first, all.players[at].second};
      if (Step(next, facing).outcome == MoveOutcome::Blocked) {
        continue;
      }
      const size_t child = index.at(keyOf(next.board, next.col, next.row));
      if (all.toClear[child] >= 0) {
        clearable.emplace_back(facing, child);
      }
      if (all.toClear[child] == all.toClear[at] - 1) {
        closer.emplace_back(facing, child);
      }
    }
    // Past a few hundred moves, straight to the clear board.
    const bool wander = moves.size() < 300 && random() % 3 != 0;
    const auto& from = wander ? clearable : closer;
    const auto [facing, child] = from[random() % from.size()];
    moves += LetterOfFacing(facing);
    at = child;
  }
  return moves;
}

// From the start to the clear board with no block held, the search of a stretch is the fewest
// moves; and asked for fewer than that, it searches everything and finds nothing.
TEST(RerouteTest, StretchSearchFindsTheFewestMoves) {
  for (const auto& [rows, all] : ClearableBoards()) {
    SCOPED_TRACE(Joined(rows));
    const Board board = BoardFromRows(rows);
    const Puzzle puzzle(board);
    Stretch stretch;
    stretch.from = board;
    stretch.col = kStartCol;
    stretch.row = kStartRow;
    stretch.to = board;
    for (auto& column : stretch.to.cell) {
      for (int32_t& cell : column) {
        cell = IsBlock(cell) ? Empty : cell;
      }
    }
    const StretchResult found = SearchStretch(puzzle, stretch);
    ASSERT_TRUE(found.solved);
    EXPECT_TRUE(found.exhausted);
    EXPECT_EQ(found.cost, all.toClear[0]);
    const std::string moves = MovesForPushes(board, kStartCol, kStartRow, found.pushes);
    EXPECT_EQ(static_cast<int32_t>(moves.size()), found.cost);
    EXPECT_TRUE(Replay(board, kStartCol, kStartRow, moves).cleared) << moves;
    stretch.upperBound = all.toClear[0];
    const StretchResult none = SearchStretch(puzzle, stretch);
    EXPECT_FALSE(none.solved);
    EXPECT_TRUE(none.exhausted);
  }
  EXPECT_GE(ClearableBoards().size(), 15u);
}

// A poor solution comes back strictly shorter and still clearing the board, never below the
// fewest moves, and the same on every run; where it has few enough pushes for one stretch to
// cover it, at the fewest.
TEST(RerouteTest, ShortensPoorSolutions) {
  const ShortenOptions options = SmallBoardBudget();
  int32_t shortened = 0;
  int32_t wholeStretch = 0;
  uint32_t seed = 0;
  for (const auto& [rows, all] : ClearableBoards()) {
    const Board board = BoardFromRows(rows);
    const std::string poor = PoorSolution(all, ++seed);
    SCOPED_TRACE(Joined(rows) + " " + poor);
    ASSERT_TRUE(Replay(board, kStartCol, kStartRow, poor).cleared);
    const std::vector<Push> pushes = PushesOf({board, kStartCol, kStartRow}, poor);
    const std::string walked = MovesForPushes(board, kStartCol, kStartRow, pushes);
    if (static_cast<int32_t>(walked.size()) == all.toClear[0]) {
      continue;  // the walks alone were the waste
    }
    const std::string shorter = Shorten(board, kStartCol, kStartRow, poor, options);
    const ReplayResult replay = Replay(board, kStartCol, kStartRow, shorter);
    EXPECT_TRUE(replay.legal) << shorter;
    EXPECT_TRUE(replay.cleared) << shorter;
    EXPECT_LT(shorter.size(), walked.size());
    EXPECT_GE(static_cast<int32_t>(shorter.size()), all.toClear[0]);
    EXPECT_EQ(Shorten(board, kStartCol, kStartRow, poor, options), shorter);
    ++shortened;
    if (static_cast<int32_t>(pushes.size()) <= options.longestStretch) {
      EXPECT_EQ(static_cast<int32_t>(shorter.size()), all.toClear[0]);
      ++wholeStretch;
    }
  }
  // The table must hold poor solutions of both kinds, or the test proves less than it says.
  EXPECT_GE(shortened, 6);
  EXPECT_GE(wholeStretch, 4);
}

// A stretch in the middle: the blocks it leaves alone stay held, the rest of the solution is
// kept, and what comes back clears the board. Here the red pair goes right and back before the
// blues vanish; the stretch of those pushes is replaced, the blues' pushes are kept.
TEST(RerouteTest, ReplacesAStretchInTheMiddle) {
  const Board board = BoardFromRows({"......", ".R...R", "......", ".B...B", "......"});
  const std::vector<Push> detour = {{2, 2, Right}, {3, 2, Right}, {4, 2, Left},  {3, 2, Right},
                                    {4, 2, Right}, {5, 2, Right}, {2, 4, Right}, {3, 4, Right},
                                    {4, 4, Right}, {5, 4, Right}};
  const std::string poor = MovesForPushes(board, kStartCol, kStartRow, detour);
  ASSERT_TRUE(Replay(board, kStartCol, kStartRow, poor).cleared);
  ShortenOptions options = SmallBoardBudget();
  options.longestStretch = 5;  // never the whole solution: only the reds' stretch can change
  options.looseRadius = 0;     // the blues stay held while the reds' stretch is searched
  const std::string shorter = Reroute(board, kStartCol, kStartRow, poor, options);
  EXPECT_TRUE(Replay(board, kStartCol, kStartRow, shorter).cleared) << shorter;
  const std::vector<Push> pushes = PushesOf({board, kStartCol, kStartRow}, shorter);
  ASSERT_EQ(pushes.size(), 8u) << shorter;
  EXPECT_TRUE(std::equal(pushes.begin() + 4, pushes.end(), detour.begin() + 6, detour.end(),
                         [](const Push& a, const Push& b) {
                           return a.col == b.col && a.row == b.row && a.facing == b.facing;
                         }))
      << shorter;
  EXPECT_LT(shorter.size(), poor.size());
}

}  // namespace
}  // namespace solver
