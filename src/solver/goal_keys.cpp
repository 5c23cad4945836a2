#include "solver/goal_keys.h"

#include "solver/position_key.h"

namespace solver {

GoalKeys::GoalKeys(const Puzzle& puzzle, const std::vector<SolveGoal>* goals, int32_t keyBytes,
                   int32_t blocks)
    : puzzle_(puzzle), keyBytes_(keyBytes) {
  if (goals == nullptr) {
    return;
  }
  for (size_t k = 0; k < goals->size(); ++k) {
    const SolveGoal& goal = (*goals)[k];
    if (goal.col < 0 || goal.col >= kBoardColumns || goal.row < 0 || goal.row >= kBoardRows) {
      continue;
    }
    const int32_t figure = puzzle.CellAt(goal.col, goal.row);
    const Layout layout = LayoutOfBoard(puzzle, goal.board);
    // Blocks never come back, and a key holds no more than the start's.
    if (figure < 0 || layout.occupant[figure] != 0 || layout.Blocks() > blocks) {
      continue;
    }
    uint64_t words[kMostKeyWords] = {};
    uint8_t* key = reinterpret_cast<uint8_t*>(words);
    WriteStartKey(key, keyBytes, figure, layout);
    byBlocks_[std::string(key + 1, key + keyBytes)].push_back(
        {RegionCell(puzzle, layout.occupant, figure), static_cast<int32_t>(k)});
  }
}

int32_t GoalKeys::Match(const uint8_t* key) const {
  const auto found = byBlocks_.find(std::string(key + 1, key + keyBytes_));
  if (found == byBlocks_.end()) {
    return -1;
  }
  // Byte 0 is the figure's cell, or already its region's lowest cell: the same region either way.
  KeyBlocks blocks;
  ReadKeyBlocks(key, &blocks);
  const int32_t region = RegionCell(puzzle_, blocks.occupant, key[0]);
  for (const Goal& goal : found->second) {
    if (goal.region == region) {
      return goal.index;
    }
  }
  return -1;
}

}  // namespace solver
