// The stuck notice: after every move, undo and redo, the solver's dead-position test looks at the
// position on screen; when it proves that the stage can no longer be cleared, the header says so
// with the keys that help, and the blocks that make it so are marked. The test is sound: it never
// calls a position that can be cleared stuck.
#pragma once

struct GameState;

// Looks at the position on screen, building the stage's tables first when the stage is new.
void CheckStuck(GameState& state);
// The marks over the blocks that make the position stuck; nothing when it is not.
void DrawStuckMarks(const GameState& state);
