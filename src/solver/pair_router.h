// Pair routes: the cheapest moves that vanish two blocks of one colour, the others standing still.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/puzzle.h"

namespace solver {

struct PairRoute {
  int32_t cost = kInfinite;
  int32_t endPlayer = -1;
  std::vector<uint16_t> pushes;  // cell * 4 + direction
};

// Open addressing from a 24-bit route state to its index.
class RouteTable {
 public:
  void Clear() {
    if (slots_.empty()) {
      slots_.assign(1u << 12, 0);
    }
    std::fill(slots_.begin(), slots_.end(), 0u);
    count_ = 0;
  }
  uint32_t* Slot(uint32_t state, const std::vector<uint32_t>& states) {
    size_t mask = slots_.size() - 1;
    size_t at = (state * 0x9E3779B1u) & mask;
    while (slots_[at] != 0 && states[slots_[at] - 1] != state) {
      at = (at + 1) & mask;
    }
    return &slots_[at];
  }
  void Added(const std::vector<uint32_t>& states) {
    if (++count_ * 2 <= slots_.size()) {
      return;
    }
    slots_.assign(slots_.size() * 2, 0);
    for (uint32_t i = 0; i < states.size(); ++i) {
      *Slot(states[i], states) = i + 1;
    }
  }

 private:
  std::vector<uint32_t> slots_;
  size_t count_ = 0;
};

// A* over the two blocks' cells and the figure's, the pair cost on the bare walls as the bound.
// One router serves many routes: its tables are kept between them.
class PairRouter {
 public:
  explicit PairRouter(const Puzzle& puzzle) : puzzle_(puzzle) {}

  // Cheapest moves from the figure at player to vanish the blocks at a and b, the others still
  // (occupant: 0 or the block code of each compact cell; it is restored before returning).
  // False when they cannot meet within a fixed number of route states.
  bool Route(uint8_t* occupant, int32_t player, int32_t a, int32_t b, PairRoute* out);

 private:
  static constexpr size_t kStateLimit = 400000;

  static uint32_t Pack(int32_t x, int32_t y, int32_t p) {
    const int32_t low = std::min(x, y);
    const int32_t high = std::max(x, y);
    return static_cast<uint32_t>(low | (high << 8) | (p << 16));
  }

  void Add(uint32_t state, int32_t cost, uint32_t parent, uint16_t push, int32_t bound);
  void Queue(uint32_t index, int32_t priority);
  // The figure's steps from `from` to the cells behind x and y (walk_, -1 where it cannot get),
  // with the pair's blocks on x and y and every other block still.
  void Walk(int32_t x, int32_t y, int32_t from);

  const Puzzle& puzzle_;
  std::vector<uint32_t> states_;
  std::vector<int32_t> costs_;
  std::vector<uint32_t> parents_;
  std::vector<uint16_t> pushes_;
  std::vector<std::vector<uint32_t>> buckets_;
  RouteTable table_;
  GridBits others_;  // the cells free of blocks other than the pair's
  int16_t walk_[256];
};

}  // namespace solver
