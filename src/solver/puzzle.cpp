// The fixed tables of a board: open cells, neighbours, and push, pair and walk distances.
#include "solver/puzzle.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "board/push_rule.h"
#include "solver/block_reach.h"
#include "solver/pair_moves.h"

namespace solver {

namespace {

// Numbers the cells that are not walls and works out, once per board, the distances that the
// lookups at the end read back. The constructor goes in dependency order: numbering and bits
// first, then neighbours, then push and walk distances, then pair costs built from the push
// distances. Tables hold kFar where there is no way, and the lookups hand that out as kInfinite.
// WalkSteps and RegionCell instead answer for a given set of blocks.
constexpr uint16_t kFar = 0xFFFF;

}  // namespace

void WalkSteps(const Puzzle& puzzle, const uint8_t* occupant, int32_t from, int16_t* walk) {
  WalkSteps(puzzle, puzzle.FreeBits(occupant), from, walk);
}

// `walk` needs room for CellCount() entries; cells the figure cannot reach keep -1.
void WalkSteps(const Puzzle& puzzle, const GridBits& free, int32_t from, int16_t* walk) {
  std::fill(walk, walk + puzzle.CellCount(), static_cast<int16_t>(-1));
  WalkRings(free, puzzle.BitOf(from), [&](int32_t bit, int32_t steps) {
    walk[puzzle.CellOfBit(bit)] = static_cast<int16_t>(steps);
  });
}

// Every cell of one connected free region gives the same answer, so positions that differ only by
// a walk can be recognised as equal.
int32_t RegionCell(const Puzzle& puzzle, const uint8_t* occupant, int32_t from) {
  // Compact cells are numbered column by column, as the bits are, so the lowest bit is the
  // lowest cell.
  return puzzle.CellOfBit(Flood(puzzle.FreeBits(occupant), puzzle.BitOf(from)).Lowest());
}

GridBits Puzzle::FreeBits(const uint8_t* occupant) const {
  GridBits free = open_;
  for (int32_t c = 0; c < cellCount_; ++c) {
    if (occupant[c] != 0) {
      free.Clear(bitOf_[c]);
    }
  }
  return free;
}

Puzzle::Puzzle(const Board& board) {
  for (auto& column : compact_) {
    for (int32_t& cell : column) {
      cell = -1;
    }
  }
  for (int32_t x = kFirstPlayCol; x <= kLastPlayCol; ++x) {
    for (int32_t y = kFirstPlayRow; y <= kLastPlayRow; ++y) {
      if (board.cell[x][y] != Wall) {
        compact_[x][y] = cellCount_++;
        cols_.push_back(x);
        rows_.push_back(y);
      }
    }
  }
  // Keeps a cell number within a byte and within the 256-entry arrays below. Distances stay under
  // 255, so a pair cost is at most 254 + 254 + 1 = 509 and cannot reach kFar.
  if (cellCount_ > 255) {
    throw std::logic_error("too many open cells");
  }
  std::fill(std::begin(cellOfBit_), std::end(cellOfBit_), static_cast<int16_t>(-1));
  for (int32_t c = 0; c < cellCount_; ++c) {
    const int32_t bit = GridBits::BitOf(cols_[c], rows_[c]);
    bitOf_.push_back(bit);
    cellOfBit_[bit] = static_cast<int16_t>(c);
    open_.Set(bit);
  }
  const int32_t n = cellCount_;
  next_.assign(static_cast<size_t>(n) * kDirections, -1);
  for (int32_t c = 0; c < n; ++c) {
    for (int32_t d = 0; d < kDirections; ++d) {
      const CellStep step = StepFor(d + 1);
      // Walls and cells outside the play area were left at -1 in compact_, so -1 here means no
      // neighbour. Directions count from 0, facings from 1.
      next_[c * 4 + d] = compact_[cols_[c] + step.dx][rows_[c] + step.dy];
    }
  }
  const size_t square = static_cast<size_t>(n) * static_cast<size_t>(n);
  pushDistance_.assign(square, kFar);
  walkDistance_.assign(square, kFar);
  std::vector<int32_t> queue(static_cast<size_t>(n));
  for (int32_t source = 0; source < n; ++source) {
    uint16_t* push = &pushDistance_[static_cast<size_t>(source) * n];
    uint16_t* walk = &walkDistance_[static_cast<size_t>(source) * n];
    // A block moves one cell when the cell behind it takes the figure and the cell ahead is open.
    size_t head = 0;
    size_t tail = 0;
    push[source] = 0;
    queue[tail++] = source;
    while (head < tail) {
      const int32_t c = queue[head++];
      for (int32_t d = 0; d < kDirections; ++d) {
        const int32_t ahead = Next(c, d);
        // Other blocks and the figure's way round are ignored. Distances are one-way: in a closed
        // row of cells 0, 1, 2 a block goes from 1 to 2 in one push, but never back, as no cell
        // lies behind it.
        if (ahead < 0 || Next(c, Opposite(d)) < 0 || push[ahead] != kFar) {
          continue;
        }
        push[ahead] = static_cast<uint16_t>(push[c] + 1);
        queue[tail++] = ahead;
      }
    }
    const uint8_t noBlocks[256] = {};
    int16_t steps[256];
    WalkSteps(*this, noBlocks, source, steps);
    for (int32_t c = 0; c < n; ++c) {
      walk[c] = steps[c] < 0 ? kFar : static_cast<uint16_t>(steps[c]);
    }
  }
  // Two blocks vanish when one stands at m with the figure behind it and the other at m + d: the
  // first is pushed to m, the second to m + d, then one more push.
  pairCost_.assign(square, kFar);
  std::vector<int32_t> toMeet(static_cast<size_t>(n));
  for (int32_t m = 0; m < n; ++m) {
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t partner = Next(m, d);
      if (partner < 0 || Next(m, Opposite(d)) < 0) {
        continue;
      }
      // Gathers the distances to `partner` once, as they lie in a column of the table while the
      // loops below run along rows.
      for (int32_t b = 0; b < n; ++b) {
        toMeet[b] = pushDistance_[static_cast<size_t>(b) * n + partner];
      }
      for (int32_t a = 0; a < n; ++a) {
        const int32_t da = pushDistance_[static_cast<size_t>(a) * n + m];
        if (da == kFar) {
          continue;
        }
        uint16_t* row = &pairCost_[static_cast<size_t>(a) * n];
        for (int32_t b = 0; b < n; ++b) {
          if (toMeet[b] == kFar || b == a) {
            continue;
          }
          // In a closed row of cells 0 to 3, blocks on 1 and 3 cost 2: one push to m = 2, none for
          // the partner on 3, and the last push.
          const int32_t cost = da + toMeet[b] + 1;
          if (cost < row[b]) {
            row[b] = static_cast<uint16_t>(cost);
            // Either block may be the one pushed last, so both orders are kept equal, and
            // comparing one of them is enough.
            pairCost_[static_cast<size_t>(b) * n + a] = static_cast<uint16_t>(cost);
          }
        }
      }
    }
  }
  // BlockReach is given this puzzle, so it is built only after the tables above are filled.
  reach_ = std::make_shared<const BlockReach>(*this);
  pairMoves_ = std::make_shared<PairMovesCache>();
}

int32_t Puzzle::PushDistance(int32_t from, int32_t to) const {
  const uint16_t d = pushDistance_[static_cast<size_t>(from) * cellCount_ + to];
  return d == kFar ? kInfinite : d;
}

int32_t Puzzle::PairCost(int32_t a, int32_t b) const {
  const uint16_t d = pairCost_[static_cast<size_t>(a) * cellCount_ + b];
  return d == kFar ? kInfinite : d;
}

// Clears both orders, as PairCost reads just the one it is asked for; the push and walk distances
// stay as they were.
void Puzzle::ForbidPair(int32_t a, int32_t b) {
  pairCost_[static_cast<size_t>(a) * cellCount_ + b] = kFar;
  pairCost_[static_cast<size_t>(b) * cellCount_ + a] = kFar;
}

int32_t Puzzle::WalkDistance(int32_t from, int32_t to) const {
  const uint16_t d = walkDistance_[static_cast<size_t>(from) * cellCount_ + to];
  return d == kFar ? kInfinite : d;
}

}  // namespace solver
