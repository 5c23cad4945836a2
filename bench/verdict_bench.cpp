// The stage editor's verdict, timed as the editor sees it: from the edit (StartVerdict) to the
// first verdict that says more than "thinking", and to the settled one, on the desktop's
// background threads, asked once a millisecond.
//   tessarind-bench-verdict PACK_FILE [BUILT_IN_STAGE...]
// Runs every built-in stage (or those named) and every stage of the pack, and prints per stage
// the two times, what each verdict said and the positions expanded; then the median and the worst
// of each time over all of them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "board/stage_pack.h"
#include "game/editor_verdict.h"
#include "solver/board_text.h"

namespace {

struct Stage {
  std::string name;
  Board board;
  int32_t startCol;
  int32_t startRow;
};

std::string Said(const Verdict& verdict) {
  switch (verdict.kind) {
    case VerdictKind::Malformed:
      return "malformed";
    case VerdictKind::Thinking:
      return "thinking";
    case VerdictKind::Clearable:
      return (verdict.proven ? "fewest:" : "clearable:") + std::to_string(verdict.moves);
    case VerdictKind::Dead:
      return "dead";
    case VerdictKind::Unknown:
      return "unknown";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tessarind-bench-verdict PACK_FILE [BUILT_IN_STAGE...]\n");
    return 2;
  }
  std::vector<Stage> stages;
  std::vector<int32_t> builtIn;
  for (int i = 2; i < argc; ++i) builtIn.push_back(std::atoi(argv[i]));
  if (argc == 2) {
    for (int32_t stage = 1; stage <= 20; ++stage) builtIn.push_back(stage);
  }
  for (const int32_t stage : builtIn) {
    stages.push_back({"stage" + std::to_string(stage), solver::StageBoard(stage), solver::kStartCol,
                      solver::kStartRow});
  }
  std::ifstream file(argv[1]);
  std::stringstream text;
  text << file.rdbuf();
  const PackReading reading = ReadStagePack(text.str());
  if (!reading.Accepted()) {
    std::fprintf(stderr, "tessarind-bench-verdict: %s is no pack the game plays\n", argv[1]);
    return 1;
  }
  for (size_t i = 0; i < reading.pack.stages.size(); ++i) {
    const PackStage& stage = reading.pack.stages[i];
    stages.push_back({"pack" + std::to_string(i + 1), stage.board, stage.startCol, stage.startRow});
  }

  std::vector<double> firsts;
  std::vector<double> finals;
  for (const Stage& stage : stages) {
    VerdictState state;
    const int64_t t0 = bench::WallNs();
    StartVerdict(state, stage.board, stage.startCol, stage.startRow);
    double first = -1;
    std::string firstSaid;
    while (true) {
      const Verdict& verdict = PollVerdict(state);
      if (first < 0 && verdict.kind != VerdictKind::Thinking) {
        first = bench::Ms(bench::WallNs() - t0);
        firstSaid = Said(verdict);
      }
      if (verdict.settled) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double final = bench::Ms(bench::WallNs() - t0);
    firsts.push_back(first);
    finals.push_back(final);
    std::printf("verdict_%s first_ms %.1f (%s) final_ms %.1f (%s) nodes %llu\n", stage.name.c_str(),
                first, firstSaid.c_str(), final, Said(state.verdict).c_str(),
                static_cast<unsigned long long>(state.verdict.nodes));
    std::fflush(stdout);
  }
  bench::Report("verdict_first_median_ms", bench::Quantile(firsts, 0.5));
  bench::Report("verdict_first_worst_ms", bench::Quantile(firsts, 1.0));
  bench::Report("verdict_final_median_ms", bench::Quantile(finals, 0.5));
  bench::Report("verdict_final_worst_ms", bench::Quantile(finals, 1.0));
  return 0;
}
