// The search by pairs, and by pairs and single pushes: best first over whole pair routes.
#include "solver/pair_search.h"

#include <algorithm>
#include <cstring>

#include "solver/colour_subsets.h"
#include "solver/locked_region.h"
#include "solver/novelty.h"
#include "solver/pair_router.h"
#include "solver/position_key.h"
#include "solver/search_store.h"

namespace solver {

namespace {

// Positions are also dropped where the blocks of one, two or three colours alone, at most this
// many, can never be cleared (solver/colour_subsets.h); such a set is given up on past
// kSubsetPositions. Larger sets see more but cost more than they save.
constexpr int32_t kSubsetBlocks = 6;
constexpr int32_t kSubsetPositions = 1000;

// The facts the novelty order looks at (solver/novelty.h): a block of a colour on a cell, or the
// figure on a cell (its region's cell when keys name regions).
constexpr int32_t kNoveltyFacts = (kColourCount + 1) * 256;

int32_t NoveltyOf(NoveltyTable& seen, const uint8_t* key, int32_t blocksLeft) {
  uint16_t facts[256];
  int32_t count = 0;
  facts[count++] = static_cast<uint16_t>(kColourCount * 256 + key[0]);
  const uint8_t* at = key + kKeyHeader;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    for (int32_t k = 0; k < key[1 + colour]; ++k) {
      facts[count++] = static_cast<uint16_t>(colour * 256 + *at++);
    }
  }
  return seen.See(blocksLeft, facts, count);
}

// Between two novelty classes: more than any priority within one.
constexpr int32_t kNoveltyWeight = 20000;

// Marks in seeds the blocks to look for locked regions around: a locked region can only arise
// where the last step changed something, so the blocks of a colour whose count changed and the
// blocks within three steps of a changed cell.
void SeedsNearChange(const Puzzle& puzzle, const uint8_t* occupant, const int32_t* counts,
                     const uint8_t* parentKey, uint8_t* seeds) {
  uint8_t before[256] = {};
  const uint8_t* p = parentKey + kKeyHeader;
  uint32_t changedColours = 0;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    for (int32_t k = 0; k < parentKey[1 + colour]; ++k) {
      before[p[k]] = static_cast<uint8_t>(Red + colour);
    }
    p += parentKey[1 + colour];
    if (parentKey[1 + colour] != counts[colour]) {
      changedColours |= 1u << (Red + colour);
    }
  }
  for (int32_t c = 0; c < puzzle.CellCount(); ++c) {
    if (occupant[c] == 0) {
      continue;
    }
    if ((changedColours >> occupant[c]) & 1) {
      seeds[c] = 1;
      continue;
    }
    for (int32_t changed = 0; changed < puzzle.CellCount() && seeds[c] == 0; ++changed) {
      if (before[changed] != occupant[changed] && puzzle.WalkDistance(c, changed) <= 3) {
        seeds[c] = 1;
      }
    }
  }
}

// Writes the key of a child in which colour `moved` has the cells `group` and the figure stands
// on `figure`, every other colour as in the parent; returns the child's bound, the sum of its
// colours' bounds.
int32_t WriteChild(uint8_t* child, int32_t keyBytes, int32_t figure, int32_t moved,
                   const uint8_t* group, int32_t groupCount, int32_t groupBound,
                   const uint8_t* const* cells, const int32_t* counts, const int32_t* bounds) {
  WriteKey(child, keyBytes, figure, cells, counts, moved, group, groupCount);
  int32_t bound = 0;
  for (int32_t c = 0; c < kColourCount; ++c) {
    bound += c == moved ? groupBound : bounds[c];
  }
  return bound;
}

}  // namespace

std::unique_ptr<ColourSubsets> NewSubsetMemory(const Puzzle& puzzle) {
  return std::make_unique<ColourSubsets>(puzzle, kSubsetBlocks, kSubsetPositions);
}

PairSearchResult SearchByPairs(const Puzzle& puzzle, const Board& board, int32_t playerCol,
                               int32_t playerRow, const PairSearchParams& params) {
  PairSearchResult result;
  const Layout layout = LayoutOfBoard(puzzle, board);
  const int32_t keyBytes = KeyBytesFor(layout);
  const int32_t words = keyBytes / 8;
  NodeStore store;
  store.SetWords(words);
  Transpositions table(store);
  table.SetWords(words);
  BucketQueue open;
  std::vector<uint64_t> routeStart;
  std::vector<uint16_t> routes;
  PairRouter router(puzzle);
  std::unique_ptr<ColourSubsets> own;
  if (params.subsets == nullptr) {
    own = NewSubsetMemory(puzzle);
  }
  ColourSubsets& subsets = params.subsets != nullptr ? *params.subsets : *own;

  // Per cell, the directions a lone block there can never be pushed in (walls only).
  std::vector<int32_t> tightness(static_cast<size_t>(puzzle.CellCount()), 0);
  for (int32_t c = 0; c < puzzle.CellCount(); ++c) {
    for (int32_t d = 0; d < kDirections; ++d) {
      if (puzzle.Next(c, d) < 0 || puzzle.Next(c, Opposite(d)) < 0) {
        ++tightness[static_cast<size_t>(c)];
      }
    }
  }
  uint64_t rng = 0x9E3779B97F4A7C15ull * (params.seed + 1);
  NoveltyTable seen(kNoveltyFacts);
  const int32_t costCap = std::min(params.costCap, kMostStoredPairCost);
  auto offer = [&](const uint64_t* key, int32_t cost, int32_t bound, uint32_t parent,
                   const std::vector<uint16_t>& route) -> uint32_t {
    const uint64_t hash = HashKey(key, words);
    size_t slot = 0;
    uint32_t node = table.Find(key, hash, &slot);
    if (node != UINT32_MAX || cost + bound >= params.upperBound) {
      return UINT32_MAX;  // the first route to a position is kept: this search wants any solution
    }
    if (cost > costCap) {
      result.droppedForCost = true;
      return UINT32_MAX;
    }
    node = store.Add(key, NodeInfo{parent, static_cast<uint16_t>(cost), 0});
    table.Insert(slot, node);
    routeStart.push_back(routes.size());
    routes.insert(routes.end(), route.begin(), route.end());
    if (bound > 0) {
      int32_t blocksLeft = 0;
      const uint8_t* bytes = reinterpret_cast<const uint8_t*>(key);
      for (int32_t colour = 0; colour < kColourCount; ++colour) {
        blocksLeft += bytes[1 + colour];
      }
      int32_t tight = 0;
      if (params.tightWeight > 0) {
        for (int32_t k = 0; k < blocksLeft; ++k) {
          tight += tightness[bytes[kKeyHeader + k]];
        }
      }
      int32_t jitter = 0;
      if (params.noise > 0) {
        rng = rng * 6364136223846793005ull + 1442695040888963407ull;
        jitter = static_cast<int32_t>((rng >> 33) % static_cast<uint64_t>(params.noise));
      }
      const int32_t novel =
          params.novelty ? kNoveltyWeight * (NoveltyOf(seen, bytes, blocksLeft) - 1) : 0;
      open.Push(novel + cost + params.weightBound * bound + params.weightBlocks * blocksLeft +
                    params.tightWeight * tight + jitter,
                node, cost);
    }
    return node;
  };

  uint64_t rootWords[64] = {};
  uint8_t* root = reinterpret_cast<uint8_t*>(rootWords);
  const int32_t start = puzzle.CellAt(playerCol, playerRow);
  WriteStartKey(root, keyBytes,
                params.regionKeys ? RegionCell(puzzle, layout.occupant, start) : start, layout);
  int32_t rootBound = 0;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    rootBound +=
        puzzle.ReachBound(layout.occupant, start, layout.cells[colour], layout.counts[colour]);
  }
  offer(rootWords, 0, std::max(rootBound, 1), UINT32_MAX, {});

  // The pushes from the start to a stored position, along its parents' routes.
  auto pushesTo = [&](uint32_t last) {
    std::vector<uint32_t> chain;
    for (uint32_t n = last; n != UINT32_MAX; n = store.Info(n).parent) {
      chain.push_back(n);
    }
    std::reverse(chain.begin(), chain.end());
    std::vector<Push> pushes;
    for (const uint32_t n : chain) {
      const uint64_t begin = routeStart[n];
      const uint64_t end = n + 1 < routeStart.size() ? routeStart[n + 1] : routes.size();
      for (uint64_t k = begin; k < end; ++k) {
        // size_t is 32 bits wide in the browser build: the index is narrowed on purpose there.
        const auto route = routes[static_cast<size_t>(k)];
        const int32_t cell = route / 4;
        pushes.push_back(Push{puzzle.ColOf(cell), puzzle.RowOf(cell), route % 4 + 1});
      }
    }
    return pushes;
  };

  uint32_t goal = UINT32_MAX;
  int32_t priority = 0;
  uint32_t node = 0;
  int32_t cost = 0;
  PairRoute route;
  uint64_t childWords[64];
  uint8_t* child = reinterpret_cast<uint8_t*>(childWords);
  bool outOfBudget = false;
  while (goal == UINT32_MAX && open.Pop(&priority, &node, &cost)) {
    const auto now = Clock::now();
    if (now > params.limits.deadline || result.expanded >= params.limits.nodes ||
        params.limits.Stopped() ||
        store.Bytes() + table.Bytes() + open.Bytes() + static_cast<int64_t>(routes.capacity() * 2) >
            params.memoryBytes) {
      outOfBudget = true;
      break;
    }
    if (params.progress != nullptr) {
      params.progress->Tell(result.expanded, open.Count(), now);
    }
    ++result.expanded;
    uint64_t keyWords[64];
    std::memcpy(keyWords, store.KeyOf(node), static_cast<size_t>(keyBytes));
    const uint8_t* key = reinterpret_cast<const uint8_t*>(keyWords);
    KeyBlocks here;
    ReadKeyBlocks(key, &here);
    const uint8_t* const* cells = here.cells;
    const int32_t* counts = here.counts;
    uint8_t* occupant = here.occupant;
    int32_t bounds[kColourCount];
    // The bound counts only pairs that can still meet: far better guidance where blocks that
    // look close on the bare walls can never come together.
    for (int32_t colour = 0; colour < kColourCount; ++colour) {
      bounds[colour] = puzzle.ReachBound(occupant, key[0], cells[colour], counts[colour]);
    }
    int32_t blocksHere = 0;
    for (int32_t colour = 0; colour < kColourCount; ++colour) {
      blocksHere += counts[colour];
    }
    if (const uint32_t parent = store.Info(node).parent;
        parent != UINT32_MAX && blocksHere <= params.lockedBelow) {
      uint8_t seeds[256] = {};
      SeedsNearChange(puzzle, occupant, counts,
                      reinterpret_cast<const uint8_t*>(store.KeyOf(parent)), seeds);
      if (FindLockedCell(puzzle, occupant, key[0], seeds) >= 0) {
        continue;
      }
    }
    if (subsets.Dead(occupant, key[0])) {
      continue;
    }
    for (int32_t colour = 0; colour < kColourCount && goal == UINT32_MAX; ++colour) {
      for (int32_t i = 0; i < counts[colour]; ++i) {
        for (int32_t j = i + 1; j < counts[colour]; ++j) {
          const int32_t a = cells[colour][i];
          const int32_t b = cells[colour][j];
          if (puzzle.PairCost(a, b) >= kInfinite) {
            continue;
          }
          uint8_t group[64];
          int32_t groupCount = 0;
          for (int32_t k = 0; k < counts[colour]; ++k) {
            if (k != i && k != j) {
              group[groupCount++] = cells[colour][k];
            }
          }
          if (puzzle.ColourBound(group, groupCount) >= kInfinite ||
              !router.Route(occupant, key[0], a, b, &route)) {
            continue;
          }
          const uint8_t code = occupant[a];
          occupant[a] = 0;
          occupant[b] = 0;
          const int32_t groupBound =
              puzzle.ReachBound(occupant, route.endPlayer, group, groupCount);
          const bool frozen =
              groupBound >= kInfinite || puzzle.NeverClears(occupant, route.endPlayer);
          const int32_t figure =
              params.regionKeys ? RegionCell(puzzle, occupant, route.endPlayer) : route.endPlayer;
          occupant[a] = code;
          occupant[b] = code;
          if (frozen) {
            continue;
          }
          const int32_t bound = WriteChild(child, keyBytes, figure, colour, group, groupCount,
                                           groupBound, cells, counts, bounds);
          const uint32_t added = offer(childWords, cost + route.cost, bound, node, route.pushes);
          if (added != UINT32_MAX && bound == 0) {
            goal = added;
            break;
          }
        }
      }
    }
    if (params.pushAside && goal == UINT32_MAX) {
      int16_t walk[256];
      WalkSteps(puzzle, occupant, key[0], walk);
      std::vector<uint16_t> single(1);
      for (int32_t colour = 0; colour < kColourCount; ++colour) {
        for (int32_t k = 0; k < counts[colour]; ++k) {
          const int32_t block = cells[colour][k];
          for (int32_t d = 0; d < kDirections; ++d) {
            const int32_t ahead = puzzle.Next(block, d);
            const int32_t behind = puzzle.Next(block, Opposite(d));
            const uint8_t code = occupant[block];
            if (ahead < 0 || behind < 0 || walk[behind] < 0 ||
                (occupant[ahead] != 0 && occupant[ahead] != code)) {
              continue;
            }
            // Vanishing pushes are here as well as in the pair routes, so that this search
            // tries every push.
            const uint8_t beyond = occupant[ahead];
            uint8_t group[64];
            const int32_t groupCount =
                CellsAfterPush(cells[colour], counts[colour], block, ahead, beyond == 0, group);
            if (puzzle.ColourBound(group, groupCount) >= kInfinite) {
              continue;
            }
            occupant[ahead] = beyond == 0 ? code : 0;
            occupant[block] = 0;
            const int32_t groupBound = puzzle.ReachBound(occupant, block, group, groupCount);
            const bool frozen = groupBound >= kInfinite || puzzle.NeverClears(occupant, block);
            const int32_t figure =
                params.regionKeys && !frozen ? RegionCell(puzzle, occupant, block) : block;
            occupant[block] = code;
            occupant[ahead] = beyond;
            if (frozen) {
              continue;
            }
            const int32_t bound = WriteChild(child, keyBytes, figure, colour, group, groupCount,
                                             groupBound, cells, counts, bounds);
            single[0] = static_cast<uint16_t>(block * 4 + d);
            const uint32_t added = offer(childWords, cost + walk[behind] + 1, bound, node, single);
            if (added != UINT32_MAX && bound == 0) {
              goal = added;
            }
          }
        }
      }
    }
  }
  // A position dropped for its cost may be the way to a clear, so running out of the others
  // proves nothing.
  result.exhausted = goal == UINT32_MAX && !outOfBudget && !result.droppedForCost;
  if (goal != UINT32_MAX) {
    result.solved = true;
    result.cost = store.Info(goal).cost;
    result.pushes = pushesTo(goal);
  }
  return result;
}

}  // namespace solver
