// The layout rules of stage_checks.h: each a look at the cells, no search but a flood fill.
#include "generator/stage_checks.h"

#include <array>
#include <vector>

#include "board/push_rule.h"
#include "solver/solver.h"

namespace generator {

namespace {

bool IsWall(const Board& board, int32_t col, int32_t row) { return board.cell[col][row] == Wall; }

// Cells the figure reaches from (col, row); blocks stop it unless `throughBlocks`.
std::array<std::array<bool, kBoardRows>, kBoardColumns> Reach(const Board& board, int32_t col,
                                                              int32_t row, bool throughBlocks) {
  // A depth-first fill with its own stack. A cell is marked as it is put on the stack, so none is
  // put there twice. There is no bounds check: the wall around the playfield has to stop the fill
  // before an index leaves the board.
  std::array<std::array<bool, kBoardRows>, kBoardColumns> seen{};
  std::vector<std::pair<int32_t, int32_t>> todo{{col, row}};
  seen[col][row] = true;
  while (!todo.empty()) {
    const auto [c, r] = todo.back();
    todo.pop_back();
    for (int32_t facing = Down; facing <= Up; ++facing) {
      const CellStep step = StepFor(facing);
      const int32_t nc = c + step.dx;
      const int32_t nr = r + step.dy;
      const int32_t cell = board.cell[nc][nr];
      // With `throughBlocks` only walls stop the fill; without it a block's cell is neither
      // entered nor marked.
      if (seen[nc][nr] || cell == Wall || (!throughBlocks && cell != Empty)) {
        continue;
      }
      seen[nc][nr] = true;
      todo.emplace_back(nc, nr);
    }
  }
  return seen;
}

}  // namespace

const char* RejectionName(Rejection rejection) {
  switch (rejection) {
    case Rejection::None:
      return "kept";
    case Rejection::OpenArea:
      return "open 3x3 area";
    case Rejection::CutOffFloor:
      return "floor cut off from the figure";
    case Rejection::ImmovableBlock:
      return "a block that can never move";
    case Rejection::DeadStart:
      return "can never be cleared";
    case Rejection::OnePushClear:
      return "one push clears it";
    case Rejection::TooShort:
      return "solution too short";
    case Rejection::NotSolved:
      return "not solved within the budget";
    case Rejection::OutOfBand:
      return "rated outside the band";
    case Rejection::Cramped:
      return "too little floor for the pieces";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

bool HasOpenArea(const Board& board) {
  for (int32_t col = kFirstPlayCol; col + 2 <= kLastPlayCol; ++col) {
    for (int32_t row = kFirstPlayRow; row + 2 <= kLastPlayRow; ++row) {
      bool open = true;
      for (int32_t dc = 0; dc < 3 && open; ++dc) {
        for (int32_t dr = 0; dr < 3 && open; ++dr) {
          // Only walls break a square, so a block standing in it still counts as open floor. The
          // first wall ends both loops through `open`.
          open = !IsWall(board, col + dc, row + dr);
        }
      }
      if (open) {
        return true;
      }
    }
  }
  return false;
}

bool HasCutOffFloor(const Board& board, int32_t col, int32_t row) {
  // Blocks are passed through because they may be pushed away or vanish later: a corridor plugged
  // by a block isn't cut off, one closed by walls is.
  const auto seen = Reach(board, col, row, true);
  for (int32_t c = kFirstPlayCol; c <= kLastPlayCol; ++c) {
    for (int32_t r = kFirstPlayRow; r <= kLastPlayRow; ++r) {
      if (!IsWall(board, c, r) && !seen[c][r]) {
        return true;
      }
    }
  }
  return false;
}

// A push needs a free cell behind the block for the figure and one ahead for the block, on the
// bare walls (other blocks may move away).
bool CanBePushed(const Board& board, int32_t col, int32_t row) {
  // Both sides of one axis must be free, since the figure stands on one and the block moves to the
  // other. A block with walls to its left and above it fails both axes, while one with walls left
  // and right can still go up or down.
  const bool horizontal = !IsWall(board, col - 1, row) && !IsWall(board, col + 1, row);
  const bool vertical = !IsWall(board, col, row - 1) && !IsWall(board, col, row + 1);
  return horizontal || vertical;
}

bool HasImmovableBlock(const Board& board) {
  for (int32_t c = kFirstPlayCol; c <= kLastPlayCol; ++c) {
    for (int32_t r = kFirstPlayRow; r <= kLastPlayRow; ++r) {
      if (IsBlock(board.cell[c][r]) && !CanBePushed(board, c, r)) {
        return true;
      }
    }
  }
  return false;
}

bool OnePushClears(const Board& board, int32_t col, int32_t row) {
  // Here blocks do stop the figure, as it has to walk to its pushing place before anything has
  // moved.
  const auto seen = Reach(board, col, row, false);
  for (int32_t c = kFirstPlayCol; c <= kLastPlayCol; ++c) {
    for (int32_t r = kFirstPlayRow; r <= kLastPlayRow; ++r) {
      if (!seen[c][r]) {
        continue;
      }
      for (int32_t facing = Down; facing <= Up; ++facing) {
        // A fresh copy for each try, because the move changes the board and the next direction
        // must start from the untouched layout.
        Board after = board;
        if (ApplyMove(after, c, r, facing) == MoveOutcome::Vanish) {
          // A vanish alone isn't enough: with two pairs on the board, the pair left over keeps
          // `left` true and the search goes on.
          bool left = false;
          for (int32_t cc = kFirstPlayCol; cc <= kLastPlayCol && !left; ++cc) {
            for (int32_t rr = kFirstPlayRow; rr <= kLastPlayRow && !left; ++rr) {
              left = IsBlock(after.cell[cc][rr]);
            }
          }
          if (!left) {
            return true;
          }
        }
      }
    }
  }
  return false;
}

// The order decides which reason is reported when several rules are broken: an open square hides a
// cut-off floor. The figure's cell must lie inside the walls, as the fills start from it
// unchecked.
Rejection CheckLayout(const Board& board, int32_t col, int32_t row) {
  if (HasOpenArea(board)) {
    return Rejection::OpenArea;
  }
  if (HasCutOffFloor(board, col, row)) {
    return Rejection::CutOffFloor;
  }
  if (HasImmovableBlock(board)) {
    return Rejection::ImmovableBlock;
  }
  if (solver::FindDeadBlocks(board, col, row).dead) {
    return Rejection::DeadStart;
  }
  if (OnePushClears(board, col, row)) {
    return Rejection::OnePushClear;
  }
  return Rejection::None;
}

}  // namespace generator
