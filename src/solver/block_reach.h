// A proof that a position can never be cleared from where each block can still go.
//
// A lone block's travels depend on more than the walls: the block itself splits the board, and
// the figure can only push from the piece it stands in. A block at the foot of a dead-end shaft
// can rise into the shaft but never come back, since the figure can never get above it. Where a
// block can go is therefore searched over the block's cell and the piece of the board (walls and
// the block alone) that holds the figure. Other blocks are ignored, which only ever lets a block
// go further than it really can.
//
// A block boxed in by a neighbour that the block itself holds in place never moves at all: the
// pink at the foot of a one-cell shaft under a blue, say, which can only be pushed down from the
// blue's cell. Such a block stays on its cell until a partner hits it.
//
// Two blocks of a colour can vanish together only when one can be pushed onto a cell the other
// can reach. When some colour's blocks cannot all be paired that way, the position is dead: two
// blocks that can never move, for example, can never meet each other.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/puzzle.h"

namespace solver {

class BlockReach {
 public:
  explicit BlockReach(const Puzzle& puzzle);

  // False when some colour's blocks can never all be paired. occupant holds 0 or the block
  // code of each compact cell; player, the figure's compact cell, or -1 for anywhere.
  bool CanPairAll(const uint8_t* occupant, int32_t player) const {
    return UnpairedColour(occupant, player) == 0;
  }
  // The block code of the first colour whose blocks can never all be paired, or 0.
  int32_t UnpairedColour(const uint8_t* occupant, int32_t player) const;
  // The same, told that the board's only blocks stand on the `count` cells of `blocks`, in cell
  // order.
  int32_t UnpairedColourOf(const uint8_t* occupant, int32_t player, const int32_t* blocks,
                           int32_t count) const;
  // Which blocks of colour `code` can vanish together: bit j of pairs[i] is set when the i-th
  // and the j-th (in cell order) can meet. pairs holds kMaxBlocksOfColour words: with more
  // blocks than that, no claim (every pair among the first kMaxBlocksOfColour can meet, and the
  // others have no word). Returns the colour's block count.
  int32_t PairMask(const uint8_t* occupant, int32_t player, int32_t code, uint32_t* pairs) const;

  // The same for the colour's `count` blocks on `cells`, in cell order.
  int32_t PairMaskOf(const uint8_t* occupant, int32_t player, const int32_t* cells, int32_t count,
                     uint32_t* pairs) const;

 private:
  static constexpr int32_t kWords = 4;  // bits for up to 256 cells
  struct Travels {
    uint64_t cells[kWords] = {};  // where the block can stand
    uint64_t onto[kWords] = {};   // where it can be pushed: a partner there vanishes with it
  };

  // The travels of a block on `cell` with the figure in piece `piece` of the board without it.
  const Travels& TravelsOf(int32_t cell, int32_t piece) const;
  Travels TravelsFrom(int32_t cell, int32_t player) const;
  // As TravelsFrom, but a block that cannot make a first push stays where it is: a neighbour it
  // pins (see PinnedBy) stands in its way like a wall.
  Travels TravelsHere(const uint8_t* occupant, int32_t cell, int32_t player) const;
  // True when the block on y can neither be pushed nor be hit by a partner as long as the block
  // on x stays: every such push needs x's cell or a wall.
  bool PinnedBy(const uint8_t* occupant, int32_t y, int32_t x) const;
  int32_t Step(int32_t cell, int32_t d) const { return next_[static_cast<size_t>(cell) * 4 + d]; }

  int32_t cells_ = 0;
  std::vector<int32_t> next_;      // next_[cell * 4 + d]: as Puzzle::Next
  std::vector<int16_t> piece_;     // piece_[block * cells_ + c]: piece of c, -1 for block itself
  std::vector<int32_t> firstSet_;  // per block cell, the index of its piece 0 in travels_
  std::vector<Travels> travels_;
};

}  // namespace solver
