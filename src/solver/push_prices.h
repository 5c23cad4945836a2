// A second bound in moves, walking between pushes counted: a cost partitioning by push prices.
//
// Give every push (a block on cell u pushed in direction d) a price l(u, d) >= 0, taken from the
// figure's step behind it (w -> u, w = u - d): that step costs 1 - l(u, d), every other step 1.
// Then any solution's moves are at least
//   (its walk's cost at the lowered step costs) + (its pushes at their prices),
// since each push is one step behind it (and two pushes made at different times are two steps).
// The first term is at least W(figure), the cheapest walk from the figure's cell to anywhere at
// the lowered costs; the second at least, per colour, the cheapest pairing of its blocks where a
// pair costs the cheapest priced pushes that bring the two together and vanish them on the bare
// walls. So W(figure) plus the pairings is a lower bound for every choice of prices, as long as
// no loop of steps costs less than nothing (W is finite). The duals of the moves LP's ties
// (tools/solver/moves_lp.h), solved once at the start, make it match the LP's value there.
//
// Consistent, move by move, in the integer units below (prices rounded down to 1/kPriceUnits):
// - a walk from a to b: W(a) <= cost(a -> b) + W(b) <= 1 + W(b), the pairings unchanged;
// - a push from w of the block on u to v = u + d: W(w) <= 1 - l(u, d) + W(u), and each pair
//   cost of the block falls by l(u, d) at most, since the cheapest priced pushes from v, with the
//   push u -> v in front of them, are priced pushes from u; so the sum falls by l(u, d) at most;
// - a push into a partner on v: W as above, and the two blocks' pair cost is l(u, d) at most
//   (that push alone vanishes them), so the pairing of the rest is at least the whole less it.
// So the bound falls by one move at most over any move; it is rounded up to whole moves, which
// keeps that, and is 0 on a clear board (W is at most 0: the walk of no steps costs nothing), so it
// is admissible too. A colour of more than kMaxBlocksOfColour blocks counts 0 (its pairing is
// never below 0), which a later push can only raise.
//
// Where the blocks' cells are known, the walk's part can count the steps before the first push
// whole: until then no block has moved, so those steps are a real walk around the blocks as they
// stand, each costing 1 however it is priced. So the walk's cost is at least
//   F = min over the pushes the figure can make first (from w, of the block on b, towards d)
//       of dist(w) + (1 - l(b, d)) + W(b),
// dist the figure's steps to w around walls and blocks; F >= W(figure), since dist(w) steps cost
// at least as much as the same steps at lowered costs. No such push at all: the blocks never
// vanish. Still consistent: a walk changes dist by one at most; a push from w of the block on b
// has dist(w) = 0, and F after it, a walk from b at real costs then W, is at least W(b), so F
// before it is at most 1 - l(b, d) + F after it, as W was; a clear board has F = 0 >= W(b).
#pragma once

#include <cstdint>
#include <vector>

#include "solver/puzzle.h"

namespace solver {

// Prices are counted in this many units per move, rounded down.
constexpr int64_t kPriceUnits = 1024;
// A price above this many moves counts as this many: any lower price keeps the bound a bound.
constexpr int64_t kMostPrice = 64;

class PushPriceBound {
 public:
  // prices: per cell * kDirections + d, one price per push, as many as the puzzle has cells times
  // kDirections; negative ones count 0. Builds the walk and pair tables, a few hundred
  // shortest-path searches on a whole stage.
  PushPriceBound(const Puzzle& puzzle, const std::vector<double>& prices);

  // False when a loop of steps costs less than nothing at these prices: no bound then, and Bound
  // says 0.
  bool Usable() const { return usable_; }

  // The bound of a position: the figure on `player`, the counts[c] blocks of colour c on
  // cells[c]. kInfinite when two of a colour's blocks can never be paired on the bare walls.
  // With `occupant` (0 or the block code of each cell, matching cells and counts) the walk's part
  // is F, the walk to the first push counted whole.
  int32_t Bound(int32_t player, const uint8_t* const* cells, const int32_t* counts,
                const uint8_t* occupant = nullptr) const;

  // The same bound in its parts, for a search that makes many children of one position and so
  // pays for the colours a push leaves alone once: a colour's cheapest priced pairing in units
  // (kFarUnits where it never pairs), and the bound from the figure's cell and every colour's.
  // The walk's part is W(player) (WalkUnits) or F (FirstPushUnits, a breadth-first search at
  // most; kFarUnits where no push can be made while blocks are left).
  int64_t ColourUnits(const uint8_t* cells, int32_t count) const;
  int64_t WalkUnits(int32_t player) const { return usable_ ? walk_[player] : 0; }
  int64_t FirstPushUnits(const uint8_t* occupant, int32_t player) const;
  int32_t BoundOfUnits(int64_t walkUnits, const int64_t* colourUnits) const;

  static constexpr int64_t kFarUnits = INT64_MAX / 8;

 private:
  int32_t cellCount_ = 0;
  bool usable_ = true;
  std::vector<int16_t> next_;  // the cell a step from each cell leads to, -1 for a wall
  std::vector<int64_t> walk_;  // W per cell, in units, never above 0
  // Per cell b * kDirections + d: 1 - l(b, d) + W(b) in units, what a first push of the block on
  // b towards d adds to the walk before it; and the least of them.
  std::vector<int64_t> pushStart_;
  int64_t leastPushStart_ = 0;
  std::vector<int64_t> pairCost_;  // per two cells, in units; kFarUnits where they never meet
};

}  // namespace solver
