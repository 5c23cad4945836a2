// Replay: a move string played with the game's own push rule.
#include "solver/replay.h"

#include "board/move_string.h"

namespace solver {

// Plays the letters one by one on a copy of the start board held in the result, keeping a running
// block count so that neither the clear test nor the final verdict rescans the board.
ReplayResult Replay(const Board& start, int32_t playerCol, int32_t playerRow,
                    const std::string& moves) {
  ReplayResult result;
  result.end = {start, playerCol, playerRow};
  int32_t blocks = BlocksLeft(start);
  for (size_t i = 0; i < moves.size(); ++i) {
    const int32_t facing = FacingOfLetter(moves[i]);
    if (facing == 0) {
      result.failure = std::string("'") + moves[i] + "' is not a move";
    } else if (blocks == 0) {
      result.failure = "the stage is already clear";
    } else {
      const StepTaken step = Step(result.end, facing);
      if (step.outcome != MoveOutcome::Blocked) {
        result.steps += 1;
        blocks -= step.outcome == MoveOutcome::Vanish ? 2 : 0;
        // Skips the shared failure exit below, which the other branches fall into.
        continue;
      }
      result.failure = "blocked";
    }
    result.legal = false;
    result.failedAt = static_cast<int32_t>(i);
    break;
  }
  // Set even after an illegal move: letters left over once the last block vanishes give cleared
  // true with legal false, so callers need both.
  result.cleared = blocks == 0;
  return result;
}

}  // namespace solver
