// Carving: short walls of one to three cells, then a wall in every 3 x 3 square still open, then
// the largest connected floor kept and the rest walled, so that no floor is out of reach.
#include "generator/room.h"

#include <array>
#include <vector>

#include "board/push_rule.h"
#include "generator/stage_checks.h"

namespace generator {

namespace {

// The top-left corner of an open 3 x 3 square, searched in a fixed order, or false.
bool FindOpenSquare(const Board& board, int32_t& col, int32_t& row) {
  for (int32_t r = kFirstPlayRow; r + 2 <= kLastPlayRow; ++r) {
    for (int32_t c = kFirstPlayCol; c + 2 <= kLastPlayCol; ++c) {
      bool open = true;
      for (int32_t dc = 0; dc < 3 && open; ++dc) {
        for (int32_t dr = 0; dr < 3 && open; ++dr) {
          open = board.cell[c + dc][r + dr] != Wall;
        }
      }
      if (open) {
        col = c;
        row = r;
        return true;
      }
    }
  }
  return false;
}

// Walls every floor cell outside the largest connected floor (the first found of equal ones).
void KeepLargestFloor(Board& board) {
  std::array<std::array<int32_t, kBoardRows>, kBoardColumns> part{};
  int32_t parts = 0;
  int32_t best = 0;
  int32_t bestSize = 0;
  for (int32_t c = kFirstPlayCol; c <= kLastPlayCol; ++c) {
    for (int32_t r = kFirstPlayRow; r <= kLastPlayRow; ++r) {
      if (board.cell[c][r] == Wall || part[c][r] != 0) {
        continue;
      }
      ++parts;
      int32_t size = 0;
      std::vector<std::pair<int32_t, int32_t>> todo{{c, r}};
      part[c][r] = parts;
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        ++size;
        for (int32_t facing = Down; facing <= Up; ++facing) {
          const CellStep step = StepFor(facing);
          if (board.cell[x + step.dx][y + step.dy] != Wall && part[x + step.dx][y + step.dy] == 0) {
            part[x + step.dx][y + step.dy] = parts;
            todo.emplace_back(x + step.dx, y + step.dy);
          }
        }
      }
      if (size > bestSize) {
        bestSize = size;
        best = parts;
      }
    }
  }
  for (int32_t c = kFirstPlayCol; c <= kLastPlayCol; ++c) {
    for (int32_t r = kFirstPlayRow; r <= kLastPlayRow; ++r) {
      if (board.cell[c][r] != Wall && part[c][r] != best) {
        board.cell[c][r] = Wall;
      }
    }
  }
}

}  // namespace

Board CarveRoom(Random& random, int32_t width, int32_t height) {
  Board board{};
  for (int32_t c = 0; c < kBoardColumns; ++c) {
    for (int32_t r = 0; r < kBoardRows; ++r) {
      const bool inside = c >= kFirstPlayCol && c < kFirstPlayCol + width && r >= kFirstPlayRow &&
                          r < kFirstPlayRow + height;
      board.cell[c][r] = inside ? Empty : Wall;
    }
  }
  const int32_t pieces = width * height / 7;
  for (int32_t piece = 0; piece < pieces; ++piece) {
    int32_t c = kFirstPlayCol + random.Below(width);
    int32_t r = kFirstPlayRow + random.Below(height);
    const int32_t length = 1 + random.Below(3);
    const bool across = random.Chance(50);
    for (int32_t i = 0; i < length && c < kFirstPlayCol + width && r < kFirstPlayRow + height;
         ++i) {
      board.cell[c][r] = Wall;
      (across ? c : r) += 1;
    }
  }
  int32_t col = 0;
  int32_t row = 0;
  while (FindOpenSquare(board, col, row)) {
    board.cell[col + random.Below(3)][row + random.Below(3)] = Wall;
  }
  KeepLargestFloor(board);
  return board;
}

}  // namespace generator
