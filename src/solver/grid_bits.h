// Sets of board cells as bits, for the figure's walks: a flood over a whole board is a few dozen
// word operations instead of a queue of cells.
//
// Bit x * 16 + y stands for the cell (x, y); a column's cells are neighbours in a word and a
// step left or right is a shift by 16. The playfield (x 1..18, y 1..13) is ringed by walls, which
// are never in a set of open cells, so a shift that runs off the end of a column lands on a wall
// and is dropped by the mask it is taken with.
#pragma once

#include <bit>
#include <cstdint>

#include "board/cell.h"

namespace solver {

struct GridBits {
  static constexpr int32_t kWords = 5;  // (kLastPlayCol + 2) * 16 bits
  static constexpr int32_t kColumnStride = 16;
  static_assert(kLastPlayRow + 1 < kColumnStride);
  static_assert((kLastPlayCol + 2) * kColumnStride <= kWords * 64);

  uint64_t words[kWords] = {};

  static constexpr int32_t BitOf(int32_t col, int32_t row) { return col * kColumnStride + row; }

  void Set(int32_t bit) { words[bit >> 6] |= uint64_t{1} << (bit & 63); }
  void Clear(int32_t bit) { words[bit >> 6] &= ~(uint64_t{1} << (bit & 63)); }
  bool Has(int32_t bit) const { return ((words[bit >> 6] >> (bit & 63)) & 1) != 0; }
  bool Any() const {
    uint64_t any = 0;
    for (const uint64_t word : words) {
      any |= word;
    }
    return any != 0;
  }
  // The lowest bit set, or -1.
  int32_t Lowest() const {
    for (int32_t i = 0; i < kWords; ++i) {
      if (words[i] != 0) {
        return i * 64 + std::countr_zero(words[i]);
      }
    }
    return -1;
  }
  // Calls visit(bit) for every bit set, lowest first.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (int32_t i = 0; i < kWords; ++i) {
      for (uint64_t word = words[i]; word != 0; word &= word - 1) {
        visit(i * 64 + std::countr_zero(word));
      }
    }
  }

  // These cells and their four neighbours, within `within`, less the cells in `seen`.
  GridBits StepWithin(const GridBits& within, const GridBits& seen) const {
    GridBits out;
    for (int32_t i = 0; i < kWords; ++i) {
      const uint64_t here = words[i];
      const uint64_t below = i > 0 ? words[i - 1] : 0;  // the lower bits' word
      const uint64_t above = i + 1 < kWords ? words[i + 1] : 0;
      const uint64_t spread = (here << 1) | (below >> 63) | (here >> 1) | (above << 63) |
                              (here << kColumnStride) | (below >> (64 - kColumnStride)) |
                              (here >> kColumnStride) | (above << (64 - kColumnStride));
      out.words[i] = spread & within.words[i] & ~seen.words[i];
    }
    return out;
  }
  void Add(const GridBits& other) {
    for (int32_t i = 0; i < kWords; ++i) {
      words[i] |= other.words[i];
    }
  }
};

// Every cell of `free` joined to the cell `from` by steps over free cells, `from` included.
inline GridBits Flood(const GridBits& free, int32_t from) {
  GridBits reach;
  reach.Set(from);
  GridBits front = reach;
  while (true) {
    front = front.StepWithin(free, reach);
    if (!front.Any()) {
      return reach;
    }
    reach.Add(front);
  }
}

// Steps from `from` over free cells: calls found(bit, steps) for every cell it reaches, `from`
// with 0 first, then ring by ring outwards.
template <typename Found>
void WalkRings(const GridBits& free, int32_t from, Found&& found) {
  GridBits reach;
  reach.Set(from);
  found(from, 0);
  GridBits front = reach;
  for (int32_t steps = 1;; ++steps) {
    front = front.StepWithin(free, reach);
    if (!front.Any()) {
      return;
    }
    reach.Add(front);
    front.ForEach([&](int32_t bit) { found(bit, steps); });
  }
}

}  // namespace solver
