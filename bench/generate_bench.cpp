// The stage generator's pace: stages made per minute in each band with the band's own choices,
// the rooms tried for each, and the share of them whose fewest moves the solver proves within a
// fixed budget of positions.
//   tessarind-bench-generate [STAGES_PER_BAND [PROOF_NODES]]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "generator/generator.h"

int main(int argc, char** argv) {
  const int32_t perBand = argc > 1 ? std::atoi(argv[1]) : 20;
  const int64_t proofNodes = argc > 2 ? std::atoll(argv[2]) : 200000;
  std::printf("%d stages a band, seeds 1..%d; proof budget %lld positions, one worker\n",
              static_cast<int>(perBand), static_cast<int>(perBand),
              static_cast<long long>(proofNodes));
  std::printf("band  name       per minute  tries/stage  mean moves  mean score  optimal\n");
  for (int32_t band = 1; band <= generator::kBandCount; ++band) {
    int32_t made = 0;
    int64_t tries = 0;
    int64_t moves = 0;
    double score = 0;
    int32_t proven = 0;
    double seconds = 0;
    // Every band runs the same seeds from 1 up, so the bands differ only in the band choice.
    for (int32_t seed = 1; seed <= perBand; ++seed) {
      generator::Choices choices;
      choices.seed = static_cast<uint64_t>(seed);
      choices.band = band;
      const auto start = std::chrono::steady_clock::now();
      const generator::Made stage = generator::MakeStage(choices);
      // Only MakeStage is on the clock; the proof below adds nothing to the pace.
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // Counted before the check, so the rooms tried for a seed that gave no stage still weigh on
      // the average.
      tries += stage.tries;
      if (!stage.made) {
        continue;
      }
      ++made;
      moves += static_cast<int64_t>(stage.moves.size());
      score += stage.rating.score;
      const solver::SolveReport report =
          solver::Solve(stage.stage.board, stage.stage.startCol, stage.stage.startRow,
                        generator::GeneratorSolveOptions(proofNodes));
      // A search that ends with any other verdict, such as one that has not proved its answer
      // within the budget, counts as not proven.
      proven += report.verdict == solver::Verdict::Optimal ? 1 : 0;
    }
    // Pace and tries take in failed seeds, while moves, score and the optimal share cover made
    // stages only. With 20 seeds, 18 made, 240 tries and 9 seconds, the row shows 120.0 per minute
    // and 12.0 tries, and means are divided by 18. The guards print 0.0 when no stage was made.
    std::printf("%4d  %-9s  %10.1f  %11.1f  %10.1f  %10.1f  %3d/%d\n", static_cast<int>(band),
                generator::NameOfBand(band).english, seconds > 0 ? 60.0 * made / seconds : 0.0,
                static_cast<double>(tries) / perBand,
                made ? static_cast<double>(moves) / made : 0.0, made ? score / made : 0.0,
                static_cast<int>(proven), static_cast<int>(made));
    std::fflush(stdout);
  }
  return 0;
}
