// What the stuck notice works from: the solver's fixed tables of the stage in play, and whether
// the position on screen can never be cleared, with the blocks that make it so.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "board/stage_pack.h"
#include "solver/puzzle.h"

struct StuckCheck {
  // Built once per stage from its walls; the blocks are not part of them.
  std::shared_ptr<const solver::Puzzle> puzzle;
  int32_t puzzleStage = 0;
  // The pack the stage came from (null: the built-in stages): stage 1 of a pack has other walls.
  std::shared_ptr<const StagePack> puzzlePack;
  // Proven by the solver's dead-position test: no sequence of moves clears the stage from here.
  bool stuck = false;
  std::vector<std::pair<int32_t, int32_t>> blocks;  // (col, row) of the blocks that make it so
};
