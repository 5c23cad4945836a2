// The stage select screen's look of the generated sets: the daily stage's date and the endless
// set's name above the panel, and a row for each stage with its band, in place of the numbered
// rows of the other sets.
#pragma once

#include <cstdint>

struct GameState;

// Above the panel, where a pack's title stands.
void DrawGeneratedTitle(const GameState& state, int32_t y);
// The stage's row at (x, y): the daily stage with its best count, or an endless band with the
// stages cleared in it; greyed while the stage is being made or when it could not be.
void DrawGeneratedRow(const GameState& state, int32_t stage, int32_t x, int32_t y);
