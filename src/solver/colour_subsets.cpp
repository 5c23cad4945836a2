// Colours alone: small boards of a few colours' blocks, searched exactly.
#include "solver/colour_subsets.h"

#include <algorithm>
#include <functional>
#include <queue>

namespace solver {

namespace {

// Past this many remembered sets the memory is cleared and the sets are searched again.
constexpr size_t kMaxKnown = 1 << 18;
// Two colours are searched together only when some of their blocks stand this close (walking
// steps on the bare walls).
constexpr int32_t kNear = 2;
// Three colours together take many more positions: only this many blocks at most.
constexpr int32_t kMaxTriple = 8;

}  // namespace

ColourSubsets::ColourSubsets(const Puzzle& puzzle, int32_t maxBlocks, int32_t maxPositions)
    : puzzle_(puzzle),
      maxBlocks_(std::min(maxBlocks, SubsetKey::kMaxBlocks)),
      maxPositions_(maxPositions) {}

SubsetKey ColourSubsets::ChildKey(const SubsetKey& parent, int32_t block, int32_t ahead,
                                  bool vanish) {
  // The parent's blocks are in cell order; the pushed one leaves its cell (the figure's now) and
  // either takes `ahead`, in order, or vanishes there with the block on it.
  SubsetKey key;
  key.SetFigure(block);
  uint8_t moved = 0;
  for (int32_t k = 0; k < parent.Count(); ++k) {
    if (parent.Cell(k) == block) {
      moved = parent.Code(k);
    }
  }
  bool placed = vanish;
  for (int32_t k = 0; k < parent.Count(); ++k) {
    const int32_t cell = parent.Cell(k);
    if (cell == block || (vanish && cell == ahead)) {
      continue;
    }
    if (!placed && cell > ahead) {
      key.Add(ahead, moved);
      placed = true;
    }
    key.Add(cell, parent.Code(k));
  }
  if (!placed) {
    key.Add(ahead, moved);
  }
  return key;
}

int32_t ColourSubsets::Priority(const SubsetKey& key) const {
  uint8_t cells[Black + 1][SubsetKey::kMaxBlocks];
  int32_t counts[Black + 1] = {};
  for (int32_t k = 0; k < key.Count(); ++k) {
    const uint8_t code = key.Code(k);
    cells[code][counts[code]++] = static_cast<uint8_t>(key.Cell(k));
  }
  int32_t bound = 0;
  for (int32_t code = Red; code <= Black; ++code) {
    bound += std::min(puzzle_.ColourBound(cells[code], counts[code]), 1000);
  }
  // Fewer blocks first: the figure and two bytes a block, as the keys once were long.
  return (1 + 2 * key.Count()) * 1000 + bound;
}

ColourSubsets::Outcome ColourSubsets::Explore(const SubsetKey& start) {
  // Fewest blocks and then the lowest bound first, each position with the one it came from, so
  // that a way to a clear board marks every position on it as one that clears. Positions are
  // found by the figure's cell and named by its region only when taken: one walk per position
  // taken instead of one per position found.
  struct Visit {
    SubsetKey key;     // the figure's cell and the blocks
    SubsetKey region;  // the same with the lowest cell of the figure's region, once taken
    int32_t from;
  };
  std::vector<Visit> visits{{start, SubsetKey{}, -1}};
  // Kept from one search to the next, only emptied, so that a short search costs no allocation.
  SubsetTable<bool>& seen = seen_;
  SubsetTable<bool>& taken = taken_;
  seen.Clear();
  taken.Clear();
  seen.Insert(start, true);
  using Entry = std::pair<int32_t, int32_t>;  // priority, visit
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  open.emplace(0, 0);
  auto clears = [&](int32_t last) {
    for (int32_t v = last; v >= 0; v = visits[static_cast<size_t>(v)].from) {
      Remember(visits[static_cast<size_t>(v)].region, false);
    }
    return Outcome::Clears;
  };
  uint8_t occupant[256] = {};
  while (!open.empty()) {
    const int32_t at = open.top().second;
    open.pop();
    const SubsetKey here = visits[static_cast<size_t>(at)].key;
    const int32_t blocks = here.Count();
    GridBits free = puzzle_.OpenBits();
    int32_t cells[SubsetKey::kMaxBlocks];
    for (int32_t k = 0; k < blocks; ++k) {
      cells[k] = here.Cell(k);
      occupant[cells[k]] = here.Code(k);
      free.Clear(puzzle_.BitOf(cells[k]));
    }
    // The board is cleared again before the next position, whatever this one comes to.
    auto lift = [&]() {
      for (int32_t k = 0; k < blocks; ++k) {
        occupant[here.Cell(k)] = 0;
      }
    };
    const GridBits reach = Flood(free, puzzle_.BitOf(here.Figure()));
    // Compact cells are numbered column by column, as the bits are.
    const int32_t region = puzzle_.CellOfBit(reach.Lowest());
    SubsetKey named = here;
    named.SetFigure(region);
    visits[static_cast<size_t>(at)].region = named;
    if (!taken.Insert(named, true)) {
      lift();
      continue;
    }
    if (const bool* known = known_.Find(named); known != nullptr) {
      lift();
      if (!*known) {
        return clears(at);
      }
      continue;
    }
    if (puzzle_.NeverClearsFew(occupant, region, cells, blocks)) {
      lift();
      continue;
    }
    if (taken.Size() > static_cast<size_t>(maxPositions_)) {
      lift();
      return Outcome::Unknown;
    }
    for (int32_t k = 0; k < blocks; ++k) {
      const int32_t block = here.Cell(k);
      const uint8_t code = occupant[block];
      for (int32_t d = 0; d < kDirections; ++d) {
        const int32_t ahead = puzzle_.Next(block, d);
        const int32_t behind = puzzle_.Next(block, Opposite(d));
        if (ahead < 0 || behind < 0 || !reach.Has(puzzle_.BitOf(behind))) {
          continue;
        }
        const uint8_t beyond = occupant[ahead];
        if (beyond != 0 && beyond != code) {
          continue;
        }
        if (beyond != 0 && blocks == 2) {
          lift();
          return clears(at);
        }
        const SubsetKey child = ChildKey(here, block, ahead, beyond != 0);
        if (seen.Insert(child, true)) {
          visits.push_back(Visit{child, SubsetKey{}, at});
          open.emplace(Priority(child), static_cast<int32_t>(visits.size()) - 1);
        }
      }
    }
    lift();
  }
  // Every position taken is as dead as the first.
  taken.ForEach([&](const SubsetKey& named, bool) { Remember(named, true); });
  return Outcome::Dead;
}

void ColourSubsets::Remember(const SubsetKey& key, bool dead) {
  if (known_.Size() >= kMaxKnown) {
    known_.Clear();
  }
  known_.Set(key, dead);
}

bool ColourSubsets::DeadAlone(const uint8_t* occupant, int32_t player, uint32_t codes) {
  SubsetKey key;
  key.SetFigure(player);
  for (int32_t c = 0; c < puzzle_.CellCount(); ++c) {
    if (((codes >> occupant[c]) & 1) != 0) {
      if (key.Count() == SubsetKey::kMaxBlocks) {
        return false;  // too many to search: no claim
      }
      key.Add(c, occupant[c]);
    }
  }
  if (const bool* found = known_.Find(key); found != nullptr) {
    return *found;
  }
  const bool dead = Explore(key) == Outcome::Dead;
  if (!dead) {
    Remember(key, false);  // searched enough: not worth another look
  }
  return dead;
}

bool ColourSubsets::Dead(const uint8_t* occupant, int32_t player) {
  int32_t counts[Black + 1] = {};
  int32_t blocks[256];
  int32_t blockCount = 0;
  for (int32_t c = 0; c < puzzle_.CellCount(); ++c) {
    if (occupant[c] != 0) {
      ++counts[occupant[c]];
      blocks[blockCount++] = c;
    }
  }
  uint32_t near[Black + 1] = {};  // bit b of near[a]: a block of colour a is close to one of b
  for (int32_t i = 0; i < blockCount; ++i) {
    for (int32_t j = i + 1; j < blockCount; ++j) {
      const uint8_t a = occupant[blocks[i]];
      const uint8_t b = occupant[blocks[j]];
      if (a != b && puzzle_.WalkDistance(blocks[i], blocks[j]) <= kNear) {
        near[a] |= 1u << b;
        near[b] |= 1u << a;
      }
    }
  }
  // Every set is named by the same cell of the figure's region on the whole board: a cell it can
  // stand on with fewer blocks too, and the same for every position it can walk between.
  player = RegionCell(puzzle_, occupant, player);
  for (int32_t a = Red; a <= Black; ++a) {
    if (counts[a] > 0 && counts[a] <= maxBlocks_ && DeadAlone(occupant, player, 1u << a)) {
      return true;
    }
  }
  // Colours get in each other's way only where their blocks stand close together: two colours
  // with blocks close, or three of which one has blocks close to both others.
  for (int32_t a = Red; a <= Black; ++a) {
    for (int32_t b = a + 1; b <= Black; ++b) {
      if (((near[a] >> b) & 1) != 0 && counts[a] + counts[b] <= maxBlocks_ &&
          DeadAlone(occupant, player, (1u << a) | (1u << b))) {
        return true;
      }
    }
  }
  for (int32_t a = Red; a <= Black; ++a) {
    for (int32_t b = a + 1; b <= Black; ++b) {
      for (int32_t c = b + 1; c <= Black; ++c) {
        const uint32_t closePairs =
            ((near[a] >> b) & 1) + ((near[a] >> c) & 1) + ((near[b] >> c) & 1);
        if (closePairs >= 2 &&
            counts[a] + counts[b] + counts[c] <= std::min(maxBlocks_, kMaxTriple) &&
            DeadAlone(occupant, player, (1u << a) | (1u << b) | (1u << c))) {
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace solver
