// Playing a move string (U, D, L, R) on a board with the game's own push rule.
#pragma once

#include <cstdint>
#include <string>

#include "board/cell.h"

namespace solver {

// The letter of a facing and back; FacingOfLetter gives 0 for any other character.
char LetterOfFacing(int32_t facing);
int32_t FacingOfLetter(char letter);

struct ReplayResult {
  bool legal = true;      // every move was a walk, push or vanish
  int32_t steps = 0;      // moves made before stopping
  int32_t failedAt = -1;  // index of the first illegal move, or -1
  std::string failure;    // why that move is illegal
  bool cleared = false;   // no block is left
  Board board{};          // the board where the replay stopped
  int32_t playerCol = 0;
  int32_t playerRow = 0;
};

// Stops at the first illegal move: a blocked move, a character other than U D L R, or any move
// after the last block is gone.
ReplayResult Replay(const Board& start, int32_t playerCol, int32_t playerRow,
                    const std::string& moves);

}  // namespace solver
