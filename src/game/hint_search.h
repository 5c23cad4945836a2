// One search of the play screen's for a hint, as background work (platform.h): the game keeps
// drawing and reading keys while it runs.
#pragma once

#include <cstdint>

#include "board/cell.h"
#include "board/position.h"
#include "game/hint_work.h"

// One search of the play screen's, in the background: the game keeps drawing and reading keys
// while it runs, and its answer is the same on every machine.
class HintSearch {
 public:
  // Starts the work at once.
  explicit HintSearch(const HintQuestion& question);
  // The search alone, with no known solution to go by.
  explicit HintSearch(const Position& from, int64_t budgetNodes = kHintBudgetNodes);
  // Drops a search still running; returns once it touches nothing of the game's.
  ~HintSearch();
  HintSearch(const HintSearch&) = delete;
  HintSearch& operator=(const HintSearch&) = delete;

  // Whether the position is the one the search started from, whichever way the figure faces.
  bool From(const Position& at) const;
  // Whether the answer is ready; never waits.
  bool Done() const;
  // Waits for the search to end, then hands the answer over (once).
  HintAnswer TakeAnswer();

 private:
  Position from_;
  int32_t job_ = -1;  // -1 once the answer is taken, or when no work could be started
};
