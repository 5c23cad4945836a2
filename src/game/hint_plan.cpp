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

bool SamePlayfield(const Board& a, const Board& b) {
  for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
    for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
      if (a.cell[col][row] != b.cell[col][row]) {
        return false;
      }
    }
  }
  return true;
}

std::vector<HintPush> PushesOf(const Board& board, int32_t playerCol, int32_t playerRow,
                               const std::string& moves) {
  std::vector<HintPush> pushes;
  Board now = board;
  int32_t col = playerCol;
  int32_t row = playerRow;
  for (const char letter : moves) {
    const int32_t facing = FacingOfLetter(letter);
    if (facing == 0) {
      break;
    }
    const CellStep step = StepFor(facing);
    const Board before = now;
    const MoveOutcome outcome = ApplyMove(now, col, row, facing);
    if (outcome == MoveOutcome::Blocked) {
      break;
    }
    if (outcome != MoveOutcome::Walk) {
      pushes.push_back({col + step.dx, row + step.dy, facing, before});
    }
    col += step.dx;
    row += step.dy;
  }
  return pushes;
}

int32_t NextPushOf(const std::vector<HintPush>& plan, const Board& board, int32_t playerCol,
                   int32_t playerRow) {
  for (size_t i = 0; i < plan.size(); ++i) {
    const HintPush& push = plan[i];
    if (!SamePlayfield(push.before, board)) {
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
