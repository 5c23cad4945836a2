// The portfolio of runs that looks for a first solution, and how it shares out the budget.
#include "solver/portfolio.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "solver/colour_subsets.h"

namespace solver {

namespace {

// The priority weight of one block left in the search by pairs and pushes, and the shuffling
// of its restarts.
constexpr int32_t kBlockWeight = 100;
constexpr int32_t kRestartNoise = 300;
constexpr int32_t kPortfolioTightWeight = 40;
// Positions for the search by pairs alone, and the unit of the restarts' slices.
constexpr uint64_t kPairsAloneNodes = 2000;
constexpr uint64_t kFirstSliceNodes = 200;

// The Luby sequence 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ..., i from 1: the sequence of restart lengths
// that is never worse than a fixed factor of the best fixed length, whatever that is.
uint64_t Luby(uint64_t i) {
  uint64_t size = 1;
  while (size < i + 1) {
    size = size * 2 + 1;
  }
  while (size > 1) {
    if (i == size) {
      return (size + 1) / 2;
    }
    size /= 2;
    if (i > size) {
      i -= size;
    }
  }
  return 1;
}

}  // namespace

PairSearchResult FindFirst(const Puzzle& puzzle, const Puzzle& guided, const Board& board,
                           int32_t playerCol, int32_t playerRow, const SolveOptions& options,
                           PairSearchParams* pairs, uint64_t* nodes) {
  std::atomic<bool> stop{false};
  std::atomic<uint32_t> nextJob{0};
  std::mutex mutex;
  PairSearchResult first;
  bool firstWithPushes = false;
  const Clock::time_point deadline = pairs->limits.deadline;
  const int32_t workers = std::max(1, options.workers);
  const uint32_t restartsFrom = options.pairsAloneFirst ? 1 : 0;
  const uint64_t budgetNodes =
      options.budgetNodes > 0 ? static_cast<uint64_t>(options.budgetNodes) : UINT64_MAX;
  const uint64_t firstSlice =
      options.sliceNodes > 0 ? static_cast<uint64_t>(options.sliceNodes) : kFirstSliceNodes;
  auto work = [&]() {
    PairSearchParams mine = *pairs;
    mine.limits.stop = &stop;
    // Each worker keeps what the colours-alone tests learnt from one of its runs to the next,
    // one memory per puzzle, since the guide by lines changes which pairs the bound counts.
    const std::unique_ptr<ColourSubsets> plainMemory = NewSubsetMemory(puzzle);
    const std::unique_ptr<ColourSubsets> guidedMemory = NewSubsetMemory(guided);
    mine.memoryBytes = pairs->memoryBytes / workers;
    ProgressSink progress;
    if (pairs->progress != nullptr) {
      progress = *pairs->progress;
      mine.progress = &progress;
    }
    while (!stop && !mine.limits.Stopped() && Clock::now() < deadline) {
      uint64_t done = 0;
      {
        const std::lock_guard<std::mutex> lock(mutex);
        done = *nodes;
      }
      const uint64_t left = budgetNodes > done ? budgetNodes - done : 0;
      if (left == 0) {
        break;
      }
      const uint32_t job = nextJob++;
      bool guide = options.lineGuide;
      // Every run's share is a number of positions, never a share of the budget or of the
      // time, so that which run finds a stage, and after how many positions, is the same at any
      // budget and on any machine.
      mine.limits.deadline = deadline;
      if (job < restartsFrom) {
        mine.limits.nodes = std::min(left, kPairsAloneNodes);
        progress.StartPhase("pairs", done, -1);
      } else {
        // Runs take turns at three orders, each of which finds stages the others miss: as
        // given, keyed by the figure's region, and cornered blocks first. Every fourth job is a
        // run of the last order guided by lines, numbered on its own, so that the runs of the
        // three keep their seeds.
        const uint32_t k = job - restartsFrom;
        guide = guide || k % 4 == 3;
        const uint32_t run = k % 4 == 3 ? k / 4 : k - (k + 1) / 4;
        const uint32_t order = k % 4 == 3 ? 2 : run % 3;
        mine.pushAside = true;
        mine.novelty = true;
        mine.regionKeys = options.regionKeys || order == 1;
        mine.weightBound = 1;
        mine.weightBlocks = kBlockWeight;
        mine.tightWeight =
            options.tightWeight > 0 || order != 2 ? options.tightWeight : kPortfolioTightWeight;
        mine.seed = run;
        mine.noise = mine.seed == 0 ? 0 : kRestartNoise;
        // Slices in the Luby sequence: many short runs, each length in turn twice as often as
        // the next longer one. Stages need a particular order and seed (stage 19 a short run
        // with the right noise) or one long dive (stage 20 some 20 000 positions in one run);
        // this sequence comes to both within a few times what either needs alone.
        mine.limits.nodes = std::min(left, firstSlice * Luby(k + 1));
        progress.StartPhase("pairs and pushes", done, -1);
      }
      mine.subsets = guide ? guidedMemory.get() : plainMemory.get();
      PairSearchResult result =
          SearchByPairs(guide ? guided : puzzle, board, playerCol, playerRow, mine);
      const std::lock_guard<std::mutex> lock(mutex);
      *nodes += result.expanded;
      // Pairs alone can run out of positions on a stage that can be cleared, and so can a
      // search whose guide drops pairs that can meet.
      const bool proof = result.exhausted && mine.pushAside && !guide;
      if (!stop && (result.solved || proof)) {
        first = std::move(result);
        firstWithPushes = mine.pushAside;
        stop = true;
      }
    }
  };
  std::vector<std::thread> helpers;
  for (int32_t k = 1; k < workers; ++k) {
    helpers.emplace_back(work);
  }
  work();
  for (std::thread& helper : helpers) {
    helper.join();
  }
  pairs->pushAside = firstWithPushes;
  return first;
}

}  // namespace solver
