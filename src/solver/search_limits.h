// When a search stops (time, positions, cancel), and how it tells the caller its progress.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "solver/solver.h"

namespace solver {

using Clock = std::chrono::steady_clock;

// A point in time that many seconds on; seconds must be finite.
inline Clock::time_point SecondsFromNow(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

struct SearchLimits {
  Clock::time_point deadline = Clock::time_point::max();
  uint64_t nodes = UINT64_MAX;                // positions to expand at most
  const std::atomic<bool>* cancel = nullptr;  // the caller's cancel flag
  const std::atomic<bool>* stop = nullptr;    // another search has done the job

  bool Stopped() const { return (cancel != nullptr && *cancel) || (stop != nullptr && *stop); }
};

// Hands a search's counts to the caller's progress callback, at most every kEvery.
class ProgressSink {
 public:
  static constexpr std::chrono::milliseconds kEvery{500};

  ProgressSink() = default;
  ProgressSink(const ProgressCallback* callback, Clock::time_point started)
      : callback_(callback), started_(started), last_(Clock::now()) {}

  // The searches before this one expanded `nodes` positions, and the best solution so far has
  // `best` moves (-1: none yet).
  void StartPhase(const char* phase, uint64_t nodes, int32_t best) {
    phase_ = phase;
    nodesBefore_ = nodes;
    best_ = best;
  }
  // The proof's lower bound on the fewest moves, told from then on.
  void SetBound(int32_t bound) { bound_ = bound; }
  // The current search has expanded `expanded` positions and holds `open` more. Told at most
  // every kEvery, unless forced (at the end of a phase).
  void Tell(uint64_t expanded, size_t open, Clock::time_point now, bool force = false) {
    if (callback_ == nullptr || !*callback_ || (!force && now - last_ < kEvery)) {
      return;
    }
    last_ = now;
    SolveProgress progress;
    progress.phase = phase_;
    progress.nodes = nodesBefore_ + expanded;
    progress.open = open;
    progress.best = best_;
    progress.bound = bound_;
    progress.seconds = std::chrono::duration<double>(now - started_).count();
    (*callback_)(progress);
  }

 private:
  const ProgressCallback* callback_ = nullptr;
  Clock::time_point started_;
  Clock::time_point last_;
  const char* phase_ = "";
  uint64_t nodesBefore_ = 0;
  int32_t best_ = -1;
  int32_t bound_ = -1;
};

}  // namespace solver
