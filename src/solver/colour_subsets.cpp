// Colours alone: small boards of a few colours' blocks, searched exactly.
#include "solver/colour_subsets.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <unordered_set>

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
    : puzzle_(puzzle), maxBlocks_(maxBlocks), maxPositions_(maxPositions) {}

void ColourSubsets::BlocksKey(const uint8_t* occupant, int32_t figure, std::string* key) const {
  key->assign(1, static_cast<char>(figure));
  for (int32_t c = 0; c < puzzle_.CellCount(); ++c) {
    if (occupant[c] != 0) {
      key->push_back(static_cast<char>(c));
      key->push_back(static_cast<char>(occupant[c]));
    }
  }
}

void ColourSubsets::ChildKey(const std::string& parent, int32_t block, int32_t ahead, bool vanish,
                             std::string* key) {
  // The parent's blocks are in cell order; the pushed one leaves its cell (the figure's now) and
  // either takes `ahead`, in order, or vanishes there with the block on it.
  key->assign(1, static_cast<char>(block));
  char moved = 0;
  for (size_t k = 1; k + 1 < parent.size(); k += 2) {
    if (static_cast<uint8_t>(parent[k]) == block) {
      moved = parent[k + 1];
    }
  }
  bool placed = vanish;
  for (size_t k = 1; k + 1 < parent.size(); k += 2) {
    const int32_t cell = static_cast<uint8_t>(parent[k]);
    if (cell == block || (vanish && cell == ahead)) {
      continue;
    }
    if (!placed && cell > ahead) {
      key->push_back(static_cast<char>(ahead));
      key->push_back(moved);
      placed = true;
    }
    key->push_back(parent[k]);
    key->push_back(parent[k + 1]);
  }
  if (!placed) {
    key->push_back(static_cast<char>(ahead));
    key->push_back(moved);
  }
}

int32_t ColourSubsets::Priority(const std::string& key) const {
  uint8_t cells[Black + 1][kMaxBlocksOfColour];
  int32_t counts[Black + 1] = {};
  for (size_t k = 1; k + 1 < key.size(); k += 2) {
    const uint8_t code = static_cast<uint8_t>(key[k + 1]);
    if (counts[code] < kMaxBlocksOfColour) {
      cells[code][counts[code]++] = static_cast<uint8_t>(key[k]);
    }
  }
  int32_t bound = 0;
  for (int32_t code = Red; code <= Black; ++code) {
    bound += std::min(puzzle_.ColourBound(cells[code], counts[code]), 1000);
  }
  return static_cast<int32_t>(key.size()) * 1000 + bound;
}

ColourSubsets::Outcome ColourSubsets::Explore(const std::string& start) {
  // Fewest blocks and then the lowest bound first, each position with the one it came from, so
  // that a way to a clear board marks every position on it as one that clears. Positions are
  // found by the figure's cell and named by its region only when taken: one walk per position
  // taken instead of one per position found.
  struct Visit {
    std::string key;     // the figure's cell and the blocks
    std::string region;  // the same with the lowest cell of the figure's region, once taken
    int32_t from;
  };
  std::vector<Visit> visits{{start, std::string(), -1}};
  std::unordered_set<std::string> seen{start};
  std::unordered_set<std::string> taken;
  using Entry = std::pair<int32_t, int32_t>;  // priority, visit
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  open.emplace(0, 0);
  auto clears = [&](int32_t last) {
    for (int32_t v = last; v >= 0; v = visits[static_cast<size_t>(v)].from) {
      Remember(visits[static_cast<size_t>(v)].region, false);
    }
    return Outcome::Clears;
  };
  std::string key;
  while (!open.empty()) {
    const int32_t at = open.top().second;
    open.pop();
    const std::string here = visits[static_cast<size_t>(at)].key;
    uint8_t occupant[256] = {};
    const size_t blocks = (here.size() - 1) / 2;
    for (size_t k = 1; k + 1 < here.size(); k += 2) {
      occupant[static_cast<uint8_t>(here[k])] = static_cast<uint8_t>(here[k + 1]);
    }
    GridBits free = puzzle_.OpenBits();
    for (size_t k = 1; k + 1 < here.size(); k += 2) {
      free.Clear(puzzle_.BitOf(static_cast<uint8_t>(here[k])));
    }
    const GridBits reach = Flood(free, puzzle_.BitOf(static_cast<uint8_t>(here[0])));
    // Compact cells are numbered column by column, as the bits are.
    const int32_t region = puzzle_.CellOfBit(reach.Lowest());
    std::string& named = visits[static_cast<size_t>(at)].region;
    named = here;
    named[0] = static_cast<char>(region);
    if (!taken.insert(named).second) {
      continue;
    }
    if (const auto known = known_.find(named); known != known_.end()) {
      if (!known->second) {
        return clears(at);
      }
      continue;
    }
    if (puzzle_.NeverClears(occupant, region)) {
      continue;
    }
    if (taken.size() > static_cast<size_t>(maxPositions_)) {
      return Outcome::Unknown;
    }
    for (size_t k = 1; k + 1 < here.size(); k += 2) {
      const int32_t block = static_cast<uint8_t>(here[k]);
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
          return clears(at);
        }
        ChildKey(here, block, ahead, beyond != 0, &key);
        if (seen.insert(key).second) {
          visits.push_back(Visit{key, std::string(), at});
          open.emplace(Priority(key), static_cast<int32_t>(visits.size()) - 1);
        }
      }
    }
  }
  // Every position taken is as dead as the first.
  for (const std::string& named : taken) {
    Remember(named, true);
  }
  return Outcome::Dead;
}

void ColourSubsets::Remember(const std::string& key, bool dead) {
  if (known_.size() >= kMaxKnown) {
    known_.clear();
  }
  known_[key] = dead;
}

bool ColourSubsets::DeadAlone(const uint8_t* occupant, int32_t player, uint32_t codes) {
  uint8_t alone[256] = {};
  for (int32_t c = 0; c < puzzle_.CellCount(); ++c) {
    if (((codes >> occupant[c]) & 1) != 0) {
      alone[c] = occupant[c];
    }
  }
  std::string key;
  BlocksKey(alone, player, &key);
  const auto found = known_.find(key);
  if (found != known_.end()) {
    return found->second;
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
