// From pushes to moves: the move string for a list of pushes (the pushes of a move string are
// board/move_string.h's PushesOf), and where a solution stands before each of its pushes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/cell.h"
#include "board/move_string.h"
#include "board/position.h"
#include "solver/puzzle.h"

namespace solver {

// The move string for a push sequence: the shortest walk before each push, then the push.
// Throws std::logic_error if a push cannot be made.
std::string MovesForPushes(const Board& board, int32_t playerCol, int32_t playerRow,
                           const std::vector<Push>& pushes);

// The same, for a push sequence that may not be playable: `problem` says why a push cannot be
// made (and `moves` is then cut short), null when every push can. The solver tries sequences
// this way without exceptions, which the browser build's libraries do not catch.
struct PushMoves {
  std::string moves;
  const char* problem = nullptr;
};
PushMoves TryMovesForPushes(const Board& board, int32_t playerCol, int32_t playerRow,
                            const std::vector<Push>& pushes);

// Where things stand before a push of a solution, or at its end, and the moves made to get there.
struct Waypoint {
  Position position;
  int32_t moves = 0;
};

// The waypoint before each push (and each push that makes a pair vanish) of a move string that
// can be played from `from`, and the one at its end: one more than the pushes.
std::vector<Waypoint> WaypointsOf(const Position& from, const std::string& moves);

}  // namespace solver
