// What one board cell holds, the four facings, and the size of the board.
#pragma once

#include <cstdint>

enum CellCode : int32_t {
  Empty = 0,
  Wall = 1,
  Red = 2,
  Blue = 3,
  Green = 4,
  Yellow = 5,
  Pink = 6,
  Purple = 7,
  Black = 8,
};

// Every code from Red to Black is a movable block; two blocks match when their codes are equal.
constexpr bool IsBlock(int32_t code) { return code >= Red && code <= Black; }

enum Facing : int32_t {
  Down = 1,
  Left = 2,
  Right = 3,
  Up = 4,
};

// 21 x 16 cells indexed [x][y]. The playfield is x 1..18, y 1..13; a Wall ring on rows 0 and 14 and
// columns 0 and 19 keeps every cell the rules read inside the array, so no move needs a bounds
// test. Column 20 and row 15 are slack that nothing reads.
constexpr int32_t kBoardColumns = 21;
constexpr int32_t kBoardRows = 16;
constexpr int32_t kFirstPlayCol = 1;
constexpr int32_t kLastPlayCol = 18;
constexpr int32_t kFirstPlayRow = 1;
constexpr int32_t kLastPlayRow = 13;
constexpr int32_t kCellPixels = 32;

struct Board {
  int32_t cell[kBoardColumns][kBoardRows];
};
