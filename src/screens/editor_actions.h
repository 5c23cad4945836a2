// What the editor does with the stage as a whole: tries it on the play screen, saves it into a
// pack, copies its share code, and opens the stage of a code pasted; each tells the player how it
// went on the bottom line.
#pragma once

#include <cstdint>

#include "screens/texts.h"

struct GameState;

// A note on the editor's bottom line for a few seconds: a text, or a printf format of value.
void EditorNote(GameState& state, Text text, int32_t value = 0);

enum class TrialResult { BackInEditor, EndProgram };

// The stage on the full play screen, as a set of its own that keeps no file: Escape or the clear
// comes back to the editor as it was, and a clear's moves become the stage's known solution when
// they are the fewest yet. A stage that cannot be played is only told so.
TrialResult TryStage(GameState& state);

// Writes the stage into its pack: over the stage it came from there, or as a new one after the
// others; the stage select offers the pack at once.
void SaveStage(GameState& state);

// The stage's share code onto the clipboard.
void CopyShareCode(GameState& state);

// The stage of the code on the clipboard, in place of the one being made (an edit, undone as
// any); a clipboard that holds no code says why.
void PasteShareCode(GameState& state);
