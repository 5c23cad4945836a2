// The proof: A* over pushes, each costing the walk to it plus one, below the best solution found.
//
// Positions are keyed by the figure's exact cell, so the costs are exact moves: finishing proves
// the best solution the fewest, and stopping early leaves the smallest open f as a lower bound.
#pragma once

#include <cstdint>
#include <vector>

#include "board/cell.h"
#include "solver/puzzle.h"
#include "solver/search_limits.h"

namespace solver {

class PushPriceBound;

struct ProofParams {
  int32_t upperBound = kInfinite;  // only solutions cheaper than this are wanted
  SearchLimits limits;
  int64_t memoryBytes = 0;
  ProgressSink* progress = nullptr;
  // Bounds by push prices, each max'ed with MoveBound (admissible and consistent too, see
  // push_prices.h): the max of consistent bounds is consistent.
  std::vector<const PushPriceBound*> priceBounds;
  // Threads that expand the positions of one priority side by side. The positions expanded and
  // what is found do not depend on their timing, and a budget in positions is kept to the
  // position (a batch never takes more than the budget has left), but the order within a
  // priority differs from one thread's.
  int32_t workers = 1;
};

struct ProofResult {
  bool solved = false;  // a solution cheaper than the upper bound
  std::vector<Push> pushes;
  int32_t cost = kInfinite;
  bool exhausted = false;  // everything cheaper than the upper bound was searched
  int32_t lowerBound = 0;  // no solution is cheaper than this
  int32_t startBound = 0;  // the bound of the start position alone
  uint64_t expanded = 0;
};

// Throws std::invalid_argument when the figure stands in a wall.
ProofResult ProveFewestMoves(const Puzzle& puzzle, const Board& board, int32_t playerCol,
                             int32_t playerRow, const ProofParams& params);

}  // namespace solver
