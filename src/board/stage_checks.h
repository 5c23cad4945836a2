// What a stage needs before it can be played, on its board alone: a free cell for the figure to
// start on, at least one block, and every colour's blocks in pairs. The pack reader asks it of
// every stage it reads, and places each problem on a line of the text; a stage editor asks it of
// the board being edited, where there is no text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/cell.h"

enum class StageFault {
  NoStart,    // the start cell is off the playfield or not free
  NoBlocks,   // nothing to clear
  OddColour,  // a colour with an odd number of blocks: one would be left over
  NotABoard,  // a cell code outside the legend, or a gap in the wall ring (never from a pack)
};

struct StageProblem {
  StageFault fault = StageFault::NoStart;
  int32_t code = 0;   // OddColour: the colour's cell code
  int32_t count = 0;  // OddColour: how many blocks of it there are
  std::string what;   // the problem in the pack reader's words
};

// The problems of the board with the figure starting on (startCol, startRow): the board's own
// first (NotABoard, and then nothing else is looked at), then the start, the blocks, and the odd
// colours from Red to Black. Safe on any values.
std::vector<StageProblem> CheckStageBoard(const Board& board, int32_t startCol, int32_t startRow);
