// The goals of a search by pairs (SolveGoal, solver.h) written as its keys, so that each position
// it records is looked up in one hash rather than compared with every goal's board.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "solver/puzzle.h"
#include "solver/solver.h"

namespace solver {

class GoalKeys {
 public:
  // The goals a search from a position with `blocks` blocks can reach, in keys of keyBytes: a
  // goal with more blocks, or whose figure stands on no open empty cell, is left out.
  GoalKeys(const Puzzle& puzzle, const std::vector<SolveGoal>* goals, int32_t keyBytes,
           int32_t blocks);

  bool Empty() const { return byBlocks_.empty(); }
  // The index of a goal with the key's blocks and the figure in the goal figure's region, or -1.
  int32_t Match(const uint8_t* key) const;

 private:
  struct Goal {
    int32_t region;  // the lowest cell of the goal figure's region (RegionCell)
    int32_t index;
  };
  const Puzzle& puzzle_;
  int32_t keyBytes_;
  // Keyed by the key's bytes after the figure's: its counts and block cells.
  std::unordered_map<std::string, std::vector<Goal>> byBlocks_;
};

}  // namespace solver
