// The exact fewest moves of two blocks of one colour alone on the walls, with the figure: a table
// over every figure cell and every pair of cells, built once per board by a search backwards from
// the pair's vanishing.
//
// Why it bounds a real position (see PairMovesBound in lower_bound.cpp): take the blocks a and b
// that vanish together in a real solution. Play the same moves on a board that holds only a and
// b: a push of any other block becomes a step onto the cell it stood on, which is empty there; a
// push of a or b finds the cell ahead empty (or holding its partner, never another block of its
// colour, since a vanishes with the block it hits) as in the real game. So the real moves up to
// that vanishing clear the board of two, and the table's count is never more.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "solver/puzzle.h"

namespace solver {

class PairMoves {
 public:
  explicit PairMoves(const Puzzle& puzzle);

  // Fewest moves that vanish two blocks of one colour on cells a and b (a != b) with the figure
  // on `figure`, no other block on the board; kInfinite if they never can.
  int32_t Moves(int32_t figure, int32_t a, int32_t b) const {
    if (a > b) {
      std::swap(a, b);
    }
    const uint16_t d = moves_[(static_cast<size_t>(pairBase_[a]) + b) * cellCount_ + figure];
    return d == kFar ? kInfinite : d;
  }

 private:
  static constexpr uint16_t kFar = 0xFFFF;
  int32_t cellCount_ = 0;
  std::vector<int32_t> pairBase_;  // index of the pair (a, b), a < b: pairBase_[a] + b
  std::vector<uint16_t> moves_;    // by (pair * cellCount_ + figure)
};

// Built on first use and shared by the copies of a Puzzle (same walls).
struct PairMovesCache {
  std::once_flag once;
  std::unique_ptr<const PairMoves> table;
};

}  // namespace solver
