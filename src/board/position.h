// The figure's position: the board with the cell the figure stands on and the way it faces. One
// step of it by the push rule, and that step taken back, are the only ways a position changes, so
// the play screen's undo, the replays, the hint and the solver's tools all move alike.
#pragma once

#include <cstdint>

#include "board/cell.h"
#include "board/push_rule.h"

struct Position {
  Board board{};
  int32_t col = 0;
  int32_t row = 0;
  // How the figure is drawn: no rule reads it, so SamePosition leaves it out.
  int32_t facing = Down;
};

// What one step did: enough to take it back exactly.
struct StepTaken {
  int32_t facing = 0;        // the way the figure stepped
  int32_t facingBefore = 0;  // the way it faced before
  MoveOutcome outcome = MoveOutcome::Blocked;
  int32_t colour = Empty;  // the block pushed, or the colour of the pair that vanished
};

// One step of the figure in a facing's direction: it walks, pushes a block or makes a pair vanish,
// and then faces the way it went. A blocked step, or a facing that is none of the four, changes
// nothing at all.
StepTaken Step(Position& at, int32_t facing);

// The step taken back, `step` being the last one taken to reach `at`: the figure on the cell it
// came from and facing as before, a block pushed back where it stood, a pair that vanished put
// back on both its cells. A blocked step is nothing to take back.
void StepBack(Position& at, const StepTaken& step);

// Whether two boards hold the same cells. Only the playfield is compared: the Wall ring never
// changes and the slack beyond it is never read.
bool SameBoard(const Board& a, const Board& b);

// The same board with the figure on the same cell, whichever way it faces.
bool SamePosition(const Position& a, const Position& b);

// Blocks left on the playfield: none is a cleared stage.
int32_t BlocksLeft(const Board& board);
