// The board's life cycle and the rules that turn one arrow key into one move of the figure:
// walk, push a block, make a same-coloured pair vanish, or nothing.
#pragma once

#include <cstdint>

#include "board/cell.h"
#include "board/push_rule.h"

struct GameState;

void InitBoard(GameState& state);
void ClearPlayfield(GameState& state);
void ResetPlayer(GameState& state);

// Once per play pass, in this order: AdvanceSlide, then ReadMoveKeys when no slide is left.
void AdvanceSlide(GameState& state);
void ReadMoveKeys(GameState& state);
void TryMove(GameState& state, int32_t facing);
