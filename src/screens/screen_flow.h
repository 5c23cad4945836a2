// The title screen and the flow between the screens, from the title to the program's end.
#pragma once

#include <cstdint>

struct GameState;

// Draws the title, waits for a key and leaves the stage select screen's cooldown in place.
void RunTitleScreen(GameState& state);

// Title, then stage select and play in turn until one of them ends the program. Returns the
// program's exit code, 0 on every way out once the platform has started.
int32_t RunScreenFlow(GameState& state);
