// The lower bound of a position from its colours' pairings and the figure's cell.
//
// Per colour, a minimum-cost perfect matching of its blocks (Puzzle::ColourBound), where two
// blocks cost the fewest pushes that bring them together and vanish them on the bare walls, over
// the pairs that can still meet (Puzzle::ReachBound); summed over colours. The figure must first
// stand beside a colour's block before any block of it moves, so the walk to the nearest one plus
// that colour's matching is a bound too; the larger of the two is used (BoundFrom, which orders the
// searches for a first solution). MoveBound counts walking too, for the start bound and the proof.
#pragma once

#include <cstdint>

#include "solver/puzzle.h"

namespace solver {

// The bound from the colours' matchings (colourBound, kInfinite where a colour cannot pair) and
// the figure's cell: every push is a move, and no block of a colour moves before the figure first
// stands next to one of them. cells[c] holds the counts[c] cells of colour c.
int32_t BoundFrom(const Puzzle& puzzle, int32_t player, const int32_t* colourBound,
                  const uint8_t* const* cells, const int32_t* counts);

// The bound in moves, walking counted (see the proofs where each part is computed in
// lower_bound.cpp); the larger of:
// - BoundFrom;
// - FirstPushWalk plus the sum of the colours' matchings;
// - PairMovesBound, unless withPairMoves is false.
// occupant: 0 or the block code of each compact cell, matching cells and counts. It is consistent
// (never falls by more than one over one move) where each colourBound is, and costs a
// breadth-first search at most, plus the table of solver/pair_moves.h on first use.
// A caller that only asks whether the bound reaches `enough` gets the first part that does, at
// least `enough`, without the dearer parts after it.
int32_t MoveBound(const Puzzle& puzzle, const uint8_t* occupant, int32_t player,
                  const int32_t* colourBound, const uint8_t* const* cells, const int32_t* counts,
                  bool withPairMoves = true, int32_t enough = kInfinite);

// Steps the figure must walk before its first push: to the nearest cell, around walls and
// blocks, beside a block it can push there (cell ahead open, empty or of the block's colour).
// 0 without blocks; kInfinite when no push can ever be made.
int32_t FirstPushWalk(const Puzzle& puzzle, const uint8_t* occupant, int32_t player);

// Colours of more blocks than this get the weakest bound, count / 2, from
// PairingBoundByAssignment: its table takes count^2 pair costs and its search count^3 steps.
constexpr int32_t kMostAssignedBlocks = 32;

// A lower bound on the cheapest pairing of a colour's `count` blocks on `cells` (the pair costs
// as in Puzzle::ColourBound, every pair counted), for colours of more blocks than the pairing by
// subsets takes: half the cheapest assignment of a partner to each block, rounded up (see the
// proof where it is computed). kInfinite for an odd count, or where not even an assignment (so no
// pairing) has a finite cost; never below count / 2, and it falls by one at most over any push.
int32_t PairingBoundByAssignment(const Puzzle& puzzle, const uint8_t* cells, int32_t count);

// Colours of more blocks than this count 0 in PairMovesBound.
constexpr int32_t kPairMovesBlocks = 4;

// Per colour, the smallest over its pairings of the largest PairMoves of a pair (a pair
// alone, in moves, with the figure where it stands); the largest over colours. kInfinite when
// some colour has no pairing whose pairs can each vanish alone. Colours of more than
// kPairMovesBlocks blocks count 0.
int32_t PairMovesBound(const Puzzle& puzzle, int32_t player, const uint8_t* const* cells,
                       const int32_t* counts);

}  // namespace solver
