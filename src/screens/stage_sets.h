// The stage sets the stage select screen offers: the built-in stages, each stage pack found, the
// daily stage and the endless set, which Tab goes through in turn.
#pragma once

#include <cstdint>

struct GameState;

// Shows the set: -1 for the built-in stages, else the index of a pack among the pack choices.
// Each set keeps its own records beside the others': the built-in ones stay as they are while a
// pack is shown; a pack's are read from its own file.
void ChooseStageSet(GameState& state, int32_t choice);
// Tab: the next set: the packs, then the daily stage and the endless set, then the built-in
// stages again.
void NextStageSet(GameState& state);
