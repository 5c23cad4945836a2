// Every attempt starts from the catalogue, never from what the last one left behind.
#include "screens/stage_setup.h"

#include "board/cell.h"
#include "board/stage_layouts.h"
#include "game/game_state.h"
#include "game/save_file.h"

// Builds the positions that play starts from: the wall ring and empty cells at start-up, then a
// stage's start taken from the built-in layouts or the pack shown. StageStartOf works that start
// out without changing the state, and LoadStage copies it into play. InitBoard must run first,
// because StageStartOf takes the ring from the live board. ResetPlayer goes before LoadStage,
// since it puts the figure at column 1, row 1 and would undo a pack's own start cell.
void InitBoard(GameState& state) {
  for (auto& column : state.play.position.board.cell) {
    for (int32_t& cell : column) {
      cell = Empty;
    }
  }
  for (int32_t x = 0; x < kBoardColumns; ++x) {
    state.play.position.board.cell[x][0] = Wall;
    state.play.position.board.cell[x][kLastPlayRow + 1] = Wall;
  }
  for (int32_t y = 0; y < kBoardRows; ++y) {
    state.play.position.board.cell[0][y] = Wall;
    state.play.position.board.cell[kLastPlayCol + 1][y] = Wall;
  }
}

void ClearPlayfield(GameState& state) {
  for (int32_t x = kFirstPlayCol; x <= kLastPlayCol; ++x) {
    for (int32_t y = kFirstPlayRow; y <= kLastPlayRow; ++y) {
      state.play.position.board.cell[x][y] = Empty;
    }
  }
}

Position StageStartOf(const GameState& state, int32_t stage) {
  Position start;
  start.board = state.play.position.board;  // the wall ring, which never changes
  for (int32_t x = kFirstPlayCol; x <= kLastPlayCol; ++x) {
    for (int32_t y = kFirstPlayRow; y <= kLastPlayRow; ++y) {
      start.board.cell[x][y] = Empty;
    }
  }
  start.col = 1;
  start.row = 1;
  if (!Records(state).pack) {
    WriteLayout(start.board, stage);
    return start;
  }
  // Stages count from 1 and the vector from 0, so stage 1 reads stages[0]; the stage must lie in
  // 1..StageCountOf.
  const PackStage& packed = Records(state).pack->stages[static_cast<size_t>(stage - 1)];
  for (int32_t x = kFirstPlayCol; x <= kLastPlayCol; ++x) {
    for (int32_t y = kFirstPlayRow; y <= kLastPlayRow; ++y) {
      start.board.cell[x][y] = packed.board.cell[x][y];
    }
  }
  start.col = packed.startCol;
  start.row = packed.startRow;
  return start;
}

void LoadStage(GameState& state, int32_t stage) {
  const Position start = StageStartOf(state, stage);
  state.play.position.board = start.board;
  // A built-in stage returns before the figure is touched, which stays where ResetPlayer put it.
  if (!Records(state).pack) {
    state.play.blocksLeft = LayoutOf(stage).blockTotal;
    return;
  }
  state.play.blocksLeft = Records(state).pack->stages[static_cast<size_t>(stage - 1)].blockTotal;
  state.play.position.col = start.col;
  state.play.position.row = start.row;
  // The sprite is placed in pixels and has to agree with the cell: column 3 becomes 3 *
  // kCellPixels.
  state.figure.spriteX = start.col * kCellPixels;
  state.figure.spriteY = start.row * kCellPixels;
}

int32_t StageCountOf(const GameState& state) {
  return Records(state).pack ? static_cast<int32_t>(Records(state).pack->stages.size())
                             : kStageCount;
}

const char* SavePathOf(const GameState& state) {
  return Records(state).pack ? Records(state).savePath.c_str() : kSaveFilePath;
}

void ResetPlayer(GameState& state) {
  state.play.position.col = 1;
  state.play.position.row = 1;
  state.play.position.facing = Down;
  state.figure.spriteX = kCellPixels;
  state.figure.spriteY = kCellPixels;
  state.figure.slideDX = 0;
  state.figure.slideDY = 0;
  state.play.stepCount = 0;
  state.play.attemptMoves.clear();
}
