// The stage editor's screen: the stage drawn as in play with its theme, a palette along the top,
// the cell cursor, and the verdict along the bottom. The keyboard alone makes a stage: arrows
// move the cursor and the pack format's letters set the cell under it.
#pragma once

#include <cstdint>
#include <string>

#include "board/stage_pack.h"

struct GameState;

enum class EditorResult { BackToSelect, EndProgram };
enum class EditorPassResult { NextPass, BackToSelect, EndProgram };

// A copy of the stage under the stage select's cursor, from the set shown: built in or a pack's.
PackStage StageToEdit(const GameState& state, int32_t stage);
// Its shortest known moves ("" for none): a pack's, from the solutions file beside it; the built-in
// and the generated stages', their best known.
std::string KnownMovesToEdit(const GameState& state, int32_t stage);

// Opens the editor on stage, whose shortest known moves are knownMoves ("" for none), and runs its
// passes until the player leaves it. S saves into the pack at packPath, over its stage packStage
// (0: after its last stage).
EditorResult RunEditor(GameState& state, const PackStage& stage, const std::string& knownMoves,
                       const std::string& packPath, int32_t packStage);

// The editor as a run's start (--edit): on the stage and pack the options named.
EditorResult RunStartingEditor(GameState& state);
EditorPassResult EditorPass(GameState& state);
void DrawEditor(const GameState& state);
