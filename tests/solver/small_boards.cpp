// Small boards for the solver's tests, and the breadth-first search over single moves.
#include "small_boards.h"

#include <random>
#include <unordered_map>

#include "board/position.h"
#include "solver/board_text.h"

namespace solver {

// The key has 38 characters: 36 cells, column by column, then the figure's column and row as
// letters, so (1, 2) ends it in "bc". Cells past column or row 6 are not read, so positions that
// differ only there would share a key.
std::string SmallBoardKey(const Board& board, int32_t col, int32_t row) {
  std::string key;
  for (int32_t x = 1; x <= 6; ++x) {
    for (int32_t y = 1; y <= 6; ++y) {
      key += static_cast<char>('0' + board.cell[x][y]);
    }
  }
  key += static_cast<char>('a' + col);
  key += static_cast<char>('a' + row);
  return key;
}

namespace {

// Boards small enough to search every position of.
const std::vector<std::vector<std::string>> kSmallBoards = {
    {".R.R"},
    {"..R", "...", "R.."},
    {"....", "RB..", "BR..", "...."},
    {"....", ".RR.", ".BB.", "...."},
    {"...#", ".R.#", "..R.", "#..."},
    {"..G..", ".#.#.", "..G..", "....."},
    {"....#", ".RB..", ".BR..", "....."},
    {"...R", "..#.", "R..."},
    {"...", ".Y.", "Y.Y", ".Y."},
    {"....", "R..B", ".BR.", "...."},
    {"R...", "....", "...R"},
    {"...", ".R.", ".B.", ".R.", ".B.", "..."},
};

// Random small boards, the same on every run.
std::vector<std::vector<std::string>> RandomBoards(int32_t count) {
  // The standard fixes this engine's output for a given seed, and plain remainders, unlike the
  // library's distributions, keep the boards equal under every standard library.
  std::mt19937 random(20240611u);
  std::vector<std::vector<std::string>> boards;
  const std::string colours = "RBG";
  while (static_cast<int32_t>(boards.size()) < count) {
    const int32_t width = 3 + static_cast<int32_t>(random() % 2);
    const int32_t height = 3;
    RandomRows rows(random, width, height);
    // At most two walls and four blocks go on a board. The smallest, 3 x 3, has eight cells
    // besides the corner, so FreeCell still finds room for all six.
    for (int32_t w = static_cast<int32_t>(random() % 3); w > 0; --w) {
      rows.FreeCell() = '#';
    }
    const int32_t pairs = 1 + static_cast<int32_t>(random() % 2);
    for (int32_t p = 0; p < pairs; ++p) {
      const char colour = colours[random() % colours.size()];
      rows.FreeCell() = colour;
      // Writing through the reference fills the cell, so the next FreeCell cannot pick it again.
      // Both pairs may draw the same colour, which gives four blocks of it.
      rows.FreeCell() = colour;
    }
    boards.push_back(rows.Rows());
  }
  return boards;
}

}  // namespace

// Works in two passes: forward from the start to number every position and note its parents, then
// backward from the cleared ones to count moves. The start is added first, so toClear[0] is its
// answer.
Exhaustive ExploreAll(const Board& start, int32_t col, int32_t row) {
  Exhaustive all;
  std::unordered_map<std::string, int32_t> index;
  std::vector<std::vector<int32_t>> parentsOf;
  // Gives a position's number, the same index in boards, players and parentsOf, which must
  // therefore grow together. A position met before keeps its first number.
  auto add = [&](const Board& board, int32_t c, int32_t r) {
    const auto [it, added] =
        index.emplace(SmallBoardKey(board, c, r), static_cast<int32_t>(all.boards.size()));
    if (added) {
      all.boards.push_back(board);
      all.players.emplace_back(c, r);
      parentsOf.emplace_back();
    }
    return it->second;
  };
  add(start, col, row);
  // The loop is its own queue: add appends to all.boards while it runs, so the size is read anew
  // each time and the board is copied into next rather than referred to.
  for (size_t i = 0; i < all.boards.size(); ++i) {
    if (BlocksLeft(all.boards[i]) == 0) {
      continue;  // the stage ends when the last block goes
    }
    for (int32_t facing = Down; facing <= Up; ++facing) {
      Position next{all.boards[i], all.players[i].first, all.players[i].second};
      if (Step(next, facing).outcome == MoveOutcome::Blocked) {
        continue;
      }
      const int32_t child = add(next.board, next.col, next.row);
      parentsOf[static_cast<size_t>(child)].push_back(static_cast<int32_t>(i));
    }
  }
  // Here -1 means not reached yet. What the backward pass never reaches keeps it, and so counts as
  // impossible to clear.
  all.toClear.assign(all.boards.size(), -1);
  std::vector<int32_t> queue;
  for (size_t i = 0; i < all.boards.size(); ++i) {
    if (BlocksLeft(all.boards[i]) == 0) {
      all.toClear[i] = 0;
      queue.push_back(static_cast<int32_t>(i));
    }
  }
  // Positions leave the queue in order of distance, so the first value a parent gets is its
  // smallest: 0 when cleared, 1 a move before, 2 before that.
  for (size_t head = 0; head < queue.size(); ++head) {
    const int32_t at = queue[head];
    for (const int32_t parent : parentsOf[static_cast<size_t>(at)]) {
      if (all.toClear[static_cast<size_t>(parent)] < 0) {
        all.toClear[static_cast<size_t>(parent)] = all.toClear[static_cast<size_t>(at)] + 1;
        queue.push_back(parent);
      }
    }
  }
  return all;
}

RandomRows::RandomRows(std::mt19937& random, int32_t width, int32_t height)
    : random_(random),
      rows_(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.')) {}

char& RandomRows::FreeCell() {
  const size_t width = rows_[0].size();
  const size_t height = rows_.size();
  // Draws until it hits a free cell, so the caller must leave at least one besides the corner or
  // this never returns.
  for (;;) {
    const size_t x = random_() % width;
    const size_t y = random_() % height;
    if ((x != 0 || y != 0) && rows_[y][x] == '.') {
      return rows_[y][x];
    }
  }
}

std::vector<std::vector<std::string>> AllSmallBoards() {
  std::vector<std::vector<std::string>> boards = kSmallBoards;
  for (auto& rows : RandomBoards(30)) {
    boards.push_back(rows);
  }
  return boards;
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const auto& row : rows) {
    text += row + "/";
  }
  return text;
}

ColourOnBoard ColourOn(const Puzzle& puzzle, const Board& board, int32_t colour) {
  ColourOnBoard on;
  for (int32_t cell = 0; cell < puzzle.CellCount(); ++cell) {
    const int32_t code = board.cell[puzzle.ColOf(cell)][puzzle.RowOf(cell)];
    on.occupant[cell] = static_cast<uint8_t>(IsBlock(code) ? code : 0);
    // Past the cap a block still shows in occupant but is neither listed nor counted, which keeps
    // the write inside cells.
    if (code == colour && on.count < kMaxBlocksOfColour) {
      on.cells[on.count++] = static_cast<uint8_t>(cell);
    }
  }
  return on;
}

}  // namespace solver
