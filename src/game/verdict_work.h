// The stage editor's verdict search: can the stage being edited be cleared, in how few moves, or
// why never. It runs as background work (platform.h) in two stages, each its own job: a quick
// search for a first way, then a longer one for a shorter way and the proof of the fewest. Both
// budgets are counted in positions expanded, so that a verdict is the same on every machine.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/cell.h"

// The first search: a way that clears the stage, as the hint looks for one. Most stages,
// built-in ones too, show one in a few dozen positions; the hardest need thousands.
constexpr int64_t kVerdictFirstNodes = 4000;
// The second: the first search again and the proof of the fewest moves with what is left; short
// of a proof, the polish of the way found, with as many changes tried. Small stages are proven well
// within it; the built-in ones are not, and end with the shortest way found.
constexpr int64_t kVerdictFullNodes = 60000;

enum class VerdictSearch : int32_t {
  FirstWay = 1,  // one way, no proof, no polish
  Fewest = 2,    // the proof, or a shorter way
};

struct VerdictQuestion {
  Board board{};
  int32_t startCol = 1;
  int32_t startRow = 1;
  int32_t search = static_cast<int32_t>(VerdictSearch::FirstWay);
  int64_t budgetNodes = kVerdictFirstNodes;
};

enum class VerdictFinding : int32_t {
  Unknown = 0,    // the budget ran out first, or the question was no stage
  Clearable = 1,  // moves clears the stage
  Fewest = 2,     // moves clears the stage, and no fewer can
  Dead = 3,       // proven: no sequence of moves clears it
};

struct VerdictAnswer {
  VerdictFinding finding = VerdictFinding::Unknown;
  int32_t moves = -1;
  std::string reason;  // Dead: why, in the solver's English words
  std::vector<std::pair<int32_t, int32_t>>
      blocks;          // Dead: (col, row) of the blocks that make it so
  uint64_t nodes = 0;  // positions expanded
  // Fewest search, Clearable or Fewest: the difficulty band of the stage (generator/rating.h),
  // rated on the shortest way found; 0 when not rated.
  int32_t band = 0;
};

// The search itself, on the caller's thread. A question whose board the stage checks refuse
// (CheckStageRules, board/stage_pack.h) is answered Unknown.
VerdictAnswer SearchVerdict(const VerdictQuestion& question,
                            const std::atomic<bool>* cancel = nullptr);

// The search as background work: the question and the answer as messages of bytes
// (verdict_message.h). The page runs it in the worker program verdict_worker.js.
std::vector<uint8_t> VerdictWork(const std::vector<uint8_t>& question,
                                 const std::atomic<bool>& cancel);
