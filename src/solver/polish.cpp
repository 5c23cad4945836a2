// The polish: a solution's pushes reordered so that the walks between them get shorter.
#include "solver/polish.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "board/move_string.h"
#include "board/position.h"
#include "board/push_rule.h"
#include "solver/push_paths.h"
#include "solver/replay.h"

namespace solver {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kLongestRun = 32;
// Kicks out of a local optimum in a row that find nothing shorter before the polish stops.
constexpr int32_t kKicksWithoutGain = 30;

// Steps of the shortest walk over empty cells, or -1.
int32_t WalkLength(const Board& board, int32_t fromCol, int32_t fromRow, int32_t toCol,
                   int32_t toRow) {
  if (toCol < 0 || toCol >= kBoardColumns || toRow < 0 || toRow >= kBoardRows ||
      board.cell[toCol][toRow] != Empty) {
    return -1;
  }
  int16_t steps[kBoardColumns][kBoardRows];
  std::memset(steps, -1, sizeof steps);
  int32_t queue[kBoardColumns * kBoardRows];
  int32_t head = 0;
  int32_t tail = 0;
  steps[fromCol][fromRow] = 0;
  queue[tail++] = fromCol * kBoardRows + fromRow;
  while (head < tail) {
    const int32_t col = queue[head] / kBoardRows;
    const int32_t row = queue[head] % kBoardRows;
    ++head;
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

// Walks to the cell behind the push and makes it; false, with `at` as it was, if either cannot
// be done. Only the walk's length counts here, so the figure is put behind the block at once.
bool Apply(Waypoint& at, const Push& push) {
  Position& position = at.position;
  const CellStep step = StepFor(push.facing);
  const int32_t goalCol = push.col - step.dx;
  const int32_t goalRow = push.row - step.dy;
  const int32_t walk = WalkLength(position.board, position.col, position.row, goalCol, goalRow);
  if (walk < 0) {
    return false;
  }
  const MoveOutcome outcome = ApplyMove(position.board, goalCol, goalRow, push.facing);
  if (outcome != MoveOutcome::Push && outcome != MoveOutcome::Vanish) {
    return false;
  }
  position.col = push.col;
  position.row = push.row;
  at.moves += walk + 1;
  return true;
}

// A solution's pushes and where things stand before each, with the moves that reorder them.
class Reorder {
 public:
  Reorder(const Board& board, int32_t col, int32_t row, std::vector<Push> pushes,
          uint64_t changeLimit, const std::atomic<bool>* cancel)
      : pushes_(std::move(pushes)),
        n_(static_cast<int32_t>(pushes_.size())),
        changeLimit_(changeLimit),
        cancel_(cancel) {
    before_.resize(static_cast<size_t>(n_) + 1);
    before_[0] = {{board, col, row}, 0};
    ReplayFrom(0);
  }

  int32_t Size() const { return n_; }
  int32_t Moves() const { return before_[n_].moves; }
  const std::vector<Push>& Pushes() const { return pushes_; }
  void Set(const std::vector<Push>& pushes) {
    pushes_ = pushes;
    ReplayFrom(0);
  }

  // Moves the pushes [i, end) to just before push `to` when the solution still clears the
  // board, and in fewer moves unless `anyCost`. The pushes between are replayed from the cached
  // position before them: the same pushes leave the same board, so only the walk to the push
  // after them can differ.
  bool Move(int32_t i, int32_t end, int32_t to, bool anyCost) {
    if (OutOfChanges()) {
      return false;
    }
    ++tried_;
    const int32_t lo = std::min(i, to);
    const int32_t hi = std::max(end, to);
    window_.clear();
    if (to < i) {
      window_.insert(window_.end(), pushes_.begin() + i, pushes_.begin() + end);
      window_.insert(window_.end(), pushes_.begin() + to, pushes_.begin() + i);
    } else {
      window_.insert(window_.end(), pushes_.begin() + end, pushes_.begin() + to);
      window_.insert(window_.end(), pushes_.begin() + i, pushes_.begin() + end);
    }
    Waypoint at = before_[lo];
    for (const Push& push : window_) {
      if (!Apply(at, push)) {
        return false;
      }
    }
    if (!SameBoard(at.position.board, before_[hi].position.board)) {
      return false;
    }
    int32_t oldCost = before_[hi].moves;
    if (hi < n_) {
      if (!Apply(at, pushes_[hi])) {
        return false;
      }
      oldCost = before_[hi + 1].moves;
    }
    if (!anyCost && at.moves >= oldCost) {
      return false;
    }
    std::copy(window_.begin(), window_.end(), pushes_.begin() + lo);
    ReplayFrom(lo);
    return true;
  }

  // The changes tried so far have used up their budget, or the caller has cancelled.
  bool OutOfChanges() const { return tried_ >= changeLimit_ || (cancel_ != nullptr && *cancel_); }

  // Every shortening move in turn until none is left or the budget is spent.
  void Descend(Clock::time_point deadline) {
    bool improved = true;
    while (improved && Clock::now() < deadline && !OutOfChanges()) {
      improved = false;
      for (int32_t i = 0; i < n_ && Clock::now() < deadline && !OutOfChanges(); ++i) {
        for (int32_t end = i + 1; end <= std::min(n_, i + kLongestRun); ++end) {
          for (int32_t to = 0; to <= n_ && !OutOfChanges(); ++to) {
            if ((to < i || to > end) && Move(i, end, to, false)) {
              improved = true;
            }
          }
        }
      }
    }
  }

 private:
  void ReplayFrom(int32_t from) {
    for (int32_t i = from; i < n_; ++i) {
      before_[i + 1] = before_[i];
      Apply(before_[i + 1], pushes_[i]);
    }
  }

  std::vector<Push> pushes_;
  int32_t n_;
  std::vector<Waypoint> before_;  // before_[i]: before push i; before_[n_], at the end
  std::vector<Push> window_;
  uint64_t changeLimit_;
  const std::atomic<bool>* cancel_;
  uint64_t tried_ = 0;  // calls of Move
};

}  // namespace

std::string Polish(const Board& board, int32_t playerCol, int32_t playerRow,
                   const std::string& moves, double budgetSeconds, int64_t budgetChanges,
                   const std::atomic<bool>* cancel) {
  const ReplayResult check = Replay(board, playerCol, playerRow, moves);
  if (!check.legal || !check.cleared) {
    return moves;
  }
  Reorder reorder(board, playerCol, playerRow, PushesOf({board, playerCol, playerRow}, moves),
                  budgetChanges > 0 ? static_cast<uint64_t>(budgetChanges) : UINT64_MAX, cancel);
  const int32_t original = reorder.Moves();
  const Clock::time_point deadline =
      budgetSeconds > 0 ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(budgetSeconds))
                        : Clock::time_point::max();
  reorder.Descend(deadline);
  // Then kicks out of the local optimum: a random legal move of a short run, whatever it
  // costs, and down again; the best solution seen is kept.
  std::vector<Push> best = reorder.Pushes();
  int32_t bestMoves = reorder.Moves();
  std::mt19937 random(1);
  const int32_t n = reorder.Size();
  for (int32_t stale = 0;
       stale < kKicksWithoutGain && n > 1 && Clock::now() < deadline && !reorder.OutOfChanges();) {
    for (int32_t tries = 0; tries < 100; ++tries) {
      const int32_t i = static_cast<int32_t>(random() % static_cast<uint32_t>(n));
      const int32_t end = std::min(n, i + 1 + static_cast<int32_t>(random() % 4));
      const int32_t to = static_cast<int32_t>(random() % static_cast<uint32_t>(n + 1));
      if ((to < i || to > end) && reorder.Move(i, end, to, true)) {
        break;
      }
    }
    reorder.Descend(deadline);
    if (reorder.Moves() < bestMoves) {
      best = reorder.Pushes();
      bestMoves = reorder.Moves();
      stale = 0;
    } else {
      reorder.Set(best);
      ++stale;
    }
  }
  if (bestMoves >= original) {
    return moves;
  }
  return MovesForPushes(board, playerCol, playerRow, best);
}

}  // namespace solver
