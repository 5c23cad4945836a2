// A stretch of a solution searched again: the fewest moves between two boards it passes through.
//
// A* by moves over pushes (the figure's cell exact, as in the proof), from the board before the
// stretch to any position whose blocks stand exactly as on the board after it, plus the walk to
// where the rest of the solution goes on. The bound counts, per colour, the pushes that bring the
// blocks onto the cells they must end on and pair the rest (both on the bare walls), so it is
// exact within what the stretch may change: the best way found is the fewest moves there is.
#pragma once

#include <cstdint>
#include <vector>

#include "board/cell.h"
#include "solver/puzzle.h"

namespace solver {

struct Stretch {
  Board from{};  // the board before the stretch, the figure on (col, row)
  int32_t col = 0;
  int32_t row = 0;
  Board to{};  // the blocks must end exactly as here
  // Where the figure must then stand for the rest of the solution; finishCol < 0: anywhere (the
  // stretch ends the solution).
  int32_t finishCol = -1;
  int32_t finishRow = -1;
  // Blocks on these cells of `from` are never pushed nor hit: they must stand on `to` too. Holding
  // the blocks the stretch leaves alone keeps the search small.
  bool held[kBoardColumns][kBoardRows] = {};
  int32_t upperBound = kInfinite;  // only ways of fewer moves than this are wanted
  uint64_t nodes = UINT64_MAX;     // positions to expand at most
};

struct StretchResult {
  bool solved = false;  // a way of fewer moves than the upper bound
  std::vector<Push> pushes;
  int32_t cost = kInfinite;  // its moves, the walk to the finish included
  bool exhausted = false;    // every cheaper way was searched: none is cheaper than `cost`
  uint64_t expanded = 0;
};

// Throws std::invalid_argument when the figure stands in a wall.
StretchResult SearchStretch(const Puzzle& puzzle, const Stretch& stretch);

}  // namespace solver
