// The stage select screen: twenty rows with locks and best counts, a cursor, Enter and Escape.
#pragma once

#include <cstdint>

struct GameState;

enum class SelectResult { Play, Edit, Quit };
enum class SelectPassResult { NextPass, Play, Replay, Edit, Quit };

// Stage 1 is always open; stage n opens once clearedStage reaches n - 1. A negative clearedStage,
// which only a damaged save file holds, locks like 0.
bool IsUnlocked(int32_t stage, int32_t clearedStage);

// Where the cursor goes from stage s for one arrow key (KeyDown, KeyUp, KeyLeft or KeyRight). The
// result is always an unlocked stage 1..20.
int32_t MoveCursor(int32_t stage, int32_t key, int32_t clearedStage);

// One pass's picture: background, panel, the cursor under currentStage and the twenty rows.
void DrawStageSelect(const GameState& state);

// Runs until Enter (or a failing frame call) picks currentStage, or Escape ends the program after
// ShutdownPlatform. A replay (W) runs from here and comes back to the same cursor.
SelectResult RunStageSelect(GameState& state);
// One pass: frame cycle, the picture, then the input cooldown or the keys.
SelectPassResult StageSelectPass(GameState& state);
