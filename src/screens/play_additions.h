// What the additions add to the play screen, one hook for each phase of a pass: a new attempt,
// the keys, R, a move, the drawing. Each does nothing in the classic game (--classic), so the
// play screen reads as the classic game with these calls marked in it.
#pragma once

struct GameState;
struct StepTaken;

// A new attempt on screen (the stage's start, a restart, the next stage after a clear): is the
// position already stuck?
void AdditionsOnNewAttempt(GameState& state);
// After the arrow keys: undo and redo, the hint key, then a tap or a swipe.
void AdditionsReadKeys(GameState& state);
// R, before the attempt starts over: the attempt thrown away goes into the history, so that an
// undo brings it back, and a hint of it is dropped.
void AdditionsBeforeRestart(GameState& state);
// A move that was made: the player's goes into the history (a replay's does not); then the stuck
// check of the position it leaves.
void AdditionsAfterMove(GameState& state, const StepTaken& taken);
// Over the classic picture: the stuck notice's crosses, the hint's arrow and the key help.
void DrawAdditions(const GameState& state);
