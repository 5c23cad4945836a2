// What the fuzz targets hold every stage a reader accepts to, checked here on its own rather than
// by the readers' rules, so that a fault in those rules shows: cells the game knows, a wall ring,
// the figure on a floor cell, blocks in pairs of each colour and the count of blocks right.
#pragma once

#include <cstdint>

#include "board/cell.h"
#include "board/stage_pack.h"

inline bool PlayableStage(const PackStage& stage) {
  if (stage.theme < 1 || stage.theme > 4) return false;
  int32_t counts[Black + 1] = {};
  for (int32_t col = kFirstPlayCol - 1; col <= kLastPlayCol + 1; ++col) {
    for (int32_t row = kFirstPlayRow - 1; row <= kLastPlayRow + 1; ++row) {
      const int32_t cell = stage.board.cell[col][row];
      if (cell < Empty || cell > Black) return false;
      const bool ring =
          col < kFirstPlayCol || col > kLastPlayCol || row < kFirstPlayRow || row > kLastPlayRow;
      if (ring && cell != Wall) return false;
      ++counts[cell];
    }
  }
  if (stage.startCol < kFirstPlayCol || stage.startCol > kLastPlayCol ||
      stage.startRow < kFirstPlayRow || stage.startRow > kLastPlayRow ||
      stage.board.cell[stage.startCol][stage.startRow] != Empty) {
    return false;
  }
  int32_t blocks = 0;
  for (int32_t colour = Red; colour <= Black; ++colour) {
    if (counts[colour] % 2 != 0) return false;
    blocks += counts[colour];
  }
  return blocks > 0 && blocks == stage.blockTotal;
}
