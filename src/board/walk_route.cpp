#include "board/walk_route.h"

#include <array>

#include "board/move_string.h"
#include "board/push_rule.h"

namespace {

bool IsPlayfieldFloor(const Board& board, int32_t col, int32_t row) {
  return col >= kFirstPlayCol && col <= kLastPlayCol && row >= kFirstPlayRow &&
         row <= kLastPlayRow && board.cell[col][row] == Empty;
}

}  // namespace

std::string WalkRoute(const Position& from, int32_t col, int32_t row) {
  if (!IsPlayfieldFloor(from.board, col, row) || (col == from.col && row == from.row)) {
    return "";
  }
  // A breadth-first search back from the target: each cell learns the step that leads from it one
  // cell nearer, so the route is read forward from the figure. The figure's own cell need not be
  // empty floor in the board (it never holds a block), so it is reached as any floor cell is.
  constexpr std::array<int32_t, 4> kOrder = {Down, Left, Right, Up};
  std::array<std::array<int32_t, kBoardRows>, kBoardColumns> towards{};  // 0: not reached
  std::array<std::pair<int32_t, int32_t>, kBoardColumns * kBoardRows> queue{};
  size_t head = 0;
  size_t tail = 0;
  queue[tail++] = {col, row};
  towards[col][row] = -1;  // the target itself
  while (head < tail && towards[from.col][from.row] == 0) {
    const auto [c, r] = queue[head++];
    // A neighbour one step against `facing` reaches (c, r) by stepping `facing`.
    for (const int32_t facing : kOrder) {
      const CellStep step = StepFor(facing);
      const int32_t nc = c - step.dx;
      const int32_t nr = r - step.dy;
      const bool figureCell = nc == from.col && nr == from.row;
      if (towards[nc][nr] != 0 || !(figureCell || IsPlayfieldFloor(from.board, nc, nr))) {
        continue;
      }
      towards[nc][nr] = facing;
      queue[tail++] = {nc, nr};
    }
  }
  if (towards[from.col][from.row] == 0) {
    return "";
  }
  std::string route;
  int32_t c = from.col;
  int32_t r = from.row;
  while (towards[c][r] != -1) {
    const int32_t facing = towards[c][r];
    route += LetterOfFacing(facing);
    const CellStep step = StepFor(facing);
    c += step.dx;
    r += step.dy;
  }
  return route;
}
