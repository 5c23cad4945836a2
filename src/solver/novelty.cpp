// NoveltyTable: per level, one flag per fact and one bit per pair of facts.
#include "solver/novelty.h"

#include <algorithm>

namespace solver {

int32_t NoveltyTable::See(int32_t level, const uint16_t* facts, int32_t count) {
  if (static_cast<size_t>(level) >= levels_.size()) {
    levels_.resize(static_cast<size_t>(level) + 1);
  }
  Level& seen = levels_[static_cast<size_t>(level)];
  if (seen.single.empty()) {
    // Allocated on first use: most searches reach only a few levels.
    seen.single.assign(factCount_, 0);
    seen.pairs.assign((factCount_ * factCount_ + 63) / 64, 0);
  }
  int32_t novelty = 3;
  for (int32_t i = 0; i < count; ++i) {
    if (seen.single[facts[i]] == 0) {
      seen.single[facts[i]] = 1;
      novelty = 1;
    }
    for (int32_t j = 0; j < i; ++j) {
      const size_t bit = static_cast<size_t>(std::max(facts[i], facts[j])) * factCount_ +
                         std::min(facts[i], facts[j]);
      uint64_t& word = seen.pairs[bit / 64];
      if ((word >> (bit % 64) & 1) == 0) {
        word |= uint64_t{1} << (bit % 64);
        novelty = std::min(novelty, 2);
      }
    }
  }
  return novelty;
}

}  // namespace solver
