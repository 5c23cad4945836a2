// The hint's time to answer, as the play screen asks for it: from positions along every stored
// solution, the hint's search with its budget in positions expanded.
//   tessarind-bench-hint SOLUTIONS_FILE [POSITIONS_PER_STAGE] [STAGE...]
// Prints, per stage, how many of the positions got a way, and the median and worst time to answer
// and positions expanded (wall time, and the process's processor time, which a busy machine
// disturbs less), then the median over the stages. Positions are spread evenly inside the
// solution, neither its start nor its end: with 3, a quarter, half and three quarters of the way.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "game/hint_search.h"
#include "solver/board_text.h"
#include "solver/replay.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: tessarind-bench-hint SOLUTIONS_FILE [POSITIONS_PER_STAGE] [STAGE...]\n");
    return 2;
  }
  const int32_t perStage = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  std::set<int32_t> only;
  for (int i = 3; i < argc; ++i) only.insert(std::atoi(argv[i]));
  double worstOfAll = 0;
  std::vector<double> stageMedians;  // each stage's median time, wall and processor
  std::vector<double> stageCpuMedians;
  for (const auto& [stage, moves] : bench::ReadSolutions(argv[1])) {
    if (!only.empty() && only.count(stage) == 0) continue;
    std::vector<double> times;
    std::vector<double> cpu;
    std::vector<double> nodes;
    int32_t found = 0;
    for (int32_t i = 0; i < perStage; ++i) {
      const size_t played =
          moves.size() * static_cast<size_t>(i + 1) / static_cast<size_t>(perStage + 1);
      const solver::ReplayResult at = solver::Replay(solver::StageBoard(stage), solver::kStartCol,
                                                     solver::kStartRow, moves.substr(0, played));
      const int64_t t0 = bench::WallNs();
      const std::clock_t c0 = std::clock();
      const HintAnswer answer = FindHint(at.end, kHintBudgetNodes);
      times.push_back(bench::Ms(bench::WallNs() - t0));
      cpu.push_back(1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC);
      nodes.push_back(static_cast<double>(answer.nodes));
      found += answer.verdict == HintVerdict::Found ? 1 : 0;
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    std::sort(nodes.begin(), nodes.end());
    stageMedians.push_back(times[times.size() / 2]);
    stageCpuMedians.push_back(cpu[cpu.size() / 2]);
    worstOfAll = std::max(worstOfAll, times.back());
    std::printf(
        "hint_stage%d_found %d/%d\nhint_stage%d_median_ms %.1f\nhint_stage%d_worst_ms %.1f\n"
        "hint_stage%d_median_cpu_ms %.1f\nhint_stage%d_median_nodes %.0f\n"
        "hint_stage%d_worst_nodes %.0f\n",
        stage, found, perStage, stage, times[times.size() / 2], stage, times.back(), stage,
        cpu[cpu.size() / 2], stage, nodes[nodes.size() / 2], stage, nodes.back());
    std::fflush(stdout);
  }
  std::printf("hint_worst_ms %.1f\n", worstOfAll);
  if (!stageMedians.empty()) {
    std::sort(stageMedians.begin(), stageMedians.end());
    std::sort(stageCpuMedians.begin(), stageCpuMedians.end());
    std::printf("hint_median_stage_ms %.1f\nhint_median_stage_cpu_ms %.1f\n",
                stageMedians[stageMedians.size() / 2], stageCpuMedians[stageCpuMedians.size() / 2]);
  }
  return 0;
}
