// The play screen: one stage played pass by pass, with restart, leave and the clear sequence.
#pragma once

#include <cstdint>

struct GameState;

enum class PlayResult { BackToSelect, EndProgram };
enum class PassResult { NextPass, BackToSelect, EndProgram };

// Starts the stage's group music, sets currentStage up and runs passes until the player leaves
// or the program must end (ShutdownPlatform has then been called).
PlayResult EnterPlay(GameState& state);
// What entering does before the first pass: the group's music and currentStage's layout.
void BeginPlay(GameState& state);
PassResult PlayPass(GameState& state);
// Once per pass, in this order: AdvanceSlide, then ReadMoveKeys when no slide is left.
void AdvanceSlide(GameState& state);
void ReadMoveKeys(GameState& state);
// Turns the figure to facing and makes the move the push rule allows: walk, push, vanish or none.
void TryMove(GameState& state, int32_t facing);
void RestartAttempt(GameState& state);
// The strip across the top with the stage number and the step count.
void DrawHeader(const GameState& state);
// The keys that matter in play, in the header strip to the right of the step count; while the
// position is stuck, the stuck notice with the keys that help instead.
void DrawKeyHelp(const GameState& state);
void LeavePlay(GameState& state);
