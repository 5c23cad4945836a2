// The push rule on the board alone: what one step of the figure does to the cells ahead of it.
// Shared by the play screen and by tools that search the stages; it knows no platform.
#pragma once

#include <cstdint>

#include "board/cell.h"

enum class MoveOutcome { Blocked, Walk, Push, Vanish };

// One cell's step in a facing's direction.
struct CellStep {
  int32_t dx;
  int32_t dy;
};
CellStep StepFor(int32_t facing);

// The cells ahead of (col, row) change as the move says; the player's own fields are not here.
// A block ahead moves into an empty cell beyond it, or vanishes with a block of its own colour
// there; a wall, or a block of another colour beyond, blocks the move.
MoveOutcome ApplyMove(Board& board, int32_t col, int32_t row, int32_t facing);
