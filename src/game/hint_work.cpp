#include "game/hint_work.h"

#include <exception>
#include <iterator>
#include <utility>

#include "game/hint_message.h"
#include "game/known_ways.h"
#include "solver/solver.h"

namespace {

std::vector<solver::SolveGoal> StopsOf(const HintQuestion& question) {
  std::vector<solver::SolveGoal> stops;
  for (const std::string& moves : question.knownMoves) {
    std::vector<solver::SolveGoal> along = StopsAlong(question.start, moves);
    stops.insert(stops.end(), std::make_move_iterator(along.begin()),
                 std::make_move_iterator(along.end()));
  }
  return stops;
}

HintAnswer Search(const Position& from, int64_t budgetNodes, std::vector<solver::SolveGoal> goals,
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
  options.goals = std::move(goals);
  HintAnswer answer;
  try {
    const solver::SolveReport report =
        solver::Solve(from.board, from.col, from.row, options, {}, cancel);
    answer.nodes = report.nodes;
    switch (report.verdict) {
      case solver::Verdict::Optimal:
      case solver::Verdict::Found:
        answer.pushes = PlanOf(from, report.moves);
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

}  // namespace

std::optional<HintAnswer> KnownHint(const HintQuestion& question) {
  const std::optional<std::string> way = KnownWayFrom(StopsOf(question), question.from);
  if (!way) {
    return std::nullopt;
  }
  HintAnswer answer;
  answer.pushes = PlanOf(question.from, *way);
  if (answer.pushes.empty()) {
    return std::nullopt;
  }
  answer.verdict = HintVerdict::Found;
  return answer;
}

HintAnswer FindHint(const HintQuestion& question, const std::atomic<bool>* cancel) {
  try {
    if (std::optional<HintAnswer> known = KnownHint(question)) {
      return *std::move(known);
    }
    return Search(question.from, question.budgetNodes, StopsOf(question), cancel);
  } catch (const std::exception&) {
    return {};  // out of memory: no hint, and the game goes on
  }
}

HintAnswer FindHint(const Position& from, int64_t budgetNodes, const std::atomic<bool>* cancel) {
  return Search(from, budgetNodes, {}, cancel);
}

std::vector<uint8_t> HintWork(const std::vector<uint8_t>& question,
                              const std::atomic<bool>& cancel) {
  const auto asked = DecodeHintQuestion(question.data(), question.size());
  if (!asked) {
    return {};  // bytes of the wrong shape: answered with nothing, taken as no hint found
  }
  return EncodeHintAnswer(FindHint(*asked, &cancel));
}
