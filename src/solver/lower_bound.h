// The lower bound of a position from its colours' pairings and the figure's cell.
//
// Per colour, a minimum-cost perfect matching of its blocks (Puzzle::ColourBound), where two
// blocks cost the fewest pushes that bring them together and vanish them on the bare walls, over
// the pairs that can still meet (Puzzle::ReachBound); summed over colours. The figure must first
// stand beside a colour's block before any block of it moves, so the walk to the nearest one plus
// that colour's matching is a bound too; the larger of the two is used.
#pragma once

#include <cstdint>

#include "solver/puzzle.h"

namespace solver {

// The bound from the colours' matchings (colourBound, kInfinite where a colour cannot pair) and
// the figure's cell: every push is a move, and no block of a colour moves before the figure first
// stands next to one of them. cells[c] holds the counts[c] cells of colour c.
int32_t BoundFrom(const Puzzle& puzzle, int32_t player, const int32_t* colourBound,
                  const uint8_t* const* cells, const int32_t* counts);

}  // namespace solver
