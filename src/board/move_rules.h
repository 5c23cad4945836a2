// The board's life cycle and the rules that turn one arrow key into one move of the figure:
// walk, push a block, make a same-coloured pair vanish, or nothing.
#pragma once

#include <cstdint>

#include "board/cell.h"

struct GameState;

enum class MoveOutcome { Blocked, Walk, Push, Vanish };

// One cell's step in a facing's direction.
struct CellStep {
  int32_t dx;
  int32_t dy;
};
CellStep StepFor(int32_t facing);

// The rule itself, on the board alone: the cells ahead of (col, row) change as the move says, the
// player's own fields do not. Shared by the play screen and by tools that search the stages.
MoveOutcome ApplyMove(Board& board, int32_t col, int32_t row, int32_t facing);

void InitBoard(GameState& state);
void ClearPlayfield(GameState& state);
void ResetPlayer(GameState& state);

// Once per play pass, in this order: AdvanceSlide, then ReadMoveKeys when no slide is left.
void AdvanceSlide(GameState& state);
void ReadMoveKeys(GameState& state);
void TryMove(GameState& state, int32_t facing);
