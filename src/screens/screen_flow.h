// The title screen and the flow between the screens, from the title to the program's end.
#pragma once

#include <cstdint>

struct GameState;

// Japanese to English and back; the texts of every screen follow at once, and the settings file
// the run read (if any) remembers the choice.
void SwitchLanguage(GameState& state);
// The title's picture: background, title, the prompt and, with the additions, the language key.
void DrawTitle(const GameState& state);
// Draws the title, waits for a key and leaves the stage select screen's cooldown in place.
void RunTitleScreen(GameState& state);

// Title, then stage select and play in turn until one of them ends the program. Returns the
// program's exit code, 0 on every way out once the platform has started.
int32_t RunScreenFlow(GameState& state);
