// What undo and redo work from: the moves of the current visit of a stage, kept as moves rather
// than boards, and the whole position only where R threw one away.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/position.h"

// The attempt R threw away, so that an undo of the restart brings it back.
struct AttemptBeforeRestart {
  Position position;
  int32_t stepCount;
  int32_t blocksLeft;
  std::string attemptMoves;
};

struct HistoryEntry {
  StepTaken step;                                       // a move: what it did
  std::shared_ptr<const AttemptBeforeRestart> restart;  // a restart only
};

struct PlayHistory {
  std::vector<HistoryEntry> entries;
  // The entries before this one lead from the stage's start to the position on screen; those from
  // it on can be redone.
  size_t current = 0;
  // A held R restarts in every pass but is one entry: set while R stays down and nothing else
  // has changed the position since its entry.
  bool restartHeld = false;
};
