// LoadStage: every attempt starts from the catalogue, never from what the last one left behind.
#include "board/stage_catalogue.h"

#include "board/move_rules.h"
#include "shell/game_state.h"

void LoadStage(GameState& state, int32_t stage) {
  ClearPlayfield(state);
  WriteLayout(state.board, stage);
  state.blocksLeft = LayoutOf(stage).blockTotal;
}
