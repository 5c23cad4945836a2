// Between pushes and moves: the move string for a list of pushes, and the pushes of a move string.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/cell.h"
#include "solver/puzzle.h"

namespace solver {

// The move string for a push sequence: the shortest walk before each push, then the push.
// Throws std::logic_error if a push cannot be made.
std::string MovesForPushes(const Board& board, int32_t playerCol, int32_t playerRow,
                           const std::vector<Push>& pushes);

// The pushes (and vanishing pushes) of a move string, in order; an empty list when a move is
// blocked or not one of U D L R.
std::vector<Push> PushesOf(const Board& board, int32_t col, int32_t row, const std::string& moves);

}  // namespace solver
