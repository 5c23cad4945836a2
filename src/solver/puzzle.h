// Puzzle: a board's fixed tables, and what every search asks of a position (bound, dead or not).
//
// The tables are built in puzzle.cpp, the bounds in lower_bound.cpp, the tests of dead positions
// in dead_positions.cpp, and what they say of a whole Board in board_checks.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/cell.h"
#include "board/move_string.h"
#include "solver/grid_bits.h"
#include "solver/solver.h"

namespace solver {

constexpr int32_t kColourCount = Black - Red + 1;
// Open cells of the largest playfield: a colour may have a block on every one but the figure's.
// Compact cells and block counts are kept in single bytes.
constexpr int32_t kMostCells =
    (kLastPlayCol - kFirstPlayCol + 1) * (kLastPlayRow - kFirstPlayRow + 1);
static_assert(kMostCells <= 256);
// Blocks of one colour the bound pairs up exactly, and the pairing test looks at; a colour of
// more gets a weaker bound (PairingBoundByAssignment in lower_bound.h) and no pairing test.
constexpr int32_t kMaxBlocksOfColour = 12;
// Directions in the tables: 0 Down, 1 Left, 2 Right, 3 Up (a facing less one).
constexpr int32_t kDirections = 4;
constexpr int32_t Opposite(int32_t d) { return 3 - d; }

class BlockReach;
class PairMoves;
struct PairMovesCache;

// What never changes on a board: its open cells, the walls, and the distance tables the lower
// bound reads. Blocks are not part of it, so one Puzzle serves every position with these walls.
class Puzzle {
 public:
  explicit Puzzle(const Board& board);

  int32_t CellCount() const { return cellCount_; }
  // Compact index of an open cell, -1 for a wall.
  int32_t CellAt(int32_t col, int32_t row) const { return compact_[col][row]; }
  int32_t ColOf(int32_t cell) const { return cols_[cell]; }
  int32_t RowOf(int32_t cell) const { return rows_[cell]; }
  // The cell's bit in a GridBits, and the cell of a bit (-1 for a wall).
  int32_t BitOf(int32_t cell) const { return bitOf_[cell]; }
  int32_t CellOfBit(int32_t bit) const { return cellOfBit_[bit]; }
  // Every open cell, and every open cell without a block (occupant: 0 or the block code of each
  // compact cell).
  const GridBits& OpenBits() const { return open_; }
  GridBits FreeBits(const uint8_t* occupant) const;
  // The open cell one step in direction d, or -1.
  int32_t Next(int32_t cell, int32_t d) const { return next_[cell * 4 + d]; }
  // Fewest pushes that move a lone block from one cell to another (walls only), kInfinite if never.
  int32_t PushDistance(int32_t from, int32_t to) const;
  // Fewest pushes that bring two lone blocks of one colour together and vanish them, counting the
  // vanishing push; kInfinite if they can never meet.
  int32_t PairCost(int32_t a, int32_t b) const;
  // A hint for finding a solution, not a proof: blocks on these two cells never count as a pair.
  void ForbidPair(int32_t a, int32_t b);
  // A guide for finding a solution, not a proof: from now on ReachBound also leaves out two
  // blocks in a line with a block of another colour stuck between them (see LineBlocked in
  // lower_bound.cpp).
  void GuideByLines() { guideByLines_ = true; }
  // Steps between two open cells with no block in the way.
  int32_t WalkDistance(int32_t from, int32_t to) const;
  // The fewest moves of two blocks of one colour alone with the figure (solver/pair_moves.h),
  // built on first use (a second or so on a whole stage), then shared by copies of this Puzzle.
  const PairMoves& PairMovesTable() const;

  // Cheapest way to vanish all these blocks of one colour in pairs: kInfinite for an odd count.
  // Given pairs (bit j of pairs[i]: the i-th and j-th block can meet), only those pairs count.
  // Above kMaxBlocksOfColour blocks, a lower bound on it over every pair instead (never 0).
  int32_t ColourBound(const uint8_t* cells, int32_t count, const uint32_t* pairs = nullptr) const;
  // ColourBound over the pairs that can still meet from this position (see block_reach.h): the
  // blocks of one colour, ascending, on the board `occupant` with the figure on `player`.
  int32_t ReachBound(const uint8_t* occupant, int32_t player, const uint8_t* cells,
                     int32_t count) const;

  // A lower bound on the moves still needed from this position (blocks on board, figure at
  // (col, row)), walking counted (MoveBound in lower_bound.h); kInfinite when the position is dead.
  // withPairMoves false leaves out the pairs alone, whose table takes a fraction of a second to
  // build on a whole stage (a search that proves nothing need not wait for it).
  int32_t LowerBound(const Board& board, int32_t col, int32_t row, bool withPairMoves = true) const;
  // True when the position can never be cleared, by the solver's tests (never for a position
  // that can be cleared).
  bool IsDead(const Board& board) const;
  // Blocks no push can ever move or vanish (see FrozenBlocks in dead_positions.cpp): a position
  // with one is dead. occupant holds 0 or the block code of each compact cell; player, the
  // figure's compact cell, or -1 for anywhere.
  bool HasFrozenBlock(const uint8_t* occupant, int32_t player = -1) const;
  // The same, told that the board's only blocks stand on the `count` cells of `blocks`, which
  // saves the look at every cell.
  bool HasFrozenBlockAmong(const uint8_t* occupant, int32_t player, const int32_t* blocks,
                           int32_t count) const {
    return FrozenAmong(occupant, player, blocks, count, nullptr) > 0;
  }
  // Whether a push can leave a frozen set in a position that had none: the block pushed onto
  // `to` (compact cells, occupant as after the push) towards `direction` moved there (`moved`),
  // or vanished with its partner there. False only where none can be there (see
  // dead_positions.cpp), so that a search whose positions hold none may skip the test.
  bool MayFreezeByPush(const uint8_t* occupant, int32_t to, int32_t direction, bool moved) const;
  // The same, marking the frozen blocks in frozen (one byte per compact cell); returns how many.
  int32_t FrozenBlocks(const uint8_t* occupant, int32_t player, uint8_t* frozen) const;
  // False when some colour's blocks can never all be paired, from where each block can still go
  // (see block_reach.h).
  bool CanPairAll(const uint8_t* occupant, int32_t player = -1) const;
  // The block code of a colour whose blocks can never all be paired, or 0.
  int32_t UnpairedColour(const uint8_t* occupant, int32_t player) const;
  // Every test above that looks at one position: frozen blocks or a colour that cannot pair.
  bool NeverClears(const uint8_t* occupant, int32_t player) const {
    return HasFrozenBlock(occupant, player) || !CanPairAll(occupant, player);
  }
  // The same, told that the board's only blocks stand on the `count` cells of `blocks`, in
  // cell order: for small boards, where a look at every cell would cost more than the tests.
  bool NeverClearsFew(const uint8_t* occupant, int32_t player, const int32_t* blocks,
                      int32_t count) const;

 private:
  // FrozenBlocks among the `blockCount` blocks on `blocks`, the board's only ones.
  int32_t FrozenAmong(const uint8_t* occupant, int32_t player, const int32_t* blocks,
                      int32_t blockCount, uint8_t* frozen) const;

  int32_t cellCount_ = 0;
  int32_t compact_[kBoardColumns][kBoardRows];
  std::vector<int32_t> cols_;
  std::vector<int32_t> rows_;
  std::vector<int32_t> next_;
  std::vector<int32_t> bitOf_;
  int16_t cellOfBit_[GridBits::kWords * 64];
  GridBits open_;
  std::vector<uint16_t> pushDistance_;
  std::vector<uint16_t> pairCost_;
  std::vector<uint16_t> walkDistance_;
  std::shared_ptr<const BlockReach> reach_;
  std::shared_ptr<PairMovesCache> pairMoves_;
  bool guideByLines_ = false;
};

// FindDeadBlocks (solver.h) on a puzzle already built for the board's walls.
DeadBlocks FindDeadBlocks(const Puzzle& puzzle, const Board& board, int32_t playerCol,
                          int32_t playerRow);

// Steps from the figure's cell to every cell it can walk to around walls and blocks (occupant:
// 0 or the block code of each compact cell); -1 where it cannot.
void WalkSteps(const Puzzle& puzzle, const uint8_t* occupant, int32_t from, int16_t* walk);
// The same over the cells in `free` (Puzzle::FreeBits), for callers that keep them between walks.
void WalkSteps(const Puzzle& puzzle, const GridBits& free, int32_t from, int16_t* walk);
// The lowest cell the figure can walk to from `from`: one name for all the figure's places that
// reach the same pushes.
int32_t RegionCell(const Puzzle& puzzle, const uint8_t* occupant, int32_t from);

}  // namespace solver
