/*
 * Shortens a solution by changing the order of its pushes. The move string is reduced to its list
 * of pushes, and the walks between them are measured afresh as shortest paths, so an order's cost
 * follows from the list alone. Runs of neighbouring pushes are tried at other places in the list,
 * and a change is kept only if it is legal, leaves the same board and costs fewer moves. `pushes`
 * and `before` must stay in step, so each accepted change is followed by a replay from the first
 * push it touched. Passes repeat until one finds nothing or the time is up.
 */
#include "polish.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "board/push_rule.h"
#include "replay.h"
#include "solver.h"

namespace solver {
namespace {

// The most neighbouring pushes moved as one. A pass tries up to this many lengths at every start
// and target, and the deadline is checked only between starts, so a larger value also lengthens
// the overrun.
constexpr int32_t kLongestRun = 32;

// The board and the figure before a push, and the moves made to get there.
struct Position {
  Board board;
  int32_t col;
  int32_t row;
  int32_t moves;
};

// Compares the cells alone; where the figure stands plays no part.
bool SameBoard(const Board& a, const Board& b) {
  return std::memcmp(a.cell, b.cell, sizeof a.cell) == 0;
}

// Steps of the shortest walk over empty cells, or -1.
int32_t WalkLength(const Board& board, int32_t fromCol, int32_t fromRow, int32_t toCol,
                   int32_t toRow) {
  if (toCol < 0 || toCol >= kBoardColumns || toRow < 0 || toRow >= kBoardRows ||
      board.cell[toCol][toRow] != Empty) {
    return -1;
  }
  int16_t steps[kBoardColumns][kBoardRows];
  // Filling every byte with 0xFF makes each int16_t -1, the mark of a cell not reached yet.
  std::memset(steps, -1, sizeof steps);
  // A cell is marked when it is queued and so enters once at most, which is why one slot per cell
  // is enough.
  int32_t queue[kBoardColumns * kBoardRows];
  int32_t head = 0;
  int32_t tail = 0;
  steps[fromCol][fromRow] = 0;
  queue[tail++] = fromCol * kBoardRows + fromRow;
  while (head < tail) {
    const int32_t col = queue[head] / kBoardRows;
    const int32_t row = queue[head] % kBoardRows;
    ++head;
    // Cells leave the queue in order of distance, so the first arrival at the goal is a shortest
    // walk.
    if (col == toCol && row == toRow) {
      return steps[col][row];
    }
    for (int32_t facing = Down; facing <= Up; ++facing) {
      const CellStep step = StepFor(facing);
      const int32_t c = col + step.dx;
      const int32_t r = row + step.dy;
      if (c >= 0 && c < kBoardColumns && r >= 0 && r < kBoardRows && steps[c][r] < 0 &&
          board.cell[c][r] == Empty) {
        steps[c][r] = static_cast<int16_t>(steps[col][row] + 1);
        queue[tail++] = c * kBoardRows + r;
      }
    }
  }
  return -1;
}

// Walks to the cell behind the push and makes it; false if either cannot be done.
bool Apply(Position& at, const Push& push) {
  // push.col and push.row are the block's cell before the push, and the figure has to stand one
  // step against the direction. With dx 1 and the block in column 5, it walks to column 4 and ends
  // in column 5.
  const CellStep step = StepFor(push.facing);
  const int32_t goalCol = push.col - step.dx;
  const int32_t goalRow = push.row - step.dy;
  const int32_t walk = WalkLength(at.board, at.col, at.row, goalCol, goalRow);
  if (walk < 0) {
    return false;
  }
  // Walk would mean no block is there any more, which can happen once the pushes are reordered.
  const MoveOutcome outcome = ApplyMove(at.board, goalCol, goalRow, push.facing);
  if (outcome != MoveOutcome::Push && outcome != MoveOutcome::Vanish) {
    return false;
  }
  at.col = push.col;
  at.row = push.row;
  at.moves += walk + 1;
  return true;
}

// The pushes of a move string that clears the board, or an empty list.
std::vector<Push> PushesOf(const Board& board, int32_t col, int32_t row, const std::string& moves) {
  std::vector<Push> pushes;
  Board now = board;
  for (const char letter : moves) {
    const int32_t facing = FacingOfLetter(letter);
    if (facing == 0) {
      return {};
    }
    const CellStep step = StepFor(facing);
    const MoveOutcome outcome = ApplyMove(now, col, row, facing);
    if (outcome == MoveOutcome::Blocked) {
      return {};
    }
    // Walks are dropped, as Apply finds its own. The block's cell is one step ahead of the figure,
    // so it is recorded before col and row advance.
    if (outcome != MoveOutcome::Walk) {
      pushes.push_back({col + step.dx, row + step.dy, facing});
    }
    col += step.dx;
    row += step.dy;
  }
  return pushes;
}

}  // namespace

std::string Polish(const Board& board, int32_t playerCol, int32_t playerRow,
                   const std::string& moves, double budgetSeconds) {
  const ReplayResult check = Replay(board, playerCol, playerRow, moves);
  if (!check.legal || !check.cleared) {
    return moves;
  }
  std::vector<Push> pushes = PushesOf(board, playerCol, playerRow, moves);
  const int32_t n = static_cast<int32_t>(pushes.size());
  // before[i]: where things stand before push i; before[n], at the end.
  std::vector<Position> before(static_cast<size_t>(n) + 1);
  // Apply's result is not checked: the list comes from a verified solution or from a window that
  // was just tried.
  auto replayFrom = [&](int32_t from) {
    for (int32_t i = from; i < n; ++i) {
      before[i + 1] = before[i];
      Apply(before[i + 1], pushes[i]);
    }
  };
  before[0] = {board, playerCol, playerRow, 0};
  replayFrom(0);
  const int32_t original = before[n].moves;
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(budgetSeconds));
  std::vector<Push> window;
  bool improved = true;
  while (improved && std::chrono::steady_clock::now() < deadline) {
    improved = false;
    for (int32_t i = 0; i < n && std::chrono::steady_clock::now() < deadline; ++i) {
      for (int32_t length = 1; length <= kLongestRun && i + length <= n; ++length) {
        const int32_t end = i + length;
        for (int32_t to = 0; to <= n; ++to) {
          // Putting the run back at its own start or end, or inside itself, leaves the order as it
          // is.
          if (to >= i && to <= end) {
            continue;  // not a move
          }
          // The pushes from lo to hi change order: the run goes to just before push `to`.
          const int32_t lo = std::min(i, to);
          const int32_t hi = std::max(end, to);
          window.clear();
          // With i = 5, length 2 and to = 2, lo is 2, hi is 7 and the window is 5, 6, 2, 3, 4.
          // With to = 9 the range is 5 to 9 and the window is 7, 8, 5, 6.
          if (to < i) {
            window.insert(window.end(), pushes.begin() + i, pushes.begin() + end);
            window.insert(window.end(), pushes.begin() + to, pushes.begin() + i);
          } else {
            window.insert(window.end(), pushes.begin() + end, pushes.begin() + to);
            window.insert(window.end(), pushes.begin() + i, pushes.begin() + end);
          }
          Position at = before[lo];
          bool legal = true;
          for (const Push& push : window) {
            if (!Apply(at, push)) {
              legal = false;
              break;
            }
          }
          // The same pushes leave the same board; only the walk to the next push can differ.
          if (!legal || !SameBoard(at.board, before[hi].board)) {
            continue;
          }
          int32_t oldCost = before[hi].moves;
          // The figure may end the window elsewhere, so the next push is counted in. If the window
          // drops from 40 moves to 38 but the next push then takes 10 where it took 6, the totals
          // are 48 against 46 and the change is refused. After that push the figure and board are
          // as before, so the rest costs the same.
          if (hi < n) {
            if (!Apply(at, pushes[hi])) {
              continue;
            }
            oldCost = before[hi + 1].moves;
          }
          // Equal cost is refused too, so each accepted change lowers the total and the passes
          // cannot cycle.
          if (at.moves >= oldCost) {
            continue;
          }
          // The window holds exactly hi - lo pushes, so it overwrites its range in place. Later
          // tries read `before`, which is stale from lo on until the replay.
          std::copy(window.begin(), window.end(), pushes.begin() + lo);
          replayFrom(lo);
          improved = true;
        }
      }
    }
  }
  if (before[n].moves >= original) {
    return moves;
  }
  return MovesForPushes(board, playerCol, playerRow, pushes);
}

}  // namespace solver
