// One step of the figure against the board: walk, push, vanish or blocked.
#include "board/push_rule.h"

CellStep StepFor(int32_t facing) {
  switch (facing) {
    case Down:
      return {0, 1};
    case Left:
      return {-1, 0};
    case Right:
      return {1, 0};
    case Up:
      return {0, -1};
    default:
      return {0, 0};
  }
}

MoveOutcome ApplyMove(Board& board, int32_t col, int32_t row, int32_t facing) {
  const CellStep step = StepFor(facing);
  int32_t& ahead = board.cell[col + step.dx][row + step.dy];
  if (ahead == Empty) {
    return MoveOutcome::Walk;
  }
  if (!IsBlock(ahead)) {
    return MoveOutcome::Blocked;
  }
  // Only read two cells ahead when a block stands in between: the ring then keeps this in bounds.
  int32_t& beyond = board.cell[col + 2 * step.dx][row + 2 * step.dy];
  if (beyond == ahead) {
    ahead = Empty;
    beyond = Empty;
    return MoveOutcome::Vanish;
  }
  if (beyond == Empty) {
    beyond = ahead;
    ahead = Empty;
    return MoveOutcome::Push;
  }
  return MoveOutcome::Blocked;
}
