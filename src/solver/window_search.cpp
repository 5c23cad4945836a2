// The search of one stretch: A* by moves over pushes, towards a board given block by block.
#include "solver/window_search.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "solver/position_key.h"
#include "solver/search_store.h"

namespace solver {

namespace {

// Above this many blocks of a colour that may move, the exact assignment would cost more per
// position than it saves; a weaker bound stands in.
constexpr int32_t kExactBlocks = 10;

class StretchSearch {
 public:
  StretchSearch(const Puzzle& puzzle, const Stretch& stretch)
      : puzzle_(puzzle), stretch_(stretch), table_(store_) {}

  StretchResult Run();

 private:
  int32_t ColourCost(int32_t colour, const uint8_t* cells, int32_t count) const;
  int32_t FirstWalk(int32_t player, const uint8_t* const* cells, const int32_t* counts) const;
  bool Start();
  void Expand(uint32_t node, int32_t cost);
  void Offer(const uint64_t* key, int32_t cost, int32_t bound, uint32_t parent, uint16_t push);
  void Finish(bool outOfBudget);

  const Puzzle& puzzle_;
  const Stretch& stretch_;
  int32_t words_ = 0;
  int32_t keyBytes_ = 0;
  NodeStore store_;
  Transpositions table_;
  BucketQueue open_;
  StretchResult result_;
  uint8_t held_[256] = {};
  uint8_t targets_[kColourCount][kMostCells] = {};  // cells of `to` not held, per colour
  int32_t targetCounts_[kColourCount] = {};
  // `to`'s blocks as a key; byte 0 (the figure) is never compared
  uint64_t goalKey_[kMostKeyWords] = {};
  int16_t finishWalk_[256] = {};
  uint32_t goal_ = UINT32_MAX;
  int32_t upperBound_ = kInfinite;
};

// The fewest pushes that bring the colour's free blocks onto its free cells of `to` and vanish
// the rest in pairs, on the bare walls: each block that stays ends on one of those cells, and
// every other one vanishes with a partner.
int32_t StretchSearch::ColourCost(int32_t colour, const uint8_t* cells, int32_t count) const {
  uint8_t free[kMostCells];
  int32_t m = 0;
  for (int32_t k = 0; k < count; ++k) {
    if (held_[cells[k]] == 0) {
      free[m++] = cells[k];
    }
  }
  const uint8_t* target = targets_[colour];
  const int32_t t = targetCounts_[colour];
  if (m < t || (m - t) % 2 != 0) {
    return kInfinite;
  }
  if (m == 0) {
    return 0;
  }
  if (m > kExactBlocks) {
    // Each target cell takes some block there: the nearest one at least.
    int32_t sum = 0;
    for (int32_t k = 0; k < t; ++k) {
      int32_t nearest = kInfinite;
      for (int32_t b = 0; b < m; ++b) {
        nearest = std::min(nearest, puzzle_.PushDistance(free[b], target[k]));
      }
      if (nearest >= kInfinite) {
        return kInfinite;
      }
      sum += nearest;
    }
    return std::max(sum, (m - t) / 2);
  }
  const uint32_t full = (1u << m) - 1;
  int32_t pairs[1 << kExactBlocks];   // the cheapest pairing of each subset with an even count
  int32_t placed[1 << kExactBlocks];  // the cheapest way to fill the first popcount targets
  pairs[0] = 0;
  placed[0] = 0;
  for (uint32_t mask = 1; mask <= full; ++mask) {
    placed[mask] = kInfinite;
    pairs[mask] = kInfinite;
    if (std::popcount(mask) % 2 != 0) {
      continue;
    }
    const int32_t i = std::countr_zero(mask);
    const uint32_t rest = mask & ~(1u << i);
    for (uint32_t others = rest; others != 0; others &= others - 1) {
      const int32_t j = std::countr_zero(others);
      const int32_t partner = pairs[rest & ~(1u << j)];
      const int32_t meet = puzzle_.PairCost(free[i], free[j]);
      if (partner < kInfinite && meet < kInfinite) {
        pairs[mask] = std::min(pairs[mask], partner + meet);
      }
    }
  }
  int32_t best = kInfinite;
  for (uint32_t mask = 0; mask <= full; ++mask) {
    const int32_t k = std::popcount(mask);
    if (placed[mask] >= kInfinite) {
      continue;
    }
    if (k == t) {
      const int32_t rest = pairs[full & ~mask];
      if (rest < kInfinite) {
        best = std::min(best, placed[mask] + rest);
      }
      continue;
    }
    for (uint32_t others = full & ~mask; others != 0; others &= others - 1) {
      const int32_t b = std::countr_zero(others);
      const int32_t push = puzzle_.PushDistance(free[b], target[k]);
      if (push < kInfinite) {
        int32_t& next = placed[mask | (1u << b)];
        next = std::min(next, placed[mask] + push);
      }
    }
  }
  return best;
}

// Before any block moves the figure must stand beside one that may: the walk there, around walls.
int32_t StretchSearch::FirstWalk(int32_t player, const uint8_t* const* cells,
                                 const int32_t* counts) const {
  int32_t nearest = kInfinite;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    for (int32_t k = 0; k < counts[colour]; ++k) {
      const int32_t block = cells[colour][k];
      if (held_[block] != 0) {
        continue;
      }
      for (int32_t d = 0; d < kDirections; ++d) {
        const int32_t beside = puzzle_.Next(block, d);
        if (beside >= 0) {
          nearest = std::min(nearest, puzzle_.WalkDistance(player, beside));
        }
      }
    }
  }
  return nearest >= kInfinite ? 0 : nearest;
}

void StretchSearch::Offer(const uint64_t* key, int32_t cost, int32_t bound, uint32_t parent,
                          uint16_t push) {
  if (cost + bound >= upperBound_ || cost > kMostStoredCost) {
    return;
  }
  const uint32_t node = RecordCheaper(store_, table_, key, HashKey(key, words_),
                                      NodeInfo{parent, static_cast<uint16_t>(cost), push});
  if (node == UINT32_MAX) {
    return;
  }
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(key);
  if (bound == 0 && std::memcmp(bytes + 1, reinterpret_cast<const uint8_t*>(goalKey_) + 1,
                                static_cast<size_t>(keyBytes_ - 1)) == 0) {
    const int32_t walk = finishWalk_[bytes[0]];
    if (walk >= 0 && cost + walk < upperBound_) {
      goal_ = node;
      upperBound_ = cost + walk;
      result_.solved = true;
      result_.cost = upperBound_;
    }
  }
  open_.Push(cost + bound, node, cost);
}

void StretchSearch::Expand(uint32_t node, int32_t cost) {
  uint64_t keyWords[kMostKeyWords];
  std::memcpy(keyWords, store_.KeyOf(node), static_cast<size_t>(keyBytes_));
  const uint8_t* key = reinterpret_cast<const uint8_t*>(keyWords);
  KeyBlocks here;
  ReadKeyBlocks(key, &here);
  const uint8_t* const* cells = here.cells;
  const int32_t* counts = here.counts;
  const uint8_t* occupant = here.occupant;
  int32_t bounds[kColourCount];
  int32_t blocksBound = 0;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    bounds[colour] = ColourCost(colour, cells[colour], counts[colour]);
    blocksBound += bounds[colour];
  }
  const int32_t player = key[0];
  int16_t walk[256];
  WalkSteps(puzzle_, occupant, player, walk);

  uint64_t childWords[kMostKeyWords];
  uint8_t* child = reinterpret_cast<uint8_t*>(childWords);
  uint8_t group[kMostCells];
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    for (int32_t k = 0; k < counts[colour]; ++k) {
      const int32_t block = cells[colour][k];
      if (held_[block] != 0) {
        continue;
      }
      for (int32_t d = 0; d < kDirections; ++d) {
        const int32_t ahead = puzzle_.Next(block, d);
        const int32_t behind = puzzle_.Next(block, Opposite(d));
        if (ahead < 0 || behind < 0 || walk[behind] < 0) {
          continue;
        }
        const uint8_t code = occupant[block];
        const uint8_t beyond = occupant[ahead];
        if (beyond != 0 && (beyond != code || held_[ahead] != 0)) {
          continue;
        }
        const int32_t groupCount =
            CellsAfterPush(cells[colour], counts[colour], block, ahead, beyond == 0, group);
        const int32_t groupBound = ColourCost(colour, group, groupCount);
        if (groupBound >= kInfinite) {
          continue;
        }
        // No test of frozen blocks here: it costs more than the positions it saves, since a
        // block pushed where it can reach neither a cell of `to` nor a partner already has no
        // finite bound.
        const uint8_t* childCells[kColourCount];
        int32_t childCounts[kColourCount];
        WriteKey(child, keyBytes_, block, cells, counts, colour, group, groupCount, childCells,
                 childCounts);
        int32_t bound = blocksBound - bounds[colour] + groupBound;
        if (bound > 0) {
          bound += FirstWalk(block, childCells, childCounts);
        }
        Offer(childWords, cost + walk[behind] + 1, bound, node, PushCode(block, d));
      }
    }
  }
}

// The held blocks, the targets, the walks to the finish and the start offered as the root; false
// where the stretch is settled before any search.
bool StretchSearch::Start() {
  upperBound_ = stretch_.upperBound;
  const Layout from = LayoutOfBoard(puzzle_, stretch_.from);
  const Layout to = LayoutOfBoard(puzzle_, stretch_.to);
  keyBytes_ = KeyBytesFor(from);
  words_ = keyBytes_ / 8;
  store_.SetWords(words_);
  table_.SetWords(words_);
  const int32_t start = stretch_.col >= 0 && stretch_.col < kBoardColumns && stretch_.row >= 0 &&
                                stretch_.row < kBoardRows
                            ? puzzle_.CellAt(stretch_.col, stretch_.row)
                            : -1;
  if (start < 0) {
    throw std::invalid_argument("the figure stands in a wall");
  }
  for (int32_t cell = 0; cell < puzzle_.CellCount(); ++cell) {
    const int32_t col = puzzle_.ColOf(cell);
    const int32_t row = puzzle_.RowOf(cell);
    held_[cell] = stretch_.held[col][row] && from.occupant[cell] != 0 ? 1 : 0;
  }
  WriteStartKey(reinterpret_cast<uint8_t*>(goalKey_), sizeof(goalKey_), 0, to);
  uint64_t rootWords[kMostKeyWords] = {};
  uint8_t* root = reinterpret_cast<uint8_t*>(rootWords);
  const uint8_t* cells[kColourCount];
  WriteStartKey(root, keyBytes_, start, from, cells);
  int32_t bound = 0;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    for (int32_t k = 0; k < to.counts[colour]; ++k) {
      if (held_[to.cells[colour][k]] == 0) {
        targets_[colour][targetCounts_[colour]++] = to.cells[colour][k];
      } else if (from.occupant[to.cells[colour][k]] != to.occupant[to.cells[colour][k]]) {
        return false;  // a held block would have to change colour
      }
    }
    const int32_t cost = ColourCost(colour, from.cells[colour], from.counts[colour]);
    bound = std::min(kInfinite, bound + cost);
  }
  for (int32_t cell = 0; cell < puzzle_.CellCount(); ++cell) {
    if (held_[cell] != 0 && to.occupant[cell] == 0) {
      return false;  // a held block would have to leave
    }
  }
  if (bound >= kInfinite) {
    result_.exhausted = true;
    return false;
  }
  if (stretch_.finishCol < 0) {
    std::fill(finishWalk_, finishWalk_ + puzzle_.CellCount(), static_cast<int16_t>(0));
  } else {
    const int32_t finish = puzzle_.CellAt(stretch_.finishCol, stretch_.finishRow);
    if (finish < 0 || to.occupant[finish] != 0) {
      return false;
    }
    WalkSteps(puzzle_, to.occupant, finish, finishWalk_);
  }
  if (bound > 0) {
    bound += FirstWalk(start, cells, from.counts);
  }
  Offer(rootWords, 0, bound, UINT32_MAX, 0);
  return true;
}

StretchResult StretchSearch::Run() {
  if (!Start()) {
    return result_;
  }
  int32_t priority = 0;
  uint32_t node = 0;
  int32_t cost = 0;
  bool outOfBudget = false;
  while (PopBelow(open_, store_, upperBound_, &priority, &node, &cost)) {
    if (result_.expanded >= stretch_.nodes) {
      outOfBudget = true;
      break;
    }
    ++result_.expanded;
    Expand(node, cost);
  }
  Finish(outOfBudget);
  return result_;
}

void StretchSearch::Finish(bool outOfBudget) {
  result_.exhausted = !outOfBudget;
  if (result_.solved) {
    result_.pushes = PushesTo(store_, puzzle_, goal_);
  }
}

}  // namespace

StretchResult SearchStretch(const Puzzle& puzzle, const Stretch& stretch) {
  StretchSearch search(puzzle, stretch);
  return search.Run();
}

}  // namespace solver
