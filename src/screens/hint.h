// The hint on the play screen: H asks the solver for the next push from the position on screen.
// The search runs while the game goes on; a found push is marked on its block with an arrow, and
// H again, while the player follows that way, marks the next push without a new search. A move,
// undo, redo, R or Escape cancels a search in progress.
#pragma once

#include <cstdint>

struct GameState;

// Once per pass, right after the undo keys: first what the position on screen has left behind (a
// search or a mark from another position) and the answer of a search that has ended, then H.
void UpdateHint(GameState& state);
// Stops a search in progress and takes the mark and the notice away.
void CancelHint(GameState& state);
// The arrow behind the block to push next, pointing the way to push it, when one is shown.
void DrawHintMarks(const GameState& state);
// The header's line while a search runs or after it found nothing; nullptr otherwise.
void DrawHintNotice(const GameState& state, int32_t x, int32_t y);
bool HasHintNotice(const GameState& state);
