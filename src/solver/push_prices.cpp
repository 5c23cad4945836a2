// The cost partitioning by push prices (push_prices.h): its tables, and the bound per position.
#include "solver/push_prices.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

#include "solver/pairing_by_subsets.h"

namespace solver {

PushPriceBound::PushPriceBound(const Puzzle& puzzle, const std::vector<double>& prices)
    : cellCount_(puzzle.CellCount()) {
  const int32_t n = cellCount_;
  // A push's price in units, rounded down and capped; 0 where the walls allow no such push.
  std::vector<int64_t> price(static_cast<size_t>(n) * kDirections, 0);
  for (int32_t u = 0; u < n; ++u) {
    for (int32_t d = 0; d < kDirections; ++d) {
      const size_t k = static_cast<size_t>(u) * kDirections + d;
      if (k >= prices.size() || puzzle.Next(u, d) < 0 || puzzle.Next(u, Opposite(d)) < 0 ||
          !(prices[k] > 0)) {
        continue;
      }
      const double units = std::floor(std::min(prices[k], static_cast<double>(kMostPrice)) *
                                      static_cast<double>(kPriceUnits));
      price[k] = static_cast<int64_t>(units);
    }
  }
  // W(a) = min(0, min over steps a -> b of cost(a -> b) + W(b)), by rounds of Bellman-Ford: with
  // no loop below nothing it settles within n rounds.
  walk_.assign(static_cast<size_t>(n), 0);
  bool changed = true;
  for (int32_t round = 0; round <= n && changed; ++round) {
    changed = false;
    for (int32_t a = 0; a < n; ++a) {
      for (int32_t d = 0; d < kDirections; ++d) {
        const int32_t b = puzzle.Next(a, d);
        if (b < 0) {
          continue;
        }
        // The step a -> b is the one behind a push from b in direction d.
        const int64_t step = kPriceUnits - price[static_cast<size_t>(b) * kDirections + d];
        if (step + walk_[b] < walk_[a]) {
          walk_[a] = step + walk_[b];
          changed = true;
        }
      }
    }
  }
  if (changed) {
    usable_ = false;
    return;
  }
  next_.assign(static_cast<size_t>(n) * kDirections, -1);
  pushStart_.assign(static_cast<size_t>(n) * kDirections, kFarUnits);
  leastPushStart_ = kFarUnits;
  for (int32_t b = 0; b < n; ++b) {
    for (int32_t d = 0; d < kDirections; ++d) {
      const size_t k = static_cast<size_t>(b) * kDirections + d;
      next_[k] = static_cast<int16_t>(puzzle.Next(b, d));
      if (puzzle.Next(b, d) >= 0 && puzzle.Next(b, Opposite(d)) >= 0) {
        pushStart_[k] = kPriceUnits - price[k] + walk_[b];
        leastPushStart_ = std::min(leastPushStart_, pushStart_[k]);
      }
    }
  }
  // The cheapest priced pushes from every cell to every cell, on the bare walls (Dijkstra: prices
  // are never negative).
  std::vector<int64_t> push(static_cast<size_t>(n) * n, kFarUnits);
  using Entry = std::pair<int64_t, int32_t>;
  for (int32_t source = 0; source < n; ++source) {
    int64_t* row = &push[static_cast<size_t>(source) * n];
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    row[source] = 0;
    queue.emplace(0, source);
    while (!queue.empty()) {
      const auto [cost, u] = queue.top();
      queue.pop();
      if (cost > row[u]) {
        continue;
      }
      for (int32_t d = 0; d < kDirections; ++d) {
        const int32_t v = puzzle.Next(u, d);
        if (v < 0 || puzzle.Next(u, Opposite(d)) < 0) {
          continue;
        }
        const int64_t next = cost + price[static_cast<size_t>(u) * kDirections + d];
        if (next < row[v]) {
          row[v] = next;
          queue.emplace(next, v);
        }
      }
    }
  }
  // Two blocks vanish when one is pushed from m into the other on m + d, as in Puzzle's pair
  // costs, with prices for pushes.
  pairCost_.assign(static_cast<size_t>(n) * n, kFarUnits);
  for (int32_t m = 0; m < n; ++m) {
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t partner = puzzle.Next(m, d);
      if (partner < 0 || puzzle.Next(m, Opposite(d)) < 0) {
        continue;
      }
      const int64_t last = price[static_cast<size_t>(m) * kDirections + d];
      for (int32_t a = 0; a < n; ++a) {
        const int64_t toMeet = push[static_cast<size_t>(a) * n + m];
        if (toMeet >= kFarUnits) {
          continue;
        }
        for (int32_t b = 0; b < n; ++b) {
          const int64_t toPartner = push[static_cast<size_t>(b) * n + partner];
          if (b == a || toPartner >= kFarUnits) {
            continue;
          }
          const int64_t cost = toMeet + last + toPartner;
          int64_t& ab = pairCost_[static_cast<size_t>(a) * n + b];
          if (cost < ab) {
            ab = cost;
            pairCost_[static_cast<size_t>(b) * n + a] = cost;
          }
        }
      }
    }
  }
}

// The cheapest pairing by subsets, as Puzzle::ColourBound, over the priced pair costs.
int64_t PushPriceBound::ColourUnits(const uint8_t* cells, int32_t count) const {
  // Unusable prices have no pair table, and their bound is 0.
  if (!usable_ || count == 0 || count > kMaxBlocksOfColour) {
    return 0;
  }
  if (count % 2 != 0) {
    return kFarUnits;
  }
  return PairingBySubsets<kMaxBlocksOfColour, int64_t>(
      count, kFarUnits,
      [&](int32_t i, int32_t j) {
        return pairCost_[static_cast<size_t>(cells[i]) * cellCount_ + cells[j]];
      },
      [](int64_t pair, int64_t rest) { return pair + rest; });
}

int64_t PushPriceBound::FirstPushUnits(const uint8_t* occupant, int32_t player) const {
  if (!usable_) {
    return 0;
  }
  bool anyBlock = false;
  for (int32_t c = 0; c < cellCount_ && !anyBlock; ++c) {
    anyBlock = occupant[c] != 0;
  }
  if (!anyBlock) {
    return 0;
  }
  // Ring by ring from the figure: a push from a cell r steps away adds at least
  // r * kPriceUnits + leastPushStart_, so once that is no better than the best, no later ring is.
  int16_t steps[256];
  std::fill(steps, steps + cellCount_, static_cast<int16_t>(-1));
  int32_t queue[256];
  int32_t head = 0;
  int32_t tail = 0;
  steps[player] = 0;
  queue[tail++] = player;
  int64_t best = kFarUnits;
  while (head < tail) {
    const int32_t w = queue[head++];
    const int64_t walked = static_cast<int64_t>(steps[w]) * kPriceUnits;
    if (walked + leastPushStart_ >= best) {
      break;
    }
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t b = next_[static_cast<size_t>(w) * kDirections + d];
      if (b < 0) {
        continue;
      }
      if (occupant[b] == 0) {
        if (steps[b] < 0) {
          steps[b] = static_cast<int16_t>(steps[w] + 1);
          queue[tail++] = b;
        }
        continue;
      }
      const size_t k = static_cast<size_t>(b) * kDirections + d;
      const int32_t ahead = next_[k];
      if (ahead >= 0 && (occupant[ahead] == 0 || occupant[ahead] == occupant[b])) {
        best = std::min(best, walked + pushStart_[k]);
      }
    }
  }
  return best;
}

int32_t PushPriceBound::Bound(int32_t player, const uint8_t* const* cells, const int32_t* counts,
                              const uint8_t* occupant) const {
  int64_t colourUnits[kColourCount];
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    colourUnits[colour] = ColourUnits(cells[colour], counts[colour]);
  }
  return BoundOfUnits(occupant == nullptr ? WalkUnits(player) : FirstPushUnits(occupant, player),
                      colourUnits);
}

int32_t PushPriceBound::BoundOfUnits(int64_t walkUnits, const int64_t* colourUnits) const {
  if (!usable_) {
    return 0;
  }
  if (walkUnits >= kFarUnits) {
    return kInfinite;
  }
  int64_t units = walkUnits;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    if (colourUnits[colour] >= kFarUnits) {
      return kInfinite;
    }
    units += colourUnits[colour];
  }
  if (units <= 0) {
    return 0;
  }
  // Rounded up: the moves are whole.
  return static_cast<int32_t>(
      std::min<int64_t>((units + kPriceUnits - 1) / kPriceUnits, kInfinite));
}

}  // namespace solver
