// The play screen: one stage played pass by pass, with restart, leave and the clear sequence.
#pragma once

#include <cstdint>

struct GameState;

enum class PlayResult { BackToSelect, EndProgram };
enum class PassResult { NextPass, BackToSelect, EndProgram };

// Starts the stage's group music, sets currentStage up and runs passes until the player leaves
// or the program must end (ShutdownPlatform has then been called).
PlayResult EnterPlay(GameState& state);
PassResult PlayPass(GameState& state);
void RestartAttempt(GameState& state);
// The strip across the top with the stage number and the step count.
void DrawHeader(const GameState& state);
void LeavePlay(GameState& state);
