// The hint's search: the solver looks for a way to clear the stage from one position. Its budget
// is counted in positions expanded, so that its answer is the same on every machine. It runs as
// background work (hint_search.h), on its own copy of the position, touching nothing else.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/cell.h"
#include "board/position.h"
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

// What the hint is asked: the position on screen, the budget, and the stage's known solutions.
struct HintQuestion {
  // The position on screen, the one a way to the clear is sought from.
  Position from{};
  int64_t budgetNodes = kHintBudgetNodes;
  // The stage's start and the moves of its known solutions from there (the best known, the
  // player's own best, a pack's; known_ways.h): a position on one of them is answered from it at
  // once, and the search stops at any position along one, the rest of the way being known.
  Position start{};
  std::vector<std::string> knownMoves;
};

// The answer of the known solutions alone: a way along one of them, found without a search (no
// position expanded), when the position lies on one; nothing otherwise.
std::optional<HintAnswer> KnownHint(const HintQuestion& question);

// The known way, or else the search, on the caller's thread.
HintAnswer FindHint(const HintQuestion& question, const std::atomic<bool>* cancel = nullptr);
// The search alone, with no known solution to go by.
HintAnswer FindHint(const Position& from, int64_t budgetNodes,
                    const std::atomic<bool>* cancel = nullptr);

// The search as background work (platform.h): the question and the answer as messages of bytes
// (hint_message.h). The page runs it in the worker program hint_worker.js, which answers with
// this same function.
std::vector<uint8_t> HintWork(const std::vector<uint8_t>& question,
                              const std::atomic<bool>& cancel);
