// Every attempt starts from the catalogue, never from what the last one left behind.
#include "screens/stage_setup.h"

#include "board/cell.h"
#include "board/stage_layouts.h"
#include "game/game_state.h"
#include "game/save_file.h"

void InitBoard(GameState& state) {
  for (auto& column : state.board.cell) {
    for (int32_t& cell : column) {
      cell = Empty;
    }
  }
  for (int32_t x = 0; x < kBoardColumns; ++x) {
    state.board.cell[x][0] = Wall;
    state.board.cell[x][kLastPlayRow + 1] = Wall;
  }
  for (int32_t y = 0; y < kBoardRows; ++y) {
    state.board.cell[0][y] = Wall;
    state.board.cell[kLastPlayCol + 1][y] = Wall;
  }
}

void ClearPlayfield(GameState& state) {
  for (int32_t x = kFirstPlayCol; x <= kLastPlayCol; ++x) {
    for (int32_t y = kFirstPlayRow; y <= kLastPlayRow; ++y) {
      state.board.cell[x][y] = Empty;
    }
  }
}

void LoadStage(GameState& state, int32_t stage) {
  ClearPlayfield(state);
  if (!state.pack) {
    WriteLayout(state.board, stage);
    state.blocksLeft = LayoutOf(stage).blockTotal;
    return;
  }
  const PackStage& packed = state.pack->stages[static_cast<size_t>(stage - 1)];
  for (int32_t x = kFirstPlayCol; x <= kLastPlayCol; ++x) {
    for (int32_t y = kFirstPlayRow; y <= kLastPlayRow; ++y) {
      state.board.cell[x][y] = packed.board.cell[x][y];
    }
  }
  state.blocksLeft = packed.blockTotal;
  state.playerCol = packed.startCol;
  state.playerRow = packed.startRow;
  state.spriteX = packed.startCol * kCellPixels;
  state.spriteY = packed.startRow * kCellPixels;
}

int32_t StageCountOf(const GameState& state) {
  return state.pack ? static_cast<int32_t>(state.pack->stages.size()) : kStageCount;
}

const char* SavePathOf(const GameState& state) {
  return state.pack ? state.packSavePath.c_str() : kSaveFilePath;
}

void ResetPlayer(GameState& state) {
  state.playerCol = 1;
  state.playerRow = 1;
  state.facing = Down;
  state.spriteX = kCellPixels;
  state.spriteY = kCellPixels;
  state.slideDX = 0;
  state.slideDY = 0;
  state.stepCount = 0;
  state.attemptMoves.clear();
}
