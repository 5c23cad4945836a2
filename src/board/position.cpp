// A step of the figure and its inverse, both on the push rule's terms.
#include "board/position.h"

#include <cstring>

StepTaken Step(Position& at, int32_t facing) {
  StepTaken taken;
  taken.facing = facing;
  taken.facingBefore = at.facing;
  if (facing < Down || facing > Up) {
    return taken;  // no direction at all: StepFor would stand the figure still
  }
  const CellStep step = StepFor(facing);
  taken.colour = at.board.cell[at.col + step.dx][at.row + step.dy];
  taken.outcome = ApplyMove(at.board, at.col, at.row, facing);
  if (taken.outcome != MoveOutcome::Blocked) {
    at.col += step.dx;
    at.row += step.dy;
    at.facing = facing;
  }
  return taken;
}

void StepBack(Position& at, const StepTaken& step) {
  if (step.outcome == MoveOutcome::Blocked) {
    return;
  }
  // The figure stands where the block it pushed stood, or the first of the pair.
  const CellStep ahead = StepFor(step.facing);
  int32_t& stood = at.board.cell[at.col][at.row];
  int32_t& beyond = at.board.cell[at.col + ahead.dx][at.row + ahead.dy];
  if (step.outcome == MoveOutcome::Push) {
    beyond = Empty;
    stood = step.colour;
  } else if (step.outcome == MoveOutcome::Vanish) {
    beyond = step.colour;
    stood = step.colour;
  }
  at.col -= ahead.dx;
  at.row -= ahead.dy;
  at.facing = step.facingBefore;
}

bool SameBoard(const Board& a, const Board& b) {
  // A column's playfield cells lie side by side in the array.
  constexpr size_t kColumnBytes = sizeof(int32_t) * (kLastPlayRow - kFirstPlayRow + 1);
  for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
    if (std::memcmp(&a.cell[col][kFirstPlayRow], &b.cell[col][kFirstPlayRow], kColumnBytes) != 0) {
      return false;
    }
  }
  return true;
}

bool SamePosition(const Position& a, const Position& b) {
  return a.col == b.col && a.row == b.row && SameBoard(a.board, b.board);
}

int32_t BlocksLeft(const Board& board) {
  int32_t count = 0;
  for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
    for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
      count += IsBlock(board.cell[col][row]) ? 1 : 0;
    }
  }
  return count;
}
