// The marks are text, a white cross with a black shadow centred on each block, so that they show
// on every block colour and need no image of their own.
#include "screens/stuck_notice.h"

#include "game/game_state.h"
#include "platform/platform.h"

namespace {

constexpr int32_t kMarkInset = 8;  // a 16-pixel glyph in the middle of a 32-pixel cell

}  // namespace

void CheckStuck(GameState& state) {
  StuckCheck& check = state.stuckCheck;
  if (!check.puzzle || check.puzzleStage != state.currentStage ||
      check.puzzlePack != state.pack) {
    check.puzzle = std::make_shared<const solver::Puzzle>(state.board);
    check.puzzleStage = state.currentStage;
    check.puzzlePack = state.pack;
  }
  const solver::DeadBlocks dead =
      solver::FindDeadBlocks(*check.puzzle, state.board, state.playerCol, state.playerRow);
  check.stuck = dead.dead;
  check.blocks = dead.blocks;
}

void DrawStuckMarks(const GameState& state) {
  if (!state.stuckCheck.stuck) {
    return;
  }
  for (const auto& [col, row] : state.stuckCheck.blocks) {
    const int32_t x = col * kCellPixels + kMarkInset;
    const int32_t y = row * kCellPixels + kMarkInset;
    PrintText(x + 1, y + 1, "×", state.colBlack);
    PrintText(x, y, "×", state.colWhite);
  }
}
