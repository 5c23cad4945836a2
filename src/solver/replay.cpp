// Replay: a move string played with the game's own push rule.
#include "solver/replay.h"

#include "board/push_rule.h"
#include "solver/board_text.h"

namespace solver {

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

ReplayResult Replay(const Board& start, int32_t playerCol, int32_t playerRow,
                    const std::string& moves) {
  ReplayResult result;
  result.board = start;
  result.playerCol = playerCol;
  result.playerRow = playerRow;
  int32_t blocks = BlocksLeft(start);
  for (size_t i = 0; i < moves.size(); ++i) {
    const int32_t facing = FacingOfLetter(moves[i]);
    if (facing == 0) {
      result.failure = std::string("'") + moves[i] + "' is not a move";
    } else if (blocks == 0) {
      result.failure = "the stage is already clear";
    } else {
      const MoveOutcome outcome =
          ApplyMove(result.board, result.playerCol, result.playerRow, facing);
      if (outcome != MoveOutcome::Blocked) {
        const CellStep step = StepFor(facing);
        result.playerCol += step.dx;
        result.playerRow += step.dy;
        result.steps += 1;
        blocks -= outcome == MoveOutcome::Vanish ? 2 : 0;
        continue;
      }
      result.failure = "blocked";
    }
    result.legal = false;
    result.failedAt = static_cast<int32_t>(i);
    break;
  }
  result.cleared = blocks == 0;
  return result;
}

}  // namespace solver
