// A stage from rows of the pack's symbols, for the generator's tests: placed at the playfield's
// top-left, every other cell wall, '@' the figure's floor cell.
#pragma once

#include <string>
#include <vector>

#include "board/position.h"
#include "board/stage_layouts.h"
#include "board/stage_pack.h"

inline PackStage StageOfRows(const std::vector<std::string>& rows) {
  PackStage stage;
  for (auto& column : stage.board.cell) {
    for (int32_t& cell : column) {
      cell = Wall;
    }
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const int32_t col = kFirstPlayCol + static_cast<int32_t>(c);
      const int32_t row = kFirstPlayRow + static_cast<int32_t>(r);
      if (rows[r][c] == '@') {
        stage.startCol = col;
        stage.startRow = row;
        stage.board.cell[col][row] = Empty;
      } else {
        stage.board.cell[col][row] = CellCodeForSymbol(rows[r][c]);
      }
    }
  }
  stage.blockTotal = BlocksLeft(stage.board);
  return stage;
}
