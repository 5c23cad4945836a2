// Setting the board and the figure up: the wall ring at start-up, a stage from the catalogue at
// the start of every attempt, and the figure back on its start cell.
#pragma once

#include <cstdint>

#include "board/position.h"

struct GameState;

// The wall ring around an empty playfield; called once at start-up.
void InitBoard(GameState& state);
// Empties the playfield and keeps the ring.
void ClearPlayfield(GameState& state);
// Clears the playfield, writes the stage (1..20) and sets blocksLeft; touches nothing else. A
// pack's stage also puts the figure on the stage's own start cell.
void LoadStage(GameState& state, int32_t stage);
// Where an attempt at the stage starts: its board and the figure's start cell (the hint replays
// the stage's known solutions from there).
Position StageStartOf(const GameState& state, int32_t stage);
// How many stages are in play: the built-in twenty, or the pack's.
int32_t StageCountOf(const GameState& state);
// The record the progress is kept in: Savedata.dat, or the pack's own.
const char* SavePathOf(const GameState& state);
// The figure on its start cell, facing down, with no slide and no steps (nor their moves). Leaves
// the slide steps left alone: every caller sets them to what its next screen expects.
void ResetPlayer(GameState& state);
