// The polish: a solution shortened by reordering its pushes, so that the walks between them shrink.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "board/cell.h"

namespace solver {

// Moves each run of up to 32 pushes to every other place in the solution, keeping each change
// that still clears the board in fewer moves, until no such change is left; then kicks it out of
// that local optimum with a random move and descends again, keeping the best, until 30 kicks in a
// row find nothing shorter or the budget runs out: budgetSeconds (0: no limit in time) or
// budgetChanges tried (0: no limit), or *cancel turns true. Returns the shortest move string
// found (`moves` itself when nothing helps, or when `moves` does not clear the board).
std::string Polish(const Board& board, int32_t playerCol, int32_t playerRow,
                   const std::string& moves, double budgetSeconds, int64_t budgetChanges = 0,
                   const std::atomic<bool>* cancel = nullptr);

}  // namespace solver
