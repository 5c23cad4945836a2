// What undo and redo work from: the moves of the current visit of a stage, kept as moves rather
// than boards, and the whole position only where R threw one away.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/cell.h"
#include "board/push_rule.h"

// The position R left behind, so that an undo of the restart brings it back.
struct PositionBeforeRestart {
  Board board;
  int32_t playerCol;
  int32_t playerRow;
  int32_t facing;
  int32_t stepCount;
  int32_t blocksLeft;
  std::string attemptMoves;
};

struct HistoryEntry {
  int32_t facing = 0;        // the move's direction; 0 for a restart
  int32_t facingBefore = 0;  // the figure's facing before the move
  MoveOutcome outcome = MoveOutcome::Walk;
  int32_t colour = 0;  // the block pushed, or the colour of the pair that vanished
  std::shared_ptr<const PositionBeforeRestart> restart;  // a restart only
};

struct PlayHistory {
  std::vector<HistoryEntry> entries;
  // The entries before this one lead from the stage's start to the position on screen; those from
  // it on can be redone.
  size_t current = 0;
  // A held R restarts in every pass but is one entry: set while R stays down and nothing else
  // has changed the position since its entry.
  bool restartHeld = false;
  // The undo or redo key held (0 when none) and for how many passes, for the key's repeat.
  int32_t repeatKey = 0;
  int32_t repeatPasses = 0;
};
