// A way to clear the stage as the hint shows it: the pushes alone, each with the board it is made
// from. Walks between pushes are the player's own business; a push is shown only while the board
// is the one the plan expects and the figure can still reach the cell behind the block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/cell.h"
#include "board/position.h"

struct HintPush {
  int32_t col = 0;  // the block to push
  int32_t row = 0;
  int32_t facing = 0;  // the direction to push it in
  Board before{};      // the board the push is made from
};

// The plan of a move string (U, D, L, R) played from `from`: its pushes, each with the board it
// is made from; none when a move is blocked or is no move.
std::vector<HintPush> PlanOf(const Position& from, const std::string& moves);

// The index of the plan's push that can be made next from the position on screen, or -1: the
// board must be the one that push is made from, and the figure must be able to walk to the cell
// behind the block. Where several can, the one furthest along the plan.
int32_t NextPushOf(const std::vector<HintPush>& plan, const Board& board, int32_t playerCol,
                   int32_t playerRow);
