#include "game/hint_work.h"

#include <exception>
#include <utility>

#include "game/hint_message.h"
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
        answer.pushes = PlanOf({board, playerCol, playerRow}, report.moves);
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

std::vector<uint8_t> HintWork(const std::vector<uint8_t>& question,
                              const std::atomic<bool>& cancel) {
  const auto asked = DecodeHintQuestion(question.data(), question.size());
  if (!asked) {
    return {};  // bytes of the wrong shape: answered with nothing, taken as no hint found
  }
  return EncodeHintAnswer(
      FindHint(asked->board, asked->playerCol, asked->playerRow, asked->budgetNodes, &cancel));
}
