// A proof that a position can never be cleared, from a small neighbourhood of one block.
//
// The neighbourhood (the region) is searched exactly, block by block, while everything outside
// it is given the benefit of every doubt: the figure may stand on any outside cell joined to
// where it is around walls and the region, any outside cell may hold a block of any colour on
// the board, and a block pushed out of the region is simply gone. Every real sequence of moves
// is then one of the region's sequences, so when no sequence empties the region the position is
// dead, however much room the rest of the board leaves.
//
// The tests of blocks alone (a frozen set, a colour with no pairing) miss positions where the
// blocks could move but the figure can never be on the right side of them when it matters: a
// block below a dead-end shaft can only be hit from above by a partner that the figure would
// have to push into the shaft from inside it.
#pragma once

#include <cstdint>

#include "board/cell.h"
#include "solver/puzzle.h"

namespace solver {

struct LockedBlock {
  bool found = false;
  int32_t col = 0;  // a block whose region can never be emptied
  int32_t row = 0;
};

// Tries a region around every block of the board. playerCol < 0 leaves the figure's cell open:
// every cell it could stand on is tried. A region whose search grows past a fixed number of
// positions proves nothing, so the answer is never wrong, only sometimes silent.
LockedBlock FindLockedBlock(const Puzzle& puzzle, const Board& board, int32_t playerCol,
                            int32_t playerRow);
// The same on the solver's own tables: occupant holds 0 or the block code of each compact cell,
// player the figure's compact cell or -1, seeds (where not null) marks the blocks to try regions
// around. Returns the compact cell of a locked block, or -1.
int32_t FindLockedCell(const Puzzle& puzzle, const uint8_t* occupant, int32_t player,
                       const uint8_t* seeds);

}  // namespace solver
