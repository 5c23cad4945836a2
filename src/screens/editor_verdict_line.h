// The editor's verdict line: what can be said of the stage as it stands, on the ring under the
// playfield so that it never hides the board, and the blocks of a dead stage marked on it.
#pragma once

struct GameState;

// Starts a verdict once the stage has stood still a moment after an edit (at once as the editor
// opens), and takes the search's news; once a pass, never waits.
void UpdateEditorVerdict(GameState& state);

// The line at the bottom, and the crosses on a dead stage's blocks.
void DrawEditorVerdict(const GameState& state);
