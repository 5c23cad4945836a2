// The search by pairs, the solver's way to find solutions: best first over whole pair routes.
//
// Each step picks two blocks of one colour and brings them together with the fewest moves while
// every other block stays put (solver/pair_router.h). Far fewer positions than
// a search by pushes, but it never moves a block aside without vanishing it, so it can miss
// solutions; with pushAside it also takes every single push, and then running out of positions
// proves the board cannot be cleared.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/cell.h"
#include "solver/puzzle.h"
#include "solver/search_limits.h"
#include "solver/search_store.h"
#include "solver/solver.h"

namespace solver {

class ColourSubsets;

// A stored position keeps its cost in 16 bits: one that costs more is dropped.
constexpr int32_t kMostStoredPairCost = kMostStoredCost;

// The memory of the colours-alone tests (solver/colour_subsets.h) for one puzzle. A search made
// without one starts with its own, empty; one handed from run to run keeps what earlier runs on
// the same puzzle learnt, which restarts on the same board ask again and again.
std::unique_ptr<ColourSubsets> NewSubsetMemory(const Puzzle& puzzle);

struct PairSearchParams {
  // priority = cost + weightBound * bound + weightBlocks * blocks left + tightWeight * tightness
  // + noise, after the novelty class where novelty is on.
  int32_t weightBound = 5;
  int32_t weightBlocks = 0;  // added per block left: fewer blocks before anything else
  int32_t tightWeight = 0;   // added per block left and per direction it can never move
  uint32_t seed = 0;
  int32_t noise = 0;               // a random 0..noise-1 added to each priority
  int32_t upperBound = kInfinite;  // only positions that may lead below this are kept
  bool pushAside = false;          // also single pushes that move a block out of the way
  // Keys name the figure's region instead of its cell: fewer positions, costs no longer exact.
  bool regionKeys = false;
  int32_t lockedBelow = 0;  // at this many blocks or fewer, look for locked regions
  bool novelty = false;     // positions that put blocks where none stood before go first
  // Positions that cost more moves than this are dropped (never more than kMostStoredPairCost);
  // lower only to see a search that drops positions on a small board.
  int32_t costCap = kMostStoredPairCost;
  SearchLimits limits;
  // Positions that also end the search (solver.h), or null for a clear alone.
  const std::vector<SolveGoal>* goals = nullptr;
  ColourSubsets* subsets = nullptr;  // the puzzle's colours-alone memory, or null for a new one
  int64_t memoryBytes = 0;
  ProgressSink* progress = nullptr;
};

struct PairSearchResult {
  bool solved = false;
  // Every position was taken: no solution below the upper bound. Never after a position was
  // dropped for its cost, since the solution may lie beyond it.
  bool exhausted = false;
  bool droppedForCost = false;  // some position cost more than the cap and was left out
  int32_t cost = kInfinite;
  std::vector<Push> pushes;
  uint64_t expanded = 0;
  // The index in params.goals of the goal the pushes lead to, -1 where they clear the board.
  int32_t goal = -1;
};

// The first solution the order finds from the figure at (playerCol, playerRow).
PairSearchResult SearchByPairs(const Puzzle& puzzle, const Board& board, int32_t playerCol,
                               int32_t playerRow, const PairSearchParams& params);

}  // namespace solver
