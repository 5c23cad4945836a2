// The hint's search: the solver looks for a way to clear the stage from one position, on a worker
// thread of its own so that the game keeps drawing and reading keys meanwhile. The worker works on
// its own copy of the position and touches nothing else; its budget is counted in positions
// expanded, so that its answer is the same on every machine.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "board/cell.h"
#include "game/hint_plan.h"

// Enough for a first solution from the start of all but the hardest stages, and from most
// positions along the way of those.
constexpr int64_t kHintBudgetNodes = 4000;

enum class HintVerdict {
  Found,     // pushes holds a way to clear the stage
  Stuck,     // proven: the stage can no longer be cleared from here
  NotFound,  // the budget ran out (or the search was cancelled) first
};

struct HintAnswer {
  HintVerdict verdict = HintVerdict::NotFound;
  std::vector<HintPush> pushes;
  uint64_t nodes = 0;  // positions the search expanded
};

// The search itself, on the caller's thread.
HintAnswer FindHint(const Board& board, int32_t playerCol, int32_t playerRow, int64_t budgetNodes,
                    const std::atomic<bool>* cancel = nullptr);

// In the browser build (no threads with shared memory: a page served without isolation headers
// has none) the worker is a second program of its own, hint_worker.js: the position goes to it as
// a message and the answer comes back as one while the game's passes go on (hint_message.h). The
// answer is the desktop's: the same search with the same budget.
class HintSearch {
 public:
  // Starts the worker at once.
  HintSearch(const Board& board, int32_t playerCol, int32_t playerRow,
             int64_t budgetNodes = kHintBudgetNodes);
  // Cancels a search still running and waits for the worker to stop.
  ~HintSearch();
  HintSearch(const HintSearch&) = delete;
  HintSearch& operator=(const HintSearch&) = delete;

  // Whether the position is the one the search started from.
  bool From(const Board& board, int32_t playerCol, int32_t playerRow) const;
  // Whether the answer is ready; never waits.
  bool Done() const { return done_.load(std::memory_order_acquire); }
  // Waits for the worker to end, then hands the answer over (once).
  HintAnswer TakeAnswer();

 private:
  Board board_;
  int32_t playerCol_;
  int32_t playerRow_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  HintAnswer answer_;
#ifdef __EMSCRIPTEN__
 public:
  // The page's worker answered the call numbered callId, with nothing where it failed.
  static void Answered(int32_t callId, const uint8_t* data, size_t size);

 private:
  int32_t callId_ = 0;
#else
  std::thread worker_;  // last, so that it starts once everything it reads is set
#endif
};
