// The twenty built-in stage layouts. Shared by the game and by tools; it knows no platform.
#pragma once

#include <cstdint>

#include "board/cell.h"

constexpr int32_t kStageCount = 20;
constexpr int32_t kLayoutRows = 13;

struct StageLayout {
  int32_t blockTotal;
  const char* rows[kLayoutRows];  // 18 characters each; the legend is in stage_layouts.cpp
};

// The legend of the layouts: the symbol of each CellCode from Empty to Black.
constexpr char kCellSymbols[] = ".#RBGYPUK";
// The CellCode a symbol stands for, or -1 for a character outside the legend.
int32_t CellCodeForSymbol(char symbol);

// stage is 1..20 in all of these.
const StageLayout& LayoutOf(int32_t stage);
// 1 for stages 1-5, 2 for 6-10, 3 for 11-15, 4 for every other value.
int32_t ThemeGroupOf(int32_t stage);
// Writes the layout's non-empty cells over the playfield; the caller clears it first.
void WriteLayout(Board& board, int32_t stage);
