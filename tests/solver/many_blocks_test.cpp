// Colours with many blocks: more than the pairing by subsets takes (kMaxBlocksOfColour), and more
// than the key of the colours-alone tests holds. On small boards every position is searched by
// single moves: the bound never goes above the fewest moves, never drops to 0 with blocks left,
// stays consistent, and whatever Solve says, a solution it reports replays to a clear board.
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
#include "solver/proof_search.h"
#include "solver/puzzle.h"
#include "solver/replay.h"
#include "solver/solver.h"

namespace solver {
namespace {

struct ManyBlocksBoard {
  std::vector<std::string> rows;
  int32_t reds;  // as drawn: the test checks the drawing
};

// Blocks packed close, so that the figure must vanish some before it can reach the others, and
// few enough empty cells that every position can be searched.
const std::vector<ManyBlocksBoard> kManyBlocksBoards = {
    {{"..RRR", "RRR.R", "RR.RR", "RRR.."}, 14},
    {{"..RRR.", "RBRR.R", "R#R.RR", "RRB.R."}, 14},
    {{"..RRR", "RRRR.", "RRRRR", "RRRR."}, 16},
    // A red walled into a corner can never meet a partner: never cleared.
    {{".RRRR", "RRR.R", "RR.##", "RRR#R"}, 14},
};

int32_t RedsOn(const Board& board) {
  int32_t reds = 0;
  for (const auto& column : board.cell) {
    for (const int32_t code : column) {
      reds += code == Red ? 1 : 0;
    }
  }
  return reds;
}

// Each board of the table searched once, for every test that asks.
const Exhaustive& Explored(size_t board) {
  static std::vector<Exhaustive> explored = [] {
    std::vector<Exhaustive> all;
    for (const ManyBlocksBoard& drawn : kManyBlocksBoards) {
      all.push_back(ExploreAll(BoardFromRows(drawn.rows), kStartCol, kStartRow));
    }
    return all;
  }();
  return explored[board];
}

// Every position of each board: the bound against the exact fewest moves, and over every move.
TEST(ManyBlocksTest, BoundIsSoundAndConsistentWithManyBlocksOfOneColour) {
  int64_t positions = 0;
  int64_t solvable = 0;
  for (size_t b = 0; b < kManyBlocksBoards.size(); ++b) {
    const ManyBlocksBoard& drawn = kManyBlocksBoards[b];
    SCOPED_TRACE(Joined(drawn.rows));
    const Board start = BoardFromRows(drawn.rows);
    ASSERT_EQ(RedsOn(start), drawn.reds);
    const Puzzle puzzle(start);
    const Exhaustive& all = Explored(b);
    std::unordered_map<std::string, size_t> indexOf;
    std::vector<int32_t> bounds(all.boards.size());
    for (size_t i = 0; i < all.boards.size(); ++i) {
      const auto [col, row] = all.players[i];
      indexOf.emplace(SmallBoardKey(all.boards[i], col, row), i);
      bounds[i] = puzzle.LowerBound(all.boards[i], col, row);
    }
    solvable += all.toClear[0] >= 0 ? 1 : 0;
    for (size_t i = 0; i < all.boards.size(); ++i) {
      const Board& board = all.boards[i];
      const auto [col, row] = all.players[i];
      const int32_t exact = all.toClear[i];
      const int32_t blocks = BlocksLeft(board);
      ++positions;
      // Each push vanishes one pair at most: never less than that, never 0 with blocks left.
      ASSERT_GE(bounds[i], blocks / 2) << DrawBoard(board, col, row);
      if (exact >= 0) {
        ASSERT_LE(bounds[i], exact) << DrawBoard(board, col, row);
      }
      if (bounds[i] >= kInfinite) {
        ASSERT_LT(exact, 0) << DrawBoard(board, col, row);
        continue;
      }
      for (int32_t facing = Down; facing <= Up && blocks > 0; ++facing) {
        Position next{board, col, row};
        if (Step(next, facing).outcome == MoveOutcome::Blocked) {
          continue;
        }
        const auto found = indexOf.find(SmallBoardKey(next.board, next.col, next.row));
        ASSERT_NE(found, indexOf.end());
        ASSERT_LE(bounds[i], 1 + bounds[found->second])
            << DrawBoard(board, col, row) << " then " << DrawBoard(next.board, next.col, next.row);
      }
    }
  }
  EXPECT_GT(positions, 1000);
  EXPECT_EQ(solvable, static_cast<int64_t>(kManyBlocksBoards.size()) - 1);
}

// The proof alone, and Solve with every phase: a solution replays to a clear board, a count said
// to be the fewest is the fewest, a lower bound is never above it, and a board that can be
// cleared is never said to be one that cannot.
TEST(ManyBlocksTest, SolveReportsOnlySolutionsThatClear) {
  for (size_t b = 0; b < kManyBlocksBoards.size(); ++b) {
    SCOPED_TRACE(Joined(kManyBlocksBoards[b].rows));
    const Board board = BoardFromRows(kManyBlocksBoards[b].rows);
    const int32_t fewest = Explored(b).toClear[0];

    ProofParams params;
    params.memoryBytes = int64_t{1} << 30;
    params.limits.nodes = 200000;
    const ProofResult proof = ProveFewestMoves(Puzzle(board), board, kStartCol, kStartRow, params);
    EXPECT_EQ(proof.solved, fewest >= 0);
    if (proof.solved) {
      EXPECT_EQ(proof.cost, fewest);
    }

    SolveOptions options;
    options.budgetSeconds = 0;
    options.budgetNodes = 20000;
    options.budgetMb = 512;
    const SolveReport report = Solve(board, kStartCol, kStartRow, options);
    switch (report.verdict) {
      case Verdict::Optimal:
        EXPECT_EQ(report.steps, fewest);
        [[fallthrough]];
      case Verdict::Found: {
        const ReplayResult replay = Replay(board, kStartCol, kStartRow, report.moves);
        EXPECT_TRUE(replay.legal && replay.cleared) << report.moves;
        EXPECT_EQ(replay.steps, report.steps);
        EXPECT_LE(report.lowerBound, fewest);
        break;
      }
      case Verdict::Unsolvable:
        EXPECT_LT(fewest, 0);
        break;
      case Verdict::NotFound:
        if (fewest >= 0) {
          EXPECT_LE(report.lowerBound, fewest);
        }
        break;
    }
  }
}

// The bound that stands in for the pairing by subsets, tried where both can run: on the walls of
// every stage, random sets of 2 to 12 cells. Never above the cheapest pairing, never below a push
// per pair, and close to the pairing more often than not.
TEST(ManyBlocksTest, AssignmentBoundNeverAboveTheCheapestPairing) {
  std::mt19937 random(20250611u);
  int32_t finite = 0;
  int32_t exact = 0;
  for (int32_t stage = 1; stage <= 20; ++stage) {
    const Puzzle puzzle(StageBoard(stage));
    for (int32_t trial = 0; trial < 200; ++trial) {
      const int32_t count = 2 * (1 + static_cast<int32_t>(random() % 6));
      std::vector<uint8_t> cells;
      while (static_cast<int32_t>(cells.size()) < count) {
        const auto cell = static_cast<uint8_t>(random() % puzzle.CellCount());
        if (std::find(cells.begin(), cells.end(), cell) == cells.end()) {
          cells.push_back(cell);
        }
      }
      std::sort(cells.begin(), cells.end());
      const int32_t pairing = puzzle.ColourBound(cells.data(), count);
      const int32_t assigned = PairingBoundByAssignment(puzzle, cells.data(), count);
      SCOPED_TRACE("stage " + std::to_string(stage) + ", " + std::to_string(count) + " blocks");
      ASSERT_LE(assigned, pairing);
      ASSERT_GE(assigned, count / 2);
      if (pairing < kInfinite) {
        ++finite;
        exact += assigned == pairing ? 1 : 0;
      }
    }
  }
  EXPECT_GT(finite, 1000);
  EXPECT_GT(exact, finite / 2);
  // Past what its table takes, one push per pair; an odd count never pairs at all.
  const Puzzle whole(StageBoard(1));
  std::vector<uint8_t> many(kMostAssignedBlocks + 2);
  for (size_t k = 0; k < many.size(); ++k) {
    many[k] = static_cast<uint8_t>(k);
  }
  const auto count = static_cast<int32_t>(many.size());
  EXPECT_EQ(PairingBoundByAssignment(whole, many.data(), count), count / 2);
  EXPECT_EQ(PairingBoundByAssignment(whole, many.data(), count - 1), kInfinite);
}

// Boards of too many positions to search them all: 30 reds packed on 6 x 6 cells, and 70 on the
// whole playfield (more than the keys once held of one colour). Whatever Solve says within its
// budget is true: both can be cleared, and the bound counts a push per pair at least.
TEST(ManyBlocksTest, SolveTellsTheTruthOnBoardsTooLargeToSearch) {
  struct Crowded {
    std::vector<std::string> rows;
    int32_t reds;
    int64_t nodes;
  };
  const std::string pairs = ".RR.RR.RR.RR.RR.RR";
  const std::string open(18, '.');
  const std::vector<Crowded> boards = {
      {{"..RRRR", "RRRRRR", "RRR.RR", "RRRRRR", "RR.RRR", "RRRR.."}, 30, 2000},
      {{open, pairs, open, pairs, open, pairs, open, pairs, open, pairs, open,
        ".RR.RR.RR.RR.RR..."},
       70,
       10},
  };
  for (const Crowded& crowded : boards) {
    SCOPED_TRACE(Joined(crowded.rows));
    const Board board = BoardFromRows(crowded.rows);
    ASSERT_EQ(RedsOn(board), crowded.reds);
    SolveOptions options;
    options.budgetSeconds = 0;
    options.budgetNodes = crowded.nodes;
    options.budgetMb = 512;
    const SolveReport report = Solve(board, kStartCol, kStartRow, options);
    EXPECT_GE(report.startBound, crowded.reds / 2);
    EXPECT_GE(report.lowerBound, report.startBound);
    ASSERT_NE(report.verdict, Verdict::Unsolvable);
    if (report.verdict == Verdict::NotFound) {
      EXPECT_TRUE(report.moves.empty());
      continue;
    }
    const ReplayResult replay = Replay(board, kStartCol, kStartRow, report.moves);
    EXPECT_TRUE(replay.legal && replay.cleared) << report.moves;
    EXPECT_LE(report.lowerBound, report.steps);
  }
}

}  // namespace
}  // namespace solver
