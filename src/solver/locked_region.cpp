// Locked regions: a block's neighbourhood searched exactly, the rest given every doubt.
#include "solver/locked_region.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace solver {

namespace {

// A region position: 4 bits of cell content per region cell (Empty or a block code), where the
// figure is (a region cell, or kOutside + the outside piece it stands in), and per colour how many
// blocks outside could still be pushed in: 0, 1, 2, or kPlenty for any number.
constexpr int32_t kMaxRegionCells = 16;
constexpr int32_t kOutside = 16;
constexpr uint32_t kPlenty = 3;
struct RegionKey {
  uint64_t cells = 0;
  uint32_t location = 0;
  uint32_t supply = 0;  // 2 bits per block code
  bool operator==(const RegionKey&) const = default;
};
// The region positions seen, by open addressing. A region search makes thousands of small
// insertions, and a set of nodes pays an allocation for each (most of a region search's time
// under the sanitizers). Only membership is asked; the order of the search is its queue's.
class RegionKeySet {
 public:
  RegionKeySet() : slots_(kFirstSlots), used_(kFirstSlots, 0) {}

  // False when the key was in the set already.
  bool Insert(const RegionKey& key) {
    if ((count_ + 1) * 2 > slots_.size()) {
      Grow();
    }
    size_t at = SlotOf(key);
    while (used_[at] != 0) {
      if (slots_[at] == key) {
        return false;
      }
      at = (at + 1) & (slots_.size() - 1);
    }
    used_[at] = 1;
    slots_[at] = key;
    ++count_;
    return true;
  }
  size_t size() const { return count_; }

 private:
  static constexpr size_t kFirstSlots = 256;

  size_t SlotOf(const RegionKey& key) const {
    uint64_t hash = key.cells * 0x9E3779B97F4A7C15ull ^ (uint64_t{key.location} << 32 | key.supply);
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 32;
    return static_cast<size_t>(hash) & (slots_.size() - 1);
  }
  void Grow() {
    std::vector<RegionKey> old;
    std::vector<uint8_t> oldUsed;
    old.swap(slots_);
    oldUsed.swap(used_);
    slots_.assign(old.size() * 2, RegionKey{});
    used_.assign(old.size() * 2, 0);
    count_ = 0;
    for (size_t i = 0; i < old.size(); ++i) {
      if (oldUsed[i] != 0) {
        Insert(old[i]);
      }
    }
  }

  std::vector<RegionKey> slots_;
  std::vector<uint8_t> used_;
  size_t count_ = 0;
};
// Outside pieces this small are dead ends hanging off the region: they join it, so that what
// stands in them counts exactly instead of as anything at all.
constexpr int32_t kPocketCells = 4;
// A region search that grows past this many positions gives up and proves nothing: the proofs
// found on the stages need a few hundred, and a region that grows far beyond that is too open to
// prove anything and only costs time.
constexpr size_t kMaxPositions = 3000;

// The region's cells and, for every open cell of the board, its slot in the region or the outside
// piece it belongs to. Outside pieces are joined around walls and the region only: blocks do not
// split them, since outside blocks are not tracked.
struct Region {
  std::vector<int32_t> cells;
  std::vector<int32_t> slotOf;
  std::vector<int32_t> pieceOf;
  // Outside cell o with region cell Next(o, d) at slot: where the figure enters or pushes in.
  struct Entry {
    int32_t outside;
    int32_t d;
    int32_t slot;
  };
  std::vector<Entry> entries;
};

// Labels the open cells outside the region by piece; returns the size of each piece.
std::vector<int32_t> LabelPieces(const Puzzle& puzzle, Region& region) {
  const int32_t n = puzzle.CellCount();
  region.pieceOf.assign(static_cast<size_t>(n), -1);
  std::vector<int32_t> sizes;
  std::vector<int32_t> queue;
  for (int32_t start = 0; start < n; ++start) {
    if (region.slotOf[start] >= 0 || region.pieceOf[start] >= 0) {
      continue;
    }
    const int32_t piece = static_cast<int32_t>(sizes.size());
    queue.assign(1, start);
    region.pieceOf[start] = piece;
    for (size_t head = 0; head < queue.size(); ++head) {
      for (int32_t d = 0; d < kDirections; ++d) {
        const int32_t next = puzzle.Next(queue[head], d);
        if (next >= 0 && region.slotOf[next] < 0 && region.pieceOf[next] < 0) {
          region.pieceOf[next] = piece;
          queue.push_back(next);
        }
      }
    }
    sizes.push_back(static_cast<int32_t>(queue.size()));
  }
  return sizes;
}

// The open cells within `radius` steps of the seed around walls, then the small dead ends off
// them, up to kMaxRegionCells in all.
Region RegionAround(const Puzzle& puzzle, int32_t seed, int32_t radius) {
  const int32_t n = puzzle.CellCount();
  Region region;
  region.slotOf.assign(static_cast<size_t>(n), -1);
  auto take = [&](int32_t cell) {
    region.slotOf[cell] = static_cast<int32_t>(region.cells.size());
    region.cells.push_back(cell);
  };
  std::vector<int32_t> distance(static_cast<size_t>(n), -1);
  distance[seed] = 0;
  take(seed);
  for (size_t head = 0; head < region.cells.size(); ++head) {
    const int32_t cell = region.cells[head];
    if (distance[cell] == radius) {
      continue;
    }
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t next = puzzle.Next(cell, d);
      if (next >= 0 && distance[next] < 0 &&
          static_cast<int32_t>(region.cells.size()) < kMaxRegionCells) {
        distance[next] = distance[cell] + 1;
        take(next);
      }
    }
  }
  const std::vector<int32_t> sizes = LabelPieces(puzzle, region);
  std::vector<uint8_t> touches(sizes.size(), 0);
  for (const int32_t cell : region.cells) {
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t next = puzzle.Next(cell, d);
      if (next >= 0 && region.pieceOf[next] >= 0) {
        touches[region.pieceOf[next]] = 1;
      }
    }
  }
  bool grown = false;
  for (int32_t cell = 0; cell < n; ++cell) {
    const int32_t piece = region.pieceOf[cell];
    if (piece >= 0 && touches[piece] != 0 && sizes[piece] <= kPocketCells &&
        static_cast<int32_t>(region.cells.size()) < kMaxRegionCells) {
      take(cell);
      grown = true;
    }
  }
  if (grown) {
    LabelPieces(puzzle, region);
  }
  for (int32_t cell = 0; cell < n; ++cell) {
    if (region.pieceOf[cell] < 0) {
      continue;
    }
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t next = puzzle.Next(cell, d);
      if (next >= 0 && region.slotOf[next] >= 0) {
        region.entries.push_back({cell, d, region.slotOf[next]});
      }
    }
  }
  return region;
}

uint64_t ContentAt(uint64_t cells, int32_t slot) { return (cells >> (4 * slot)) & 15; }

uint64_t WithContent(uint64_t cells, int32_t slot, uint64_t code) {
  const int32_t shift = 4 * slot;
  return (cells & ~(uint64_t{15} << shift)) | (code << shift);
}

uint32_t SupplyOf(uint32_t supply, uint64_t code) { return (supply >> (2 * code)) & 3; }

uint32_t WithSupply(uint32_t supply, uint64_t code, uint32_t count) {
  const uint32_t shift = 2 * static_cast<uint32_t>(code);
  return (supply & ~(3u << shift)) | (std::min(count, kPlenty) << shift);
}

// One block of this colour comes in from outside; kPlenty stays kPlenty.
uint32_t Taken(uint32_t supply, uint64_t code) {
  const uint32_t count = SupplyOf(supply, code);
  return count == kPlenty ? supply : WithSupply(supply, code, count - 1);
}

// A block pushed out may stand free outside afterwards: one more that could come back.
uint32_t Given(uint32_t supply, uint64_t code) {
  return WithSupply(supply, code, SupplyOf(supply, code) + 1);
}

// True when some sequence of region moves empties the region (or the search gives up).
bool CanEmpty(const Puzzle& puzzle, const Region& region, const RegionKey& start,
              const std::vector<uint32_t>& startLocations) {
  RegionKeySet seen;
  std::vector<RegionKey> queue;  // found, not yet expanded
  bool emptied = start.cells == 0;
  auto offer = [&](uint64_t cells, uint32_t supply, uint32_t location) {
    emptied = emptied || cells == 0;
    const RegionKey key{cells, location, supply};
    if (seen.Insert(key)) {
      queue.push_back(key);
    }
  };
  for (const uint32_t location : startLocations) {
    offer(start.cells, start.supply, location);
  }
  // The block at slot `from` pushed in direction d by a figure standing just behind it.
  auto pushFromSlot = [&](const RegionKey& key, int32_t from, int32_t d) {
    const uint64_t code = ContentAt(key.cells, from);
    const int32_t beyond = puzzle.Next(region.cells[from], d);
    if (beyond < 0) {
      return;
    }
    const uint32_t figure = static_cast<uint32_t>(from);
    const int32_t to = region.slotOf[beyond];
    if (to < 0) {
      offer(WithContent(key.cells, from, 0), Given(key.supply, code), figure);
      return;
    }
    const uint64_t there = ContentAt(key.cells, to);
    if (there == 0) {
      offer(WithContent(WithContent(key.cells, from, 0), to, code), key.supply, figure);
    } else if (there == code) {
      offer(WithContent(WithContent(key.cells, from, 0), to, 0), key.supply, figure);
    }
  };
  // A block from outside pushed into the region cell at `slot`, the figure ending outside at
  // `location`: into an empty cell any colour still on offer, else a partner of what stands there.
  auto pushInto = [&](const RegionKey& key, int32_t slot, uint32_t location) {
    const uint64_t there = ContentAt(key.cells, slot);
    for (uint64_t code = Red; code <= Black; ++code) {
      if ((there == 0 || there == code) && SupplyOf(key.supply, code) > 0) {
        offer(WithContent(key.cells, slot, there == 0 ? code : 0), Taken(key.supply, code),
              location);
      }
    }
  };
  // Depth first: a region that can be emptied usually is along the first line tried, and a
  // locked one has few positions in any order.
  while (!queue.empty() && !emptied) {
    if (seen.size() > kMaxPositions) {
      return true;
    }
    const RegionKey key = queue.back();
    queue.pop_back();
    if (key.location < kOutside) {
      const int32_t cell = region.cells[key.location];
      for (int32_t d = 0; d < kDirections; ++d) {
        const int32_t ahead = puzzle.Next(cell, d);
        if (ahead < 0) {
          continue;
        }
        const int32_t slot = region.slotOf[ahead];
        if (slot < 0) {
          // Out of the region, perhaps pushing a block from there back into it.
          const uint32_t piece = kOutside + static_cast<uint32_t>(region.pieceOf[ahead]);
          offer(key.cells, key.supply, piece);
          const int32_t beyond = puzzle.Next(ahead, d);
          const int32_t into = beyond < 0 ? -1 : region.slotOf[beyond];
          if (into >= 0) {
            pushInto(key, into, piece);
          }
        } else if (ContentAt(key.cells, slot) == 0) {
          offer(key.cells, key.supply, static_cast<uint32_t>(slot));
        } else {
          pushFromSlot(key, slot, d);
        }
      }
      continue;
    }
    const int32_t piece = static_cast<int32_t>(key.location - kOutside);
    for (const Region::Entry& entry : region.entries) {
      if (region.pieceOf[entry.outside] != piece) {
        continue;
      }
      // A block from outside can be pushed in when the figure has room behind it, outside too.
      const int32_t behind = puzzle.Next(entry.outside, Opposite(entry.d));
      const bool roomBehind = behind >= 0 && region.slotOf[behind] < 0;
      if (ContentAt(key.cells, entry.slot) == 0) {
        offer(key.cells, key.supply, static_cast<uint32_t>(entry.slot));
      } else {
        pushFromSlot(key, entry.slot, entry.d);
      }
      if (roomBehind) {
        pushInto(key, entry.slot, key.location);
      }
    }
  }
  return emptied;
}

// Whether a block could ever be pushed at all: some line through its cell open on both sides.
bool CanEverMove(const Puzzle& puzzle, int32_t cell) {
  for (int32_t d = 0; d < kDirections; ++d) {
    if (puzzle.Next(cell, d) >= 0 && puzzle.Next(cell, Opposite(d)) >= 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

int32_t FindLockedCell(const Puzzle& puzzle, const uint8_t* occupant, int32_t player,
                       const uint8_t* seeds) {
  const int32_t n = puzzle.CellCount();
  std::vector<std::vector<int32_t>> tried;  // neighbouring seeds often make the same region
  for (int32_t seed = 0; seed < n; ++seed) {
    if (occupant[seed] == 0 || (seeds != nullptr && seeds[seed] == 0)) {
      continue;
    }
    for (int32_t radius = 2; radius <= 3; ++radius) {
      const Region region = RegionAround(puzzle, seed, radius);
      std::vector<int32_t> cells = region.cells;
      std::sort(cells.begin(), cells.end());
      if (std::find(tried.begin(), tried.end(), cells) != tried.end()) {
        continue;
      }
      tried.push_back(std::move(cells));
      RegionKey start;
      uint32_t movable[Black + 1] = {};
      std::vector<uint32_t> starts;
      int32_t pieces = 0;
      for (int32_t cell = 0; cell < n; ++cell) {
        const int32_t slot = region.slotOf[cell];
        pieces = std::max(pieces, region.pieceOf[cell] + 1);
        if (slot >= 0) {
          start.cells = WithContent(start.cells, slot, occupant[cell]);
          if (occupant[cell] == 0 && (player < 0 || player == cell)) {
            starts.push_back(static_cast<uint32_t>(slot));
          }
        } else if (occupant[cell] != 0 && CanEverMove(puzzle, cell)) {
          ++movable[occupant[cell]];
        }
      }
      // Only colours already in the region come in: a block of any other colour can never help
      // to empty it (take it away and every move made around it is still a move), so leaving
      // them out keeps the proof and its search small.
      bool inRegion[Black + 1] = {};
      for (const int32_t cell : region.cells) {
        inRegion[occupant[cell]] = true;
      }
      for (int32_t code = Red; code <= Black; ++code) {
        const uint32_t count = inRegion[code] ? movable[code] : 0;
        start.supply = WithSupply(start.supply, static_cast<uint64_t>(code), count);
      }
      for (int32_t piece = 0; piece < pieces; ++piece) {
        if (player < 0 || region.pieceOf[player] == piece) {
          starts.push_back(static_cast<uint32_t>(kOutside + piece));
        }
      }
      if (!CanEmpty(puzzle, region, start, starts)) {
        return seed;
      }
    }
  }
  return -1;
}

LockedBlock FindLockedBlock(const Puzzle& puzzle, const Board& board, int32_t playerCol,
                            int32_t playerRow) {
  uint8_t occupant[256] = {};
  for (int32_t cell = 0; cell < puzzle.CellCount(); ++cell) {
    const int32_t code = board.cell[puzzle.ColOf(cell)][puzzle.RowOf(cell)];
    occupant[cell] = static_cast<uint8_t>(IsBlock(code) ? code : 0);
  }
  const int32_t player = playerCol < 0 ? -1 : puzzle.CellAt(playerCol, playerRow);
  const int32_t cell = FindLockedCell(puzzle, occupant, player, nullptr);
  if (cell < 0) {
    return {};
  }
  return {true, puzzle.ColOf(cell), puzzle.RowOf(cell)};
}

}  // namespace solver
