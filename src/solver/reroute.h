// Rerouting: stretches of a solution searched again for the fewest moves, and the polish and the
// rerouting in turn until neither finds a shorter solution.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "board/cell.h"

namespace solver {

struct ShortenOptions {
  double budgetSeconds = 0.0;  // 0: no limit in time
  // Positions the stretch searches expand at most, all together, and as many changes the
  // polish tries; 0: no limit. With no limit in time the result is the same on every machine.
  int64_t budgetNodes = 0;
  // Positions one stretch's search expands at most.
  int64_t stretchNodes = 20000;
  // Stretches of up to this many pushes are searched again.
  int32_t longestStretch = 12;
  // Blocks the stretch never moves may move in its search too when they stand within this many
  // steps of a cell it pushes from or into; the others stay held.
  int32_t looseRadius = 2;
  // Shorten: kicks in a row (a random legal move of a few pushes, whatever it costs, then the
  // polish and the rerouting again) that find nothing shorter before it stops.
  int32_t kicks = 20;
  const std::atomic<bool>* cancel = nullptr;
};

// Each stretch of 2 to longestStretch pushes in turn, from the board before it to the board after
// it, by A* over moves (solver/window_search.h) with the blocks the stretch leaves alone held in
// place; a way of fewer moves replaces the stretch. Returns the shortest move string found
// (`moves` itself when nothing helps, or when `moves` does not clear the board).
std::string Reroute(const Board& board, int32_t playerCol, int32_t playerRow,
                    const std::string& moves, const ShortenOptions& options);

// The polish (solver/polish.h) and Reroute in turn, each from the other's result, until neither
// finds anything shorter; then kicks out of that local optimum and down again the same way,
// keeping the best solution seen, until `kicks` in a row find nothing shorter or the budget runs
// out. Returns `moves` itself when nothing helps, or when `moves` does not clear the board.
std::string Shorten(const Board& board, int32_t playerCol, int32_t playerRow,
                    const std::string& moves, const ShortenOptions& options);

}  // namespace solver
