// LoadStage, which puts one of the built-in layouts on the game's board.
#pragma once

#include <cstdint>

#include "board/stage_layouts.h"

struct GameState;

// Clears the playfield, writes the stage (1..20) and sets blocksLeft; touches nothing else.
void LoadStage(GameState& state, int32_t stage);
