// Undo and redo on the play screen: Z or Backspace takes the last move of the stage back (a walk,
// a push, a vanish or a restart), Y makes it again. No sound and no pause: the position on screen
// simply changes, and a slide still running ends at once.
#pragma once

#include <cstdint>

#include "board/position.h"

struct GameState;
struct PlayHistory;

// A new visit of a stage starts with nothing to undo.
void ClearHistory(GameState& state);
// A move just made (never a blocked one); it drops whatever could have been redone.
void RecordMove(GameState& state, const StepTaken& step);
// Called before R sets the stage up anew: one entry for a held R, however many passes it restarts.
void RecordRestart(GameState& state);
// R is not held in this pass.
void ReleaseRestart(GameState& state);

// False, changing nothing, when there is nothing to undo or redo.
bool UndoMove(GameState& state);
bool RedoMove(GameState& state);

// Once per pass, right after the arrow keys: Z or Backspace undoes, Y redoes; a held key acts at
// once, then again after a short delay at a steady rate.
void ReadUndoKeys(GameState& state);

// The moves from the stage's start (or the last restart) to the position on screen: what
// stepCount must be.
int32_t PathLength(const PlayHistory& history);
