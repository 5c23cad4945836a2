// The marks are text, a white cross with a black shadow centred on each block, so that they show
// on every block colour and need no image of their own.
#include "screens/stuck_notice.h"

#include "game/game_state.h"
#include "platform/platform.h"

namespace {

constexpr int32_t kMarkInset = 8;  // a 16-pixel glyph in the middle of a 32-pixel cell

}  // namespace

void CheckStuck(GameState& state) {
  StuckCheck& check = state.play.stuckCheck;
  if (!check.puzzle || check.puzzleStage != state.play.stage ||
      check.puzzlePack != Records(state).pack) {
    check.puzzle = std::make_shared<const solver::Puzzle>(state.play.position.board);
    check.puzzleStage = state.play.stage;
    check.puzzlePack = Records(state).pack;
  }
  const solver::DeadBlocks dead = solver::FindDeadBlocks(
      *check.puzzle, state.play.position.board, state.play.position.col, state.play.position.row);
  check.stuck = dead.dead;
  check.blocks = dead.blocks;
}

void DrawStuckMarks(const GameState& state) {
  if (!state.play.stuckCheck.stuck) {
    return;
  }
  for (const auto& [col, row] : state.play.stuckCheck.blocks) {
    const int32_t x = col * kCellPixels + kMarkInset;
    const int32_t y = row * kCellPixels + kMarkInset;
    PrintText(x + 1, y + 1, "×", state.assets.colour.black);
    PrintText(x, y, "×", state.assets.colour.white);
  }
}
