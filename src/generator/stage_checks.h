// Why a generated stage is not worth a player's time, told before the solver runs where the
// layout alone shows it. The same checks judge hand-made rooms in the tests.
#pragma once

#include <cstdint>
#include <string>

#include "board/cell.h"

namespace generator {

enum class Rejection {
  None,
  OpenArea,        // a 3 x 3 square of floor: room to shuffle a block anywhere, nothing to plan
  CutOffFloor,     // floor the figure can never reach, even with every block gone
  ImmovableBlock,  // a block walled on one side of each axis: it can never be pushed
  DeadStart,       // the solver's quick tests prove the start can never be cleared
  OnePushClear,    // a single push clears the stage
  TooShort,        // the solution is shorter than the asked band's least
  NotSolved,       // the solver found no solution within its budget (or proved there is none)
  OutOfBand,       // solved, but rated in another band
  Cramped,         // the room as carved has too little floor for the pieces
};
constexpr int32_t kRejectionKinds = 10;

// The reason in English, a few words, for the program's progress lines and the tests.
const char* RejectionName(Rejection rejection);

// The first rule the layout breaks, in the order above (OpenArea to OnePushClear), or None.
// The figure starts at (col, row), a floor cell of the playfield.
Rejection CheckLayout(const Board& board, int32_t col, int32_t row);

// Each rule alone, for the generator's repairs and the tests.
bool HasOpenArea(const Board& board);
bool HasCutOffFloor(const Board& board, int32_t col, int32_t row);
bool HasImmovableBlock(const Board& board);
bool CanBePushed(const Board& board, int32_t col, int32_t row);
bool OnePushClears(const Board& board, int32_t col, int32_t row);

}  // namespace generator
