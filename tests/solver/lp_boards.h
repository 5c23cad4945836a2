// The small boards the moves LP and the bound by push prices are checked on, each searched once
// (by single moves, every position) for all the tests of both.
#pragma once

#include <string>
#include <vector>

#include "small_boards.h"

namespace solver {

// Boards where the walk between pushes is much of the moves (pairs pushed from opposite sides,
// two colours far apart), with the older small boards.
std::vector<std::vector<std::string>> LpBoards();

// Every position of the board drawn by `rows`, the figure on (kStartCol, kStartRow) at the start.
const Exhaustive& Explored(const std::vector<std::string>& rows);

}  // namespace solver
