#include "game/hint_plan.h"

#include <array>

#include "board/move_string.h"
#include "board/push_rule.h"

namespace {

// Flood fill over empty cells from the figure's cell.
bool CanWalkTo(const Board& board, int32_t fromCol, int32_t fromRow, int32_t toCol, int32_t toRow) {
  if (board.cell[toCol][toRow] != Empty) {
    return false;
  }
  std::array<std::array<bool, kBoardRows>, kBoardColumns> seen{};
  std::vector<std::pair<int32_t, int32_t>> open{{fromCol, fromRow}};
  seen[fromCol][fromRow] = true;
  while (!open.empty()) {
    const auto [col, row] = open.back();
    open.pop_back();
    if (col == toCol && row == toRow) {
      return true;
    }
    for (const int32_t facing : {Down, Left, Right, Up}) {
      const CellStep step = StepFor(facing);
      const int32_t c = col + step.dx;
      const int32_t r = row + step.dy;
      if (c < kFirstPlayCol || c > kLastPlayCol || r < kFirstPlayRow || r > kLastPlayRow) {
        continue;
      }
      if (!seen[c][r] && board.cell[c][r] == Empty) {
        seen[c][r] = true;
        open.emplace_back(c, r);
      }
    }
  }
  return false;
}

}  // namespace

std::vector<HintPush> PlanOf(const Position& from, const std::string& moves) {
  std::vector<HintPush> plan;
  // The walks between pushes leave the board as it is: each push is made from the board the
  // pushes before it left.
  Board board = from.board;
  for (const Push& push : PushesOf(from, moves)) {
    plan.push_back({push.col, push.row, push.facing, board});
    const CellStep step = StepFor(push.facing);
    ApplyMove(board, push.col - step.dx, push.row - step.dy, push.facing);
  }
  return plan;
}

int32_t NextPushOf(const std::vector<HintPush>& plan, const Board& board, int32_t playerCol,
                   int32_t playerRow) {
  // The furthest along: a plan may come back to a board it had (a block pushed there and back,
  // the figure on the other side), and the earlier push would lead round the same loop again.
  for (size_t i = plan.size(); i-- > 0;) {
    const HintPush& push = plan[i];
    if (!SameBoard(push.before, board)) {
      continue;
    }
    const CellStep step = StepFor(push.facing);
    const int32_t standCol = push.col - step.dx;
    const int32_t standRow = push.row - step.dy;
    if ((standCol == playerCol && standRow == playerRow) ||
        CanWalkTo(board, playerCol, playerRow, standCol, standRow)) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}
