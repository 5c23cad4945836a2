// The stuck test as the play screen runs it after every move: the solver's dead-position test on
// each position along every stored solution, and the one-off tables of a stage it needs.
//   tessarind-bench-stuck SOLUTIONS_FILE
// Prints, per stage, the tables' build time and the test's median and worst time per position.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "board/move_string.h"
#include "board/position.h"
#include "board/stage_layouts.h"
#include "solver/puzzle.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tessarind-bench-stuck SOLUTIONS_FILE\n");
    return 2;
  }
  double worstOfAll = 0;
  for (const auto& [stage, moves] : bench::ReadSolutions(argv[1])) {
    Position at{{}, 1, 1};
    for (int32_t x = 0; x < kBoardColumns; ++x) {
      for (int32_t y = 0; y < kBoardRows; ++y) {
        const bool ring = x == 0 || y == 0 || x > kLastPlayCol || y > kLastPlayRow;
        at.board.cell[x][y] = ring ? Wall : Empty;
      }
    }
    WriteLayout(at.board, stage);
    int64_t t0 = bench::WallNs();
    const solver::Puzzle puzzle(at.board);
    const double tablesMs = bench::Ms(bench::WallNs() - t0);
    std::vector<double> times;
    int dead = 0;
    for (const char move : moves) {
      Step(at, FacingOfLetter(move));
      t0 = bench::WallNs();
      dead += solver::FindDeadBlocks(puzzle, at.board, at.col, at.row).dead ? 1 : 0;
      times.push_back(bench::Ms(bench::WallNs() - t0));
    }
    std::sort(times.begin(), times.end());
    worstOfAll = std::max(worstOfAll, times.back());
    std::printf(
        "stuck_stage%d_tables_ms %.3f\nstuck_stage%d_median_ms %.4f\n"
        "stuck_stage%d_worst_ms %.4f\nstuck_stage%d_dead_positions %d\n",
        stage, tablesMs, stage, times[times.size() / 2], stage, times.back(), stage, dead);
  }
  std::printf("stuck_worst_ms %.4f\n", worstOfAll);
  return 0;
}
