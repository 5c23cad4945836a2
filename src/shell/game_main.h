// The entry routine: start-up, then the screens, until the program ends.
#pragma once

#include <cstdint>

struct GameState;

// Returns the program's exit code: -1 when the platform cannot start, 0 on every other way out.
int32_t RunTessarind();

// Start-up's steps after the save file is read: every image and sound of the catalogue, then the
// figure, the text colours and the board. Shared with the benchmarks, which time them.
void LoadAssets(GameState& state);
void SetInitialState(GameState& state);

// The same run on a state the caller owns, so that a test harness can watch it between passes.
int32_t RunTessarindOn(GameState& state);
