// W on the stage select screen: the replay of the stage under the cursor, and the line under the
// rows that names the keys or says why W played nothing.
#pragma once

#include <cstdint>

#include "screens/texts.h"

struct GameState;

enum class ReplayStartEnd { BackToSelect, EndProgram };

// Called when W is down. Without Shift it plays the best known moves, with Shift the player's own
// best; a stage never cleared, or one without those moves, gets a note instead. The cursor stays
// on the stage.
ReplayStartEnd ReplayUnderCursor(GameState& state);

// Once per pass of the stage select screen, after its picture: the keys, or the note while it
// lasts.
void DrawReplayLine(GameState& state);
// A note on that line instead of the keys, for a while: why a key did nothing.
void NoteOnSelect(GameState& state, Text text);
// Whether the picture's point (x, y) is on that line: a tap there is W.
bool OnReplayLine(int32_t x, int32_t y);
