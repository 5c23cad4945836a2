// Boards as text: the stages, small boards from rows, and the playfield drawn back.
#include "solver/board_text.h"

#include <stdexcept>

#include "board/stage_layouts.h"

namespace solver {

namespace {

// Builds Boards from stage numbers or text rows and draws them back as text. Both builders start
// from EmptyBoard, which supplies the Wall ring, and then write the playfield. CodeOf throws on an
// unknown symbol, while SymbolOf answers '?' for a code outside the legend.
int32_t CodeOf(char symbol) {
  const int32_t code = CellCodeForSymbol(symbol);
  if (code < 0) {
    throw std::invalid_argument(std::string("unknown board symbol '") + symbol + "'");
  }
  return code;
}

}  // namespace

Board EmptyBoard() {
  Board board{};
  for (int32_t x = 0; x < kBoardColumns; ++x) {
    board.cell[x][0] = Wall;
    board.cell[x][kLastPlayRow + 1] = Wall;
  }
  for (int32_t y = 0; y < kBoardRows; ++y) {
    board.cell[0][y] = Wall;
    board.cell[kLastPlayCol + 1][y] = Wall;
  }
  return board;
}

Board StageBoard(int32_t stage) {
  if (stage < 1 || stage > kStageCount) {
    throw std::out_of_range("stage must be 1.." + std::to_string(kStageCount));
  }
  Board board = EmptyBoard();
  WriteLayout(board, stage);
  return board;
}

Board BoardFromRows(const std::vector<std::string>& rows) {
  // Checked before any write, since a longer list would run over the bottom Wall ring.
  if (rows.size() > static_cast<size_t>(kLastPlayRow)) {
    throw std::invalid_argument("a board has at most 13 rows");
  }
  Board board = EmptyBoard();
  for (int32_t x = kFirstPlayCol; x <= kLastPlayCol; ++x) {
    for (int32_t y = kFirstPlayRow; y <= kLastPlayRow; ++y) {
      board.cell[x][y] = Wall;
    }
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].size() > static_cast<size_t>(kLastPlayCol)) {
      throw std::invalid_argument("a board row has at most 18 cells");
    }
    for (size_t c = 0; c < rows[r].size(); ++c) {
      // The offset of 1 skips the ring, and c is the column: "R.R" as the first row puts reds at
      // (1, 1) and (3, 1), while (4, 1) to (18, 1) stay Wall.
      board.cell[c + 1][r + 1] = CodeOf(rows[r][c]);
    }
  }
  return board;
}

char SymbolOf(int32_t code) {
  if (code < Empty || code > Black) {
    return '?';
  }
  return kCellSymbols[code];
}

std::string DrawBoard(const Board& board, int32_t playerCol, int32_t playerRow) {
  std::string text;
  for (int32_t y = kFirstPlayRow; y <= kLastPlayRow; ++y) {
    for (int32_t x = kFirstPlayCol; x <= kLastPlayCol; ++x) {
      // The figure's '@' hides whatever its cell holds, even a block or a wall.
      text += (x == playerCol && y == playerRow) ? '@' : SymbolOf(board.cell[x][y]);
    }
    text += '\n';
  }
  return text;
}

}  // namespace solver
