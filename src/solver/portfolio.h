// The search for a first solution: pairs alone, then restarts in turns of orders, on workers.
//
// Restarts of the search by pairs and single pushes take turns at three orders, side by side on
// several workers.
#pragma once

#include <cstdint>

#include "board/cell.h"
#include "solver/pair_search.h"
#include "solver/puzzle.h"
#include "solver/solver.h"

namespace solver {

// The first solution, or a proof that there is none. By pairs alone on a share of the budget:
// fast where no block has to be moved aside. Then by pairs and single pushes, every push tried,
// so running out of positions proves the stage cannot be cleared. That search goes for fewer
// blocks before anything else, and when a run ends without a solution it starts again with the
// order among near-equal positions shuffled, so a wrong early pair does not hold the whole
// budget. options.workers runs go side by side, each on its share of the memory; the first
// solution or proof stops them all.
//
// pairs holds what every run shares: the memory, the limits of the whole search (its deadline,
// the cancel flag) and where progress goes. On return pairs->pushAside tells which search found
// the result. *nodes counts the positions expanded, and the runs stop once it reaches
// options.budgetNodes. `guided` is `puzzle` guided by lines (Puzzle::GuideByLines).
PairSearchResult FindFirst(const Puzzle& puzzle, const Puzzle& guided, const Board& board,
                           int32_t playerCol, int32_t playerRow, const SolveOptions& options,
                           PairSearchParams* pairs, uint64_t* nodes);

}  // namespace solver
