// A proof that a position can never be cleared, from the blocks of one or two colours alone.
//
// Take the blocks of every other colour off the board and the rest can only get easier: a block
// of another colour never helps a push or a walk, it only stands in the way. Any sequence of
// moves that clears the whole board also clears the smaller one, once each push of a block taken
// off becomes a plain step onto its cell. So when the blocks of a colour or two can never be
// cleared on their own, the position is dead.
//
// That sees what the tests of lone blocks miss: two colours that each need the figure on the
// same cell. On stage 20 a red stands at the mouth of a dead-end shaft that holds the only cell
// from which a green can be pushed to its partner; the figure gets there only by pushing the red
// up into the shaft for good, so the red's partner has to be brought up the shaft before the
// greens can meet. Once that partner is gone elsewhere, the reds and the greens alone can never
// be cleared, whatever the other colours do.
//
// Few blocks are searched exactly; a search that grows past a fixed number of positions proves
// nothing, so the answer is never wrong, only sometimes silent.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/puzzle.h"
#include "solver/subset_key.h"

namespace solver {

class ColourSubsets {
 public:
  // Looks at sets of at most maxBlocks blocks, each search bounded by maxPositions.
  ColourSubsets(const Puzzle& puzzle, int32_t maxBlocks, int32_t maxPositions);

  // True when the blocks of some colour, or of two or three colours whose blocks stand close
  // together, can never be cleared alone.
  // occupant holds 0 or the block code of each compact cell; player is the figure's cell.
  bool Dead(const uint8_t* occupant, int32_t player);

  // The same for the blocks of the colours in `codes` (a bit per block code) alone.
  bool DeadAlone(const uint8_t* occupant, int32_t player, uint32_t codes);

 private:
  enum class Outcome : uint8_t { Clears, Dead, Unknown };

  // Searches the position with this key.
  Outcome Explore(const SubsetKey& start);
  // Fewer blocks first, then the cheapest pairing on the bare walls.
  int32_t Priority(const SubsetKey& key) const;
  void Remember(const SubsetKey& key, bool dead);
  // The key after the block on `block` was pushed to `ahead`, where it vanishes or not.
  static SubsetKey ChildKey(const SubsetKey& parent, int32_t block, int32_t ahead, bool vanish);

  const Puzzle& puzzle_;
  int32_t maxBlocks_;
  int32_t maxPositions_;
  SubsetTable<bool> known_;  // a set's key: dead or not
  SubsetTable<bool> seen_;   // a search's positions found, and taken
  SubsetTable<bool> taken_;
};

}  // namespace solver
