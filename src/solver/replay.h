// Playing a move string (U, D, L, R) on a board with the game's own push rule.
#pragma once

#include <cstdint>
#include <string>

#include "board/cell.h"
#include "board/position.h"

namespace solver {

struct ReplayResult {
  bool legal = true;      // every move was a walk, push or vanish
  int32_t steps = 0;      // moves made before stopping
  int32_t failedAt = -1;  // index of the first illegal move, or -1
  std::string failure;    // why that move is illegal
  bool cleared = false;   // no block is left
  Position end;           // where the replay stopped
};

// Stops at the first illegal move: a blocked move, a character other than U D L R, or any move
// after the last block is gone.
ReplayResult Replay(const Board& start, int32_t playerCol, int32_t playerRow,
                    const std::string& moves);

}  // namespace solver
