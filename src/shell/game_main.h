// The entry routine: start-up, then the screens, until the program ends.
#pragma once

#include <cstdint>

struct GameState;

// Returns the program's exit code: -1 when the platform cannot start, 0 on every other way out.
int32_t RunTessarind();

// The same run on a state the caller owns, so that a test harness can watch it between passes.
int32_t RunTessarindOn(GameState& state);
