// The search by pairs, and by pairs and single pushes: best first over whole pair routes.
//
// The same steps as the proof and the stretch search: Start offers the root, Run pops and expands
// until a clear or the budget, Expand reads a position back and offers its children, Offer
// records each new one and queues it, Finish gives the verdict and the way back. Two things
// differ: the first route to a position is kept (this search wants any solution, not the
// cheapest, so no entry in the open list ever goes stale), and a node holds a whole route of
// pushes where theirs hold one.
#include "solver/pair_search.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "solver/colour_subsets.h"
#include "solver/goal_keys.h"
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
// figure on a cell (its region's cell when keys name regions). Numbered by the puzzle's own cells,
// so that a small board's table of pairs is small.
int32_t NoveltyFacts(const Puzzle& puzzle) { return (kColourCount + 1) * puzzle.CellCount(); }

int32_t NoveltyOf(NoveltyTable& seen, const uint8_t* key, int32_t blocksLeft, int32_t cells) {
  uint16_t facts[256];
  int32_t count = 0;
  facts[count++] = static_cast<uint16_t>(kColourCount * cells + key[0]);
  const uint8_t* at = key + kKeyHeader;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    for (int32_t k = 0; k < key[1 + colour]; ++k) {
      facts[count++] = static_cast<uint16_t>(colour * cells + *at++);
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

// Per cell, the directions a lone block there can never be pushed in (walls only).
std::vector<int32_t> TightnessOf(const Puzzle& puzzle) {
  std::vector<int32_t> tightness(static_cast<size_t>(puzzle.CellCount()), 0);
  for (int32_t c = 0; c < puzzle.CellCount(); ++c) {
    for (int32_t d = 0; d < kDirections; ++d) {
      if (puzzle.Next(c, d) < 0 || puzzle.Next(c, Opposite(d)) < 0) {
        ++tightness[static_cast<size_t>(c)];
      }
    }
  }
  return tightness;
}

// The pushes of each node's route from its parent, node by node in the order they were stored.
class Routes {
 public:
  void Add(std::span<const uint16_t> pushes) {
    starts_.push_back(codes_.size());
    codes_.insert(codes_.end(), pushes.begin(), pushes.end());
  }
  void AppendPushes(const Puzzle& puzzle, uint32_t node, std::vector<Push>* pushes) const {
    const uint64_t begin = starts_[node];
    const uint64_t end = node + 1 < starts_.size() ? starts_[node + 1] : codes_.size();
    for (uint64_t k = begin; k < end; ++k) {
      // size_t is 32 bits wide in the browser build: the index is narrowed on purpose there.
      pushes->push_back(PushOfCode(puzzle, codes_[static_cast<size_t>(k)]));
    }
  }
  // What the pushes take; the memory budget counts it.
  int64_t Bytes() const { return static_cast<int64_t>(codes_.capacity() * 2); }

 private:
  std::vector<uint64_t> starts_;
  std::vector<uint16_t> codes_;
};

class PairSearch {
 public:
  PairSearch(const Puzzle& puzzle, const PairSearchParams& params);

  PairSearchResult Run(const Board& board, int32_t playerCol, int32_t playerRow);

 private:
  void Start(const Board& board, int32_t playerCol, int32_t playerRow);
  bool OutOfBudget();
  bool Dead(uint32_t node, const KeyBounds& here);
  void Expand(uint32_t node, int32_t cost);
  bool OfferRoute(KeyBounds& here, int32_t colour, int32_t i, int32_t j, uint32_t node,
                  int32_t cost);
  void OfferPush(KeyBounds& here, const int16_t* walk, int32_t colour, int32_t block, int32_t d,
                 uint32_t node, int32_t cost);
  bool Offer(const uint64_t* key, int32_t cost, int32_t bound, uint32_t parent,
             std::span<const uint16_t> route);
  int32_t Priority(const uint8_t* key, int32_t cost, int32_t bound);
  void Finish(bool outOfBudget);

  const Puzzle& puzzle_;
  const PairSearchParams& params_;
  const int32_t costCap_;
  int32_t words_ = 0;
  int32_t keyBytes_ = 0;
  NodeStore store_;
  Transpositions table_;
  BucketQueue open_;
  Routes routes_;
  PairRouter router_;
  PairRoute route_;  // kept from route to route, so that its pushes keep their memory
  std::unique_ptr<ColourSubsets> ownSubsets_;
  ColourSubsets* subsets_;
  const std::vector<int32_t> tightness_;
  uint64_t rng_;
  NoveltyTable seen_;
  PairSearchResult result_;
  uint32_t goal_ = UINT32_MAX;
  std::unique_ptr<GoalKeys> goals_;  // built once the key's size is known
};

PairSearch::PairSearch(const Puzzle& puzzle, const PairSearchParams& params)
    : puzzle_(puzzle),
      params_(params),
      costCap_(std::min(params.costCap, kMostStoredPairCost)),
      table_(store_),
      router_(puzzle),
      ownSubsets_(params.subsets == nullptr ? NewSubsetMemory(puzzle) : nullptr),
      subsets_(params.subsets != nullptr ? params.subsets : ownSubsets_.get()),
      tightness_(TightnessOf(puzzle)),
      rng_(0x9E3779B97F4A7C15ull * (params.seed + 1)),
      seen_(NoveltyFacts(puzzle)) {}

void PairSearch::Start(const Board& board, int32_t playerCol, int32_t playerRow) {
  const Layout layout = LayoutOfBoard(puzzle_, board);
  keyBytes_ = KeyBytesFor(layout);
  words_ = keyBytes_ / 8;
  store_.SetWords(words_);
  table_.SetWords(words_);
  goals_ = std::make_unique<GoalKeys>(puzzle_, params_.goals, keyBytes_, layout.Blocks());

  uint64_t rootWords[kMostKeyWords] = {};
  uint8_t* root = reinterpret_cast<uint8_t*>(rootWords);
  const int32_t start = puzzle_.CellAt(playerCol, playerRow);
  WriteStartKey(root, keyBytes_,
                params_.regionKeys ? RegionCell(puzzle_, layout.occupant, start) : start, layout);
  int32_t rootBound = 0;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    rootBound +=
        puzzle_.ReachBound(layout.occupant, start, layout.cells[colour], layout.counts[colour]);
  }
  // At least 1: the root is always queued and expanded, never taken for the goal itself.
  Offer(rootWords, 0, std::max(rootBound, 1), UINT32_MAX, {});
}

// Every budget at every position; the progress is told while there is budget left.
bool PairSearch::OutOfBudget() {
  const auto now = Clock::now();
  if (now > params_.limits.deadline || result_.expanded >= params_.limits.nodes ||
      params_.limits.Stopped() ||
      store_.Bytes() + table_.Bytes() + open_.Bytes() + routes_.Bytes() > params_.memoryBytes) {
    return true;
  }
  if (params_.progress != nullptr) {
    params_.progress->Tell(result_.expanded, open_.Count(), now);
  }
  return false;
}

PairSearchResult PairSearch::Run(const Board& board, int32_t playerCol, int32_t playerRow) {
  Start(board, playerCol, playerRow);
  int32_t priority = 0;
  uint32_t node = 0;
  int32_t cost = 0;
  bool outOfBudget = false;
  while (goal_ == UINT32_MAX && open_.Pop(&priority, &node, &cost)) {
    if (OutOfBudget()) {
      outOfBudget = true;
      break;
    }
    ++result_.expanded;
    Expand(node, cost);
  }
  Finish(outOfBudget);
  return result_;
}

// A position no clear can come from, left unexpanded: with few blocks left, a locked region near
// what the route into it changed; or colours that alone can never be cleared.
bool PairSearch::Dead(uint32_t node, const KeyBounds& here) {
  int32_t blocksHere = 0;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    blocksHere += here.counts[colour];
  }
  if (const uint32_t parent = store_.Info(node).parent;
      parent != UINT32_MAX && blocksHere <= params_.lockedBelow) {
    uint8_t seeds[256] = {};
    SeedsNearChange(puzzle_, here.occupant, here.counts,
                    reinterpret_cast<const uint8_t*>(store_.KeyOf(parent)), seeds);
    if (FindLockedCell(puzzle_, here.occupant, here.figure, seeds) >= 0) {
      return true;
    }
  }
  return subsets_->Dead(here.occupant, here.figure);
}

void PairSearch::Expand(uint32_t node, int32_t cost) {
  uint64_t keyWords[kMostKeyWords];
  std::memcpy(keyWords, store_.KeyOf(node), static_cast<size_t>(keyBytes_));
  // The bound counts only pairs that can still meet: far better guidance where blocks that look
  // close on the bare walls can never come together.
  KeyBounds here;
  ReadKeyBounds(puzzle_, reinterpret_cast<const uint8_t*>(keyWords), &here);
  if (Dead(node, here)) {
    return;
  }
  for (int32_t colour = 0; colour < kColourCount && goal_ == UINT32_MAX; ++colour) {
    for (int32_t i = 0; i < here.counts[colour]; ++i) {
      for (int32_t j = i + 1; j < here.counts[colour]; ++j) {
        if (OfferRoute(here, colour, i, j, node, cost)) {
          break;
        }
      }
    }
  }
  if (!params_.pushAside || goal_ != UINT32_MAX) {
    return;
  }
  int16_t walk[256];
  WalkSteps(puzzle_, here.occupant, here.figure, walk);
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    for (int32_t k = 0; k < here.counts[colour]; ++k) {
      for (int32_t d = 0; d < kDirections; ++d) {
        OfferPush(here, walk, colour, here.cells[colour][k], d, node, cost);
      }
    }
  }
}

// The child that vanishes the colour's i-th and j-th blocks by the cheapest route while every
// other block stays put; true where it clears the board.
bool PairSearch::OfferRoute(KeyBounds& here, int32_t colour, int32_t i, int32_t j, uint32_t node,
                            int32_t cost) {
  const uint8_t* cells = here.cells[colour];
  uint8_t* occupant = here.occupant;
  const int32_t a = cells[i];
  const int32_t b = cells[j];
  if (puzzle_.PairCost(a, b) >= kInfinite) {
    return false;
  }
  uint8_t group[kMostCells];
  int32_t groupCount = 0;
  for (int32_t k = 0; k < here.counts[colour]; ++k) {
    if (k != i && k != j) {
      group[groupCount++] = cells[k];
    }
  }
  if (puzzle_.ColourBound(group, groupCount) >= kInfinite ||
      !router_.Route(occupant, here.figure, a, b, &route_)) {
    return false;
  }
  const uint8_t code = occupant[a];
  occupant[a] = 0;
  occupant[b] = 0;
  const int32_t groupBound = puzzle_.ReachBound(occupant, route_.endPlayer, group, groupCount);
  const bool frozen = groupBound >= kInfinite || puzzle_.NeverClears(occupant, route_.endPlayer);
  const int32_t figure =
      params_.regionKeys ? RegionCell(puzzle_, occupant, route_.endPlayer) : route_.endPlayer;
  occupant[a] = code;
  occupant[b] = code;
  if (frozen) {
    return false;
  }
  uint64_t childWords[kMostKeyWords];
  const int32_t bound =
      WriteChild(reinterpret_cast<uint8_t*>(childWords), keyBytes_, figure, colour, group,
                 groupCount, groupBound, here.cells, here.counts, here.bounds);
  return Offer(childWords, cost + route_.cost, bound, node, route_.pushes);
}

// The child after one push of `block` in direction d, the walk to it included. Vanishing pushes
// are here as well as in the routes, so that this search tries every push.
void PairSearch::OfferPush(KeyBounds& here, const int16_t* walk, int32_t colour, int32_t block,
                           int32_t d, uint32_t node, int32_t cost) {
  uint8_t* occupant = here.occupant;
  const int32_t ahead = puzzle_.Next(block, d);
  const int32_t behind = puzzle_.Next(block, Opposite(d));
  const uint8_t code = occupant[block];
  if (ahead < 0 || behind < 0 || walk[behind] < 0 ||
      (occupant[ahead] != 0 && occupant[ahead] != code)) {
    return;
  }
  const uint8_t beyond = occupant[ahead];
  uint8_t group[kMostCells];
  const int32_t groupCount =
      CellsAfterPush(here.cells[colour], here.counts[colour], block, ahead, beyond == 0, group);
  if (puzzle_.ColourBound(group, groupCount) >= kInfinite) {
    return;
  }
  occupant[ahead] = beyond == 0 ? code : 0;
  occupant[block] = 0;
  const int32_t groupBound = puzzle_.ReachBound(occupant, block, group, groupCount);
  const bool frozen = groupBound >= kInfinite || puzzle_.NeverClears(occupant, block);
  const int32_t figure =
      params_.regionKeys && !frozen ? RegionCell(puzzle_, occupant, block) : block;
  occupant[block] = code;
  occupant[ahead] = beyond;
  if (frozen) {
    return;
  }
  uint64_t childWords[kMostKeyWords];
  const int32_t bound =
      WriteChild(reinterpret_cast<uint8_t*>(childWords), keyBytes_, figure, colour, group,
                 groupCount, groupBound, here.cells, here.counts, here.bounds);
  const uint16_t push = PushCode(block, d);
  Offer(childWords, cost + walk[behind] + 1, bound, node, std::span(&push, 1));
}

// Records a position not seen before and queues it, or with no block left, or at one of the
// caller's goals, takes it as the goal; true then. The first route to a position is kept: this
// search wants any solution.
bool PairSearch::Offer(const uint64_t* key, int32_t cost, int32_t bound, uint32_t parent,
                       std::span<const uint16_t> route) {
  size_t slot = 0;
  const uint64_t hash = HashKey(key, words_);
  if (table_.Find(key, hash, &slot) != UINT32_MAX || cost + bound >= params_.upperBound) {
    return false;
  }
  if (cost > costCap_) {
    result_.droppedForCost = true;
    return false;
  }
  const uint32_t node =
      AddNode(store_, table_, slot, hash, key, NodeInfo{parent, static_cast<uint16_t>(cost), 0});
  routes_.Add(route);
  if (BlocksInKey(reinterpret_cast<const uint8_t*>(key)) == 0) {
    goal_ = node;
    return true;
  }
  if (!goals_->Empty()) {
    const int32_t known = goals_->Match(reinterpret_cast<const uint8_t*>(key));
    if (known >= 0) {
      goal_ = node;
      result_.goal = known;
      return true;
    }
  }
  open_.Push(Priority(reinterpret_cast<const uint8_t*>(key), cost, bound), node, cost);
  return false;
}

// cost + weightBound * bound + weightBlocks * blocks left + tightWeight * tightness + noise, after
// the novelty class where novelty is on (pair_search.h).
int32_t PairSearch::Priority(const uint8_t* key, int32_t cost, int32_t bound) {
  const int32_t blocksLeft = BlocksInKey(key);
  int32_t tight = 0;
  if (params_.tightWeight > 0) {
    for (int32_t k = 0; k < blocksLeft; ++k) {
      tight += tightness_[key[kKeyHeader + k]];
    }
  }
  int32_t jitter = 0;
  if (params_.noise > 0) {
    rng_ = rng_ * 6364136223846793005ull + 1442695040888963407ull;
    jitter = static_cast<int32_t>((rng_ >> 33) % static_cast<uint64_t>(params_.noise));
  }
  const int32_t novel =
      params_.novelty
          ? kNoveltyWeight * (NoveltyOf(seen_, key, blocksLeft, puzzle_.CellCount()) - 1)
          : 0;
  return novel + cost + params_.weightBound * bound + params_.weightBlocks * blocksLeft +
         params_.tightWeight * tight + jitter;
}

void PairSearch::Finish(bool outOfBudget) {
  // A position dropped for its cost may be the way to a clear, so running out of the others
  // proves nothing.
  result_.exhausted = goal_ == UINT32_MAX && !outOfBudget && !result_.droppedForCost;
  if (goal_ != UINT32_MAX) {
    result_.solved = true;
    result_.cost = store_.Info(goal_).cost;
    for (const uint32_t node : PathTo(store_, goal_)) {
      routes_.AppendPushes(puzzle_, node, &result_.pushes);
    }
  }
}

}  // namespace

std::unique_ptr<ColourSubsets> NewSubsetMemory(const Puzzle& puzzle) {
  return std::make_unique<ColourSubsets>(puzzle, kSubsetBlocks, kSubsetPositions);
}

PairSearchResult SearchByPairs(const Puzzle& puzzle, const Board& board, int32_t playerCol,
                               int32_t playerRow, const PairSearchParams& params) {
  PairSearch search(puzzle, params);
  return search.Run(board, playerCol, playerRow);
}

}  // namespace solver
