// --calibrate: the rating against the orders the stages made by hand were meant to grow harder
// in, the built-in stages 1 to 20 and a pack's from first to last, beside the move count alone.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/stage_pack.h"
#include "command_line.h"
#include "generator/rating.h"
#include "generator/solutions_text.h"

namespace {

// Ranks 1..n, ties sharing the mean of their places.
std::vector<double> Ranks(const std::vector<double>& values) {
  // Sorts indices rather than the values, so each rank can be written back at its value's own
  // place. With {5, 3, 5} the 3 gets rank 1, and the two fives, at sorted places 1 and 2 counted
  // from 0, both get (1 + 2) / 2 + 1 = 2.5.
  std::vector<size_t> order(values.size());
  for (size_t i = 0; i < order.size(); ++i) {
    order[i] = i;
  }
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  for (size_t i = 0; i < order.size();) {
    size_t j = i;
    // Extends j over the run of equal values. The test is exact equality, so two scores that only
    // print alike still get different ranks.
    while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) {
      ++j;
    }
    for (size_t k = i; k <= j; ++k) {
      ranks[order[k]] = (static_cast<double>(i + j) / 2.0) + 1.0;
    }
    // Goes on after the whole run; stepping by one would rank its later members again with a
    // smaller mean.
    i = j + 1;
  }
  return ranks;
}

// Spearman's rank correlation: Pearson's over the ranks, which handles ties.
double Spearman(const std::vector<double>& a, const std::vector<double>& b) {
  // Both lists must have the same length: the loops count over a's ranks and index b's with the
  // same i.
  const std::vector<double> ra = Ranks(a);
  const std::vector<double> rb = Ranks(b);
  const double n = static_cast<double>(a.size());
  double ma = 0;
  double mb = 0;
  for (size_t i = 0; i < ra.size(); ++i) {
    ma += ra[i] / n;
    mb += rb[i] / n;
  }
  double sab = 0;
  double saa = 0;
  double sbb = 0;
  for (size_t i = 0; i < ra.size(); ++i) {
    sab += (ra[i] - ma) * (rb[i] - mb);
    saa += (ra[i] - ma) * (ra[i] - ma);
    sbb += (rb[i] - mb) * (rb[i] - mb);
  }
  // With no spread in one of the lists, all values tied or no values at all, the quotient would be
  // 0 / 0; 0.0 is given instead, so the printed line holds a number.
  return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

// One row of the printed table. The label is the stage's number within its own set.
struct Rated {
  std::string label;
  generator::Rating rating;
  bool stored = false;
};

// The nodes before a first solution, the budget itself when none came within it.
int64_t FirstSolutionNodes(const PackStage& stage, int64_t nodes, std::string* moves) {
  // With improve and prove off the count is meant to stop at the first solution, so it measures
  // how hard a stage is to solve at all, not how long its best solution takes to find.
  solver::SolveOptions options = generator::GeneratorSolveOptions(nodes);
  options.improve = false;
  options.prove = false;
  const solver::SolveReport report =
      solver::Solve(stage.board, stage.startCol, stage.startRow, options);
  if (moves != nullptr) {
    *moves = report.moves;
  }
  // An empty move list counts as no solution, and the budget then stands in for the count. Such
  // stages tie at the budget, so counts from runs with different budgets don't compare.
  return report.moves.empty() ? nodes : static_cast<int64_t>(report.nodes);
}

// The set must come in the order its stages were meant to grow harder in, since a row's index is
// what the scores are compared with. A result near +1 means they rise along that order, near -1
// that they fall.
void PrintSet(const char* title, const std::vector<Rated>& set) {
  std::printf("%s\n  %-6s %6s %6s %5s %7s %5s %5s %8s %6s  %s\n", title, "stage", "moves", "pushes",
              "pairs", "changes", "runs", "revs", "nodes", "score", "band");
  std::vector<double> order;
  std::vector<double> scores;
  std::vector<double> moves;
  for (size_t i = 0; i < set.size(); ++i) {
    const generator::Rating& r = set[i].rating;
    std::printf("  %-6s %6d %6d %5d %7d %5d %5d %8lld %6.1f  %s\n", set[i].label.c_str(), r.moves,
                r.pushes, r.pairs, r.blockChanges, r.runs, r.reversals,
                static_cast<long long>(r.searchNodes), r.score,
                generator::NameOfBand(r.band).english);
    order.push_back(static_cast<double>(i));
    scores.push_back(r.score);
    moves.push_back(r.moves);
  }
  // The move count's correlation is the baseline: the rating tells more than plain length only
  // where its figure is the higher one.
  std::printf("  Spearman with the order: rating %+.3f, move count %+.3f\n\n",
              Spearman(order, scores), Spearman(order, moves));
}

}  // namespace

int RunCalibration(const GenerateCommand& command) {
  std::ifstream solutionsFile(command.solutionsPath);
  if (!solutionsFile) {
    std::fprintf(stderr, "tessarind-generate: cannot read %s\n", command.solutionsPath.c_str());
    return 1;
  }
  std::map<int32_t, std::string> stored;
  std::string line;
  while (std::getline(solutionsFile, line)) {
    if (const auto record = generator::ReadSolutionLine(line)) {
      // A later line for the same stage replaces the earlier one, and lines that don't read as a
      // record are passed over.
      stored[record->stage] = record->moves;
    }
  }
  std::vector<Rated> builtIn;
  for (int32_t stage = 1; stage <= 20; ++stage) {
    // Has to come before stored[stage] below, which would otherwise insert an empty solution for a
    // missing stage and have that rated.
    if (stored.count(stage) == 0) {
      std::fprintf(stderr, "tessarind-generate: %s has no solution of stage %d\n",
                   command.solutionsPath.c_str(), static_cast<int>(stage));
      return 1;
    }
    const PackStage built = BuiltInStage(stage);
    const int64_t nodes = FirstSolutionNodes(built, command.calibrateNodes, nullptr);
    builtIn.push_back(
        {std::to_string(stage),
         generator::RateSolution(built.board, built.startCol, built.startRow, stored[stage], nodes),
         true});
    if (command.progress) {
      std::fprintf(stderr, "built-in stage %d rated\n", static_cast<int>(stage));
    }
  }
  std::ifstream packFile(command.packPath, std::ios::binary);
  // The file is taken in binary and whole, so the pack's reader sees its bytes unchanged. A file
  // that didn't open gives an empty text here and is caught by the test of packFile below.
  std::stringstream text;
  text << packFile.rdbuf();
  const PackReading reading = ReadStagePack(text.str());
  if (!packFile || !reading.Accepted()) {
    std::fprintf(stderr, "tessarind-generate: cannot read the pack %s\n", command.packPath.c_str());
    return 1;
  }
  std::vector<Rated> packRated;
  for (size_t i = 0; i < reading.pack.stages.size(); ++i) {
    const PackStage& stage = reading.pack.stages[i];
    // Two searches per stage: this one gives only the node count, under the same budget as for the
    // built-in stages, so that the two tables' nodes compare. The moves come from the longer
    // search below.
    const int64_t nodes = FirstSolutionNodes(stage, command.calibrateNodes, nullptr);
    // The pack's stages are small: the solver's best within ten times the budget.
    const solver::SolveReport report =
        solver::Solve(stage.board, stage.startCol, stage.startRow,
                      generator::GeneratorSolveOptions(10 * command.calibrateNodes));
    packRated.push_back(
        {std::to_string(i + 1),
         generator::RateSolution(stage.board, stage.startCol, stage.startRow, report.moves, nodes),
         false});
  }
  std::printf("Budget before a first solution: %lld positions (the budget when none came).\n\n",
              static_cast<long long>(command.calibrateNodes));
  PrintSet("Built-in stages 1-20 (stored solutions):", builtIn);
  // The joined title is a temporary that lives until the end of this statement, so its c_str()
  // stays valid throughout the call.
  PrintSet(("Pack " + command.packPath + " (solved):").c_str(), packRated);
  return 0;
}
