// The hint with and without the stage's known solution, from positions on it and a few moves off
// it: how many positions get a way within the budget, and how many positions each search expanded.
//   tessarind-bench-hint-known SOLUTIONS_FILE [DETOURS_PER_STAGE] [STAGE...]
// Per stage, from its start and from a quarter, half and three quarters along its stored solution
// (the known solution itself), and from DETOURS_PER_STAGE positions (3 unless given) a few
// random moves off it: from a seeded random point of the solution, random moves until one to three
// pushes were made (at most 40 moves), kept only where a search with a large budget (50 000
// positions) clears it and the known solution alone does not answer. "before" is the search alone,
// as the hint was; "after" the hint given the solution (an answer at once on it, its positions as
// goals off it). Positions expanded are what decides, so the figures are the same on any machine.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench_support.h"
#include "board/move_string.h"
#include "game/hint_work.h"
#include "solver/board_text.h"
#include "solver/replay.h"
#include "solver/solver.h"

namespace {

constexpr int64_t kClearableCheckNodes = 50000;
constexpr int32_t kMostDetourMoves = 40;

struct Tally {
  int32_t asked = 0;
  int32_t found = 0;
  std::vector<uint64_t> nodes;  // of the positions that got a way

  void Add(const HintAnswer& answer) {
    ++asked;
    if (answer.verdict == HintVerdict::Found) {
      ++found;
      nodes.push_back(answer.nodes);
    }
  }
  std::string Text() {
    std::sort(nodes.begin(), nodes.end());
    char text[96];
    std::snprintf(text, sizeof text, "%2d/%-2d  median %5llu  worst %5llu", found, asked,
                  nodes.empty() ? 0ull : static_cast<unsigned long long>(nodes[nodes.size() / 2]),
                  nodes.empty() ? 0ull : static_cast<unsigned long long>(nodes.back()));
    return text;
  }
};

bool Clearable(const Position& at) {
  solver::SolveOptions options;
  options.budgetSeconds = 0;
  options.budgetNodes = kClearableCheckNodes;
  options.workers = 1;
  options.improve = false;
  options.prove = false;
  const solver::SolveReport report = solver::Solve(at.board, at.col, at.row, options);
  return report.verdict == solver::Verdict::Found || report.verdict == solver::Verdict::Optimal;
}

// Random moves from `at` (rng() % n, the same on every library) until `pushes` pushes were made.
Position Detour(Position at, std::mt19937& rng, int32_t pushes) {
  for (int32_t moves = 0; moves < kMostDetourMoves && pushes > 0 && BlocksLeft(at.board) > 0;
       ++moves) {
    const StepTaken step = Step(at, Down + static_cast<int32_t>(rng() % 4));
    pushes -= step.outcome == MoveOutcome::Push || step.outcome == MoveOutcome::Vanish ? 1 : 0;
  }
  return at;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(
        stderr,
        "usage: tessarind-bench-hint-known SOLUTIONS_FILE [DETOURS_PER_STAGE] [STAGE...]\n");
    return 2;
  }
  const int32_t detours = argc > 2 ? std::max(0, std::atoi(argv[2])) : 3;
  std::set<int32_t> only;
  for (int i = 3; i < argc; ++i) only.insert(std::atoi(argv[i]));
  Tally onBefore, onAfter, offBefore, offAfter;
  std::printf("stage  on the solution: before | after        off it: before | after\n");
  for (const auto& [stage, moves] : bench::ReadSolutions(argv[1])) {
    if (!only.empty() && only.count(stage) == 0) continue;
    const Position start{solver::StageBoard(stage), solver::kStartCol, solver::kStartRow, Down};
    Tally on[2], off[2];
    auto ask = [&](const Position& at, Tally* tallies) {
      tallies[0].Add(FindHint(at, kHintBudgetNodes));
      tallies[1].Add(FindHint(HintQuestion{at, kHintBudgetNodes, start, {moves}}));
    };
    for (int32_t quarter = 0; quarter < 4; ++quarter) {
      ask(solver::Replay(start.board, start.col, start.row,
                         moves.substr(0, moves.size() * quarter / 4))
              .end,
          on);
    }
    std::mt19937 rng(static_cast<uint32_t>(stage));
    for (int32_t tries = 0, made = 0; made < detours && tries < 20 * detours; ++tries) {
      const size_t from = rng() % moves.size();
      const Position along =
          solver::Replay(start.board, start.col, start.row, moves.substr(0, from)).end;
      const Position at = Detour(along, rng, 1 + static_cast<int32_t>(rng() % 3));
      const HintQuestion question{at, kHintBudgetNodes, start, {moves}};
      if (BlocksLeft(at.board) == 0 || KnownHint(question) || !Clearable(at)) continue;
      ask(at, off);
      ++made;
    }
    std::printf("%5d  %s | %s    %s | %s\n", stage, on[0].Text().c_str(), on[1].Text().c_str(),
                off[0].Text().c_str(), off[1].Text().c_str());
    std::fflush(stdout);
    for (int32_t k = 0; k < 2; ++k) {
      Tally& onAll = k == 0 ? onBefore : onAfter;
      Tally& offAll = k == 0 ? offBefore : offAfter;
      onAll.asked += on[k].asked;
      onAll.found += on[k].found;
      onAll.nodes.insert(onAll.nodes.end(), on[k].nodes.begin(), on[k].nodes.end());
      offAll.asked += off[k].asked;
      offAll.found += off[k].found;
      offAll.nodes.insert(offAll.nodes.end(), off[k].nodes.begin(), off[k].nodes.end());
    }
  }
  std::printf("  all  %s | %s    %s | %s\n", onBefore.Text().c_str(), onAfter.Text().c_str(),
              offBefore.Text().c_str(), offAfter.Text().c_str());
  return 0;
}
