// The best perfect pairing of a colour's blocks, by subsets: the bounds that pair a colour's blocks
// (the pushes of a colour, the priced pushes, the moves of the dearest pair) differ only in what a
// pair costs and in how a pair's cost joins the rest's.
#pragma once

#include <algorithm>
#include <cstdint>

namespace solver {

// The cheapest pairing of blocks 0..count-1 (count even, at most kMostBlocks): each subset
// of an even size pairs its lowest block with each other one in turn, the rest of the subset
// paired already. `pairCost(i, j)` (i < j) is `far` where the two cannot meet; `join(pair, rest)`
// adds a pair's cost to the rest's (a sum, or a max for the dearest pair). `far` where no pairing
// is possible.
template <int32_t kMostBlocks, typename Cost, typename PairCost, typename Join>
Cost PairingBySubsets(int32_t count, Cost far, PairCost pairCost, Join join) {
  Cost best[1 << kMostBlocks];
  const int32_t full = (1 << count) - 1;
  best[0] = 0;
  for (int32_t mask = 1; mask <= full; ++mask) {
    best[mask] = far;
    if (__builtin_popcount(static_cast<unsigned>(mask)) % 2 != 0) {
      continue;
    }
    const int32_t i = __builtin_ctz(static_cast<unsigned>(mask));
    const int32_t rest = mask & ~(1 << i);
    for (int32_t j = i + 1; j < count; ++j) {
      if ((rest & (1 << j)) == 0) {
        continue;
      }
      const Cost pair = pairCost(i, j);
      const Cost other = best[rest & ~(1 << j)];
      if (pair < far && other < far) {
        best[mask] = std::min(best[mask], join(pair, other));
      }
    }
  }
  return best[full];
}

}  // namespace solver
