// The clear sequence: results, new best, save, a key, then the next stage or the stage select.
#pragma once

struct GameState;

enum class ClearResult { NextStage, BackToSelect, EndProgram };

// Runs at the end of the pass in which the last pair vanished, over that pass's picture.
ClearResult RunClearSequence(GameState& state);
