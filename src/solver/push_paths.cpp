// Push paths: the walks between pushes, and the pushes of a move string.
#include "solver/push_paths.h"

#include <stdexcept>
#include <utility>

#include "board/push_rule.h"
#include "solver/replay.h"

namespace solver {

std::string MovesForPushes(const Board& board, int32_t playerCol, int32_t playerRow,
                           const std::vector<Push>& pushes) {
  Board now = board;
  int32_t col = playerCol;
  int32_t row = playerRow;
  std::string moves;
  for (const Push& push : pushes) {
    const CellStep step = StepFor(push.facing);
    const int32_t goalCol = push.col - step.dx;
    const int32_t goalRow = push.row - step.dy;
    // Shortest walk over empty cells, found backwards from the goal so the walk reads forwards.
    int32_t from[kBoardColumns][kBoardRows];
    for (auto& column : from) {
      for (int32_t& f : column) {
        f = -1;
      }
    }
    std::vector<std::pair<int32_t, int32_t>> queue{{goalCol, goalRow}};
    from[goalCol][goalRow] = 0;
    for (size_t head = 0; head < queue.size() && from[col][row] < 0; ++head) {
      const auto [x, y] = queue[head];
      for (int32_t facing = Down; facing <= Up; ++facing) {
        const CellStep s = StepFor(facing);
        const int32_t nx = x - s.dx;
        const int32_t ny = y - s.dy;
        if (nx >= 0 && nx < kBoardColumns && ny >= 0 && ny < kBoardRows && from[nx][ny] < 0 &&
            now.cell[nx][ny] == Empty) {
          from[nx][ny] = facing;
          queue.emplace_back(nx, ny);
        }
      }
    }
    if (from[col][row] < 0 || now.cell[goalCol][goalRow] != Empty) {
      throw std::logic_error("the figure cannot reach the cell behind a push");
    }
    while (col != goalCol || row != goalRow) {
      const int32_t facing = from[col][row];
      if (ApplyMove(now, col, row, facing) != MoveOutcome::Walk) {
        throw std::logic_error("a walk step is not a walk");
      }
      moves += LetterOfFacing(facing);
      col += StepFor(facing).dx;
      row += StepFor(facing).dy;
    }
    const MoveOutcome outcome = ApplyMove(now, col, row, push.facing);
    if (outcome != MoveOutcome::Push && outcome != MoveOutcome::Vanish) {
      throw std::logic_error("a push is not a push");
    }
    moves += LetterOfFacing(push.facing);
    col += step.dx;
    row += step.dy;
  }
  return moves;
}

std::vector<Push> PushesOf(const Board& board, int32_t col, int32_t row, const std::string& moves) {
  std::vector<Push> pushes;
  Board now = board;
  for (const char letter : moves) {
    const int32_t facing = FacingOfLetter(letter);
    if (facing == 0) {
      return {};
    }
    const CellStep step = StepFor(facing);
    const MoveOutcome outcome = ApplyMove(now, col, row, facing);
    if (outcome == MoveOutcome::Blocked) {
      return {};
    }
    if (outcome != MoveOutcome::Walk) {
      pushes.push_back({col + step.dx, row + step.dy, facing});
    }
    col += step.dx;
    row += step.dy;
  }
  return pushes;
}

}  // namespace solver
