// Move letters and the pushes of a move string.
#include "board/move_string.h"

char LetterOfFacing(int32_t facing) {
  switch (facing) {
    case Down:
      return 'D';
    case Left:
      return 'L';
    case Right:
      return 'R';
    case Up:
      return 'U';
    default:
      return '?';
  }
}

int32_t FacingOfLetter(char letter) {
  switch (letter) {
    case 'D':
      return Down;
    case 'L':
      return Left;
    case 'R':
      return Right;
    case 'U':
      return Up;
    default:
      return 0;
  }
}

std::vector<Push> PushesOf(const Position& from, const std::string& moves) {
  std::vector<Push> pushes;
  Position at = from;
  for (const char letter : moves) {
    const StepTaken step = Step(at, FacingOfLetter(letter));
    if (step.outcome == MoveOutcome::Blocked) {
      return {};
    }
    if (step.outcome != MoveOutcome::Walk) {
      // The figure now stands where the block it pushed stood.
      pushes.push_back({at.col, at.row, step.facing});
    }
  }
  return pushes;
}
