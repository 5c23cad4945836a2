// Boards for the solver: the built-in stages, small boards from text, the playfield as text.
//
// Text uses the stage legend (. # R B G Y P U K).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/cell.h"

namespace solver {

// Where the figure starts on every stage.
constexpr int32_t kStartCol = 1;
constexpr int32_t kStartRow = 1;

// An empty playfield inside the Wall ring.
Board EmptyBoard();
// Stage 1..20 as the game lays it out.
Board StageBoard(int32_t stage);
// Rows of the stage legend (. # R B G Y P U K) written from (1, 1); every playfield cell outside
// the rows is Wall, so small boards stay small. Rows are at most 18 characters, at most 13 rows.
Board BoardFromRows(const std::vector<std::string>& rows);
// The legend character of a cell code.
char SymbolOf(int32_t code);
// 13 rows of 18 characters, the figure as @ (a negative column hides it).
std::string DrawBoard(const Board& board, int32_t playerCol, int32_t playerRow);

}  // namespace solver
