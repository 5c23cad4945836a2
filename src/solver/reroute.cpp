// Rerouting: each stretch of a solution replaced by the fewest moves between the same two boards.
#include "solver/reroute.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "board/move_string.h"
#include "board/position.h"
#include "board/push_rule.h"
#include "solver/polish.h"
#include "solver/push_paths.h"
#include "solver/puzzle.h"
#include "solver/replay.h"
#include "solver/search_limits.h"
#include "solver/window_search.h"

namespace solver {
namespace {

// Marks in `held` the blocks of `board` more than `radius` steps (across or along, walls or not)
// from every cell the pushes push from or into. With radius 0 those are the blocks the pushes
// never move or hit: a block's first push in the stretch starts from where it stood before it,
// and a block hit without being pushed stands where it was hit.
void HoldUntouched(const Board& board, const std::vector<Push>& pushes, size_t first, size_t last,
                   int32_t radius, bool (&held)[kBoardColumns][kBoardRows]) {
  bool near[kBoardColumns][kBoardRows] = {};
  auto mark = [&](int32_t col, int32_t row) {
    for (int32_t x = std::max(0, col - radius); x <= std::min(kBoardColumns - 1, col + radius);
         ++x) {
      for (int32_t y = std::max(0, row - radius); y <= std::min(kBoardRows - 1, row + radius);
           ++y) {
        near[x][y] = true;
      }
    }
  };
  for (size_t k = first; k < last; ++k) {
    const CellStep step = StepFor(pushes[k].facing);
    mark(pushes[k].col, pushes[k].row);
    mark(pushes[k].col + step.dx, pushes[k].row + step.dy);
  }
  for (int32_t col = 0; col < kBoardColumns; ++col) {
    for (int32_t row = 0; row < kBoardRows; ++row) {
      held[col][row] = IsBlock(board.cell[col][row]) && !near[col][row];
    }
  }
}

bool Cleared(const Board& board, int32_t col, int32_t row, const std::string& moves) {
  const ReplayResult replay = Replay(board, col, row, moves);
  return replay.legal && replay.cleared;
}

// Whether every push can be made in turn, the figure walking to each.
bool Legal(const Board& board, int32_t playerCol, int32_t playerRow,
           const std::vector<Push>& pushes) {
  const PushMoves made = TryMovesForPushes(board, playerCol, playerRow, pushes);
  return made.problem == nullptr && Cleared(board, playerCol, playerRow, made.moves);
}

// Reroute, adding the positions its searches expand to *expanded.
std::string RerouteCounted(const Board& board, int32_t playerCol, int32_t playerRow,
                           const std::string& moves, const ShortenOptions& options,
                           uint64_t* expanded) {
  if (!Cleared(board, playerCol, playerRow, moves)) {
    return moves;
  }
  const Clock::time_point deadline =
      options.budgetSeconds > 0 ? SecondsFromNow(options.budgetSeconds) : Clock::time_point::max();
  uint64_t nodesLeft =
      options.budgetNodes > 0 ? static_cast<uint64_t>(options.budgetNodes) : UINT64_MAX;
  auto outOfBudget = [&]() {
    return nodesLeft == 0 || Clock::now() >= deadline ||
           (options.cancel != nullptr && *options.cancel);
  };
  const Puzzle puzzle(board);
  std::string best = moves;
  const Position start{board, playerCol, playerRow};
  std::vector<Push> pushes = PushesOf(start, best);
  std::vector<Waypoint> before = WaypointsOf(start, best);
  for (int32_t size = 2; size <= options.longestStretch && !outOfBudget(); ++size) {
    for (size_t first = 0; first + 1 < pushes.size() && !outOfBudget(); ++first) {
      const size_t last = std::min(pushes.size(), first + static_cast<size_t>(size));
      const bool ends = last == pushes.size();
      Stretch stretch;
      stretch.from = before[first].position.board;
      stretch.col = before[first].position.col;
      stretch.row = before[first].position.row;
      stretch.to = before[last].position.board;
      if (!ends) {
        const CellStep step = StepFor(pushes[last].facing);
        stretch.finishCol = pushes[last].col - step.dx;
        stretch.finishRow = pushes[last].row - step.dy;
      }
      // Up to standing behind the push after the stretch: the push itself is the same either way.
      const int32_t old =
          (ends ? before[last].moves : before[last + 1].moves - 1) - before[first].moves;
      HoldUntouched(stretch.from, pushes, first, last, options.looseRadius, stretch.held);
      stretch.upperBound = old;
      stretch.nodes = std::min(nodesLeft, static_cast<uint64_t>(options.stretchNodes));
      const StretchResult found = SearchStretch(puzzle, stretch);
      nodesLeft -= std::min(nodesLeft, found.expanded);
      *expanded += found.expanded;
      if (!found.solved || found.cost >= old) {
        continue;
      }
      std::vector<Push> spliced(pushes.begin(), pushes.begin() + static_cast<ptrdiff_t>(first));
      spliced.insert(spliced.end(), found.pushes.begin(), found.pushes.end());
      spliced.insert(spliced.end(), pushes.begin() + static_cast<ptrdiff_t>(last), pushes.end());
      const std::string shorter = MovesForPushes(board, playerCol, playerRow, spliced);
      if (shorter.size() >= best.size() || !Cleared(board, playerCol, playerRow, shorter)) {
        continue;
      }
      best = shorter;
      pushes = std::move(spliced);
      before = WaypointsOf(start, best);
    }
  }
  return best;
}

// The polish and the rerouting in turn until neither finds anything shorter, within the time
// left before `deadline` and *nodesLeft positions (< 0: no limit), less what they spend.
std::string Descend(const Board& board, int32_t playerCol, int32_t playerRow,
                    const std::string& moves, const ShortenOptions& options,
                    Clock::time_point deadline, int64_t* nodesLeft) {
  std::string best = moves;
  while ((options.cancel == nullptr || !*options.cancel) && *nodesLeft != 0) {
    const auto now = Clock::now();
    if (now >= deadline) {
      break;
    }
    // Each round may spend half of what is left, so that a round that finds something shorter
    // still leaves a budget for the next.
    ShortenOptions share = options;
    share.budgetSeconds =
        deadline == Clock::time_point::max()
            ? 0
            : std::max(1e-3, std::chrono::duration<double>(deadline - now).count() / 2);
    share.budgetNodes = *nodesLeft > 0 ? std::max<int64_t>(1, *nodesLeft / 2) : 0;
    const std::string polished = Polish(board, playerCol, playerRow, best, share.budgetSeconds / 4,
                                        share.budgetNodes, options.cancel);
    uint64_t expanded = 0;
    const std::string rerouted =
        RerouteCounted(board, playerCol, playerRow, polished, share, &expanded);
    if (*nodesLeft > 0) {
      *nodesLeft -= std::min<int64_t>(*nodesLeft, static_cast<int64_t>(expanded) + 1);
    }
    if (rerouted.size() >= best.size()) {
      break;
    }
    best = rerouted;
  }
  return best;
}

// A random legal change of the solution, whatever it costs: a run of one to four pushes moved
// to another place; `moves` itself when the tries find none.
std::string Kick(const Board& board, int32_t playerCol, int32_t playerRow, const std::string& moves,
                 std::mt19937& random) {
  const std::vector<Push> pushes = PushesOf({board, playerCol, playerRow}, moves);
  const auto n = static_cast<uint32_t>(pushes.size());
  for (int32_t tries = 0; tries < 100 && n > 1; ++tries) {
    const auto first = static_cast<uint32_t>(random() % n);
    const uint32_t last = std::min(n, first + 1 + static_cast<uint32_t>(random() % 4u));
    const auto to = static_cast<uint32_t>(random() % (n + 1));
    if (to >= first && to <= last) {
      continue;
    }
    std::vector<Push> moved;
    const auto at = [&](uint32_t k) { return pushes.begin() + static_cast<ptrdiff_t>(k); };
    if (to < first) {
      moved.assign(pushes.begin(), at(to));
      moved.insert(moved.end(), at(first), at(last));
      moved.insert(moved.end(), at(to), at(first));
      moved.insert(moved.end(), at(last), pushes.end());
    } else {
      moved.assign(pushes.begin(), at(first));
      moved.insert(moved.end(), at(last), at(to));
      moved.insert(moved.end(), at(first), at(last));
      moved.insert(moved.end(), at(to), pushes.end());
    }
    if (Legal(board, playerCol, playerRow, moved)) {
      return MovesForPushes(board, playerCol, playerRow, moved);
    }
  }
  return moves;
}

}  // namespace

std::string Reroute(const Board& board, int32_t playerCol, int32_t playerRow,
                    const std::string& moves, const ShortenOptions& options) {
  uint64_t expanded = 0;
  return RerouteCounted(board, playerCol, playerRow, moves, options, &expanded);
}

std::string Shorten(const Board& board, int32_t playerCol, int32_t playerRow,
                    const std::string& moves, const ShortenOptions& options) {
  const Clock::time_point deadline =
      options.budgetSeconds > 0 ? SecondsFromNow(options.budgetSeconds) : Clock::time_point::max();
  int64_t nodesLeft = options.budgetNodes > 0 ? options.budgetNodes : -1;
  std::string best = Descend(board, playerCol, playerRow, moves, options, deadline, &nodesLeft);
  // Then kicks out of that local optimum, each descended from again; the best seen is kept,
  // until that many kicks in a row find nothing shorter or the budget is spent.
  std::mt19937 random(1);
  for (int32_t stale = 0; stale < options.kicks && nodesLeft != 0 && Clock::now() < deadline &&
                          (options.cancel == nullptr || !*options.cancel);
       ++stale) {
    const std::string kicked = Kick(board, playerCol, playerRow, best, random);
    const std::string landed =
        Descend(board, playerCol, playerRow, kicked, options, deadline, &nodesLeft);
    if (landed.size() < best.size() && Cleared(board, playerCol, playerRow, landed)) {
      best = landed;
      stale = -1;
    }
  }
  return best;
}

}  // namespace solver
