// Small boards for the solver's tests, every position of them searched by single moves.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/cell.h"
#include "solver/puzzle.h"

namespace solver {

// Every position reachable from a start by single moves, and the fewest moves from each to a
// clear board (-1 where the board can never be cleared).
struct Exhaustive {
  std::vector<Board> boards;
  std::vector<std::pair<int32_t, int32_t>> players;
  std::vector<int32_t> toClear;
};

// A position as text: the cells of a board of at most 6 x 6 and the figure's cell.
std::string SmallBoardKey(const Board& board, int32_t col, int32_t row);

// For boards of at most 6 x 6 cells.
Exhaustive ExploreAll(const Board& start, int32_t col, int32_t row);

// A dozen boards drawn by hand and thirty random ones, the same on every run, each small enough
// to search every position of: both boards that clear and boards that never do.
std::vector<std::vector<std::string>> AllSmallBoards();

// Rows of empty cells that a random board is drawn on: FreeCell picks an empty cell other than
// the corner (0, 0), where the figure stands.
class RandomRows {
 public:
  RandomRows(std::mt19937& random, int32_t width, int32_t height);
  char& FreeCell();
  std::vector<std::string>& Rows() { return rows_; }

 private:
  std::mt19937& random_;
  std::vector<std::string> rows_;
};

// The rows as one line, for messages.
std::string Joined(const std::vector<std::string>& rows);

// A board as the bound reads it: the block code on each compact cell, and the cells of one
// colour's blocks, ascending.
struct ColourOnBoard {
  uint8_t occupant[256] = {};
  uint8_t cells[kMaxBlocksOfColour] = {};
  int32_t count = 0;
};

ColourOnBoard ColourOn(const Puzzle& puzzle, const Board& board, int32_t colour);

}  // namespace solver
