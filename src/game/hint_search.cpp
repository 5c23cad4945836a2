#include "game/hint_search.h"

#include <exception>
#include <utility>

#include "solver/solver.h"

HintAnswer FindHint(const Board& board, int32_t playerCol, int32_t playerRow, int64_t budgetNodes,
                    const std::atomic<bool>* cancel) {
  // The first way found is enough for a hint: no second pass, no proof of the fewest moves, one
  // worker and no clock, so that the budget alone decides.
  solver::SolveOptions options;
  options.budgetSeconds = 0;
  options.budgetNodes = budgetNodes;
  options.budgetMb = 512;
  options.workers = 1;
  options.improve = false;
  options.prove = false;
  HintAnswer answer;
  try {
    const solver::SolveReport report =
        solver::Solve(board, playerCol, playerRow, options, {}, cancel);
    answer.nodes = report.nodes;
    switch (report.verdict) {
      case solver::Verdict::Optimal:
      case solver::Verdict::Found:
        answer.pushes = PushesOf(board, playerCol, playerRow, report.moves);
        answer.verdict = answer.pushes.empty() ? HintVerdict::NotFound : HintVerdict::Found;
        break;
      case solver::Verdict::Unsolvable:
        answer.verdict = HintVerdict::Stuck;
        break;
      case solver::Verdict::NotFound:
        break;
    }
  } catch (const std::exception&) {
    // Out of memory, or a position the solver does not take: no hint, and the game goes on.
    answer = {};
  }
  return answer;
}

bool HintSearch::From(const Board& board, int32_t playerCol, int32_t playerRow) const {
  return playerCol == playerCol_ && playerRow == playerRow_ && SamePlayfield(board, board_);
}

// The page's search is in hint_search_web.cpp.
#ifndef __EMSCRIPTEN__
HintSearch::HintSearch(const Board& board, int32_t playerCol, int32_t playerRow,
                       int64_t budgetNodes)
    : board_(board), playerCol_(playerCol), playerRow_(playerRow), worker_([this, budgetNodes] {
        answer_ = FindHint(board_, playerCol_, playerRow_, budgetNodes, &cancel_);
        done_.store(true, std::memory_order_release);
      }) {}

HintSearch::~HintSearch() {
  cancel_.store(true);
  if (worker_.joinable()) {
    worker_.join();
  }
}

HintAnswer HintSearch::TakeAnswer() {
  if (worker_.joinable()) {
    worker_.join();
  }
  return std::move(answer_);
}
#endif
