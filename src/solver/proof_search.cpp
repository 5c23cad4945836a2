// The proof search: A* by moves over pushes, with a bucket queue keyed by f.
//
// h is MoveBound (lower_bound.h), or the largest of it and the caller's bounds by push prices
// (push_prices.h): admissible, and consistent over every single move, hence over
// every edge here (a walk plus a push), so f never falls along an edge and the smallest open f is
// a lower bound on the fewest moves (tests/solver/bound_test.cpp checks both on small boards). A
// position reached again more cheaply is offered again, so even a slack h would not make it wrong.
#include "solver/proof_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>

#include "solver/lower_bound.h"
#include "solver/position_key.h"
#include "solver/push_prices.h"
#include "solver/search_store.h"

namespace solver {

namespace {

// A batch of positions of one priority is expanded side by side: up to this many positions, and
// on several threads only from this many, below which starting a thread costs more than it saves.
constexpr size_t kMostInBatch = 1024;
constexpr size_t kLeastSharedBatch = 64;

// The children of a few positions, in the order they are made: their keys one after the other,
// and the rest beside them.
struct Children {
  struct Child {
    uint64_t hash;
    int32_t cost;
    int32_t bound;
    uint32_t parent;
    uint16_t push;
  };
  std::vector<uint64_t> keys;
  std::vector<Child> children;
  // The pushes of the position being expanded, their children's keys in pushKeys: room kept from
  // one position to the next.
  struct Push {
    uint64_t hash;
    int32_t cost;
    int32_t colour;
    int32_t block;
    int32_t direction;
  };
  std::vector<Push> pushes;
  std::vector<uint64_t> pushKeys;
  // Per price set, the expanded position's pairings of each colour, and the pushed colour's in a
  // child.
  std::vector<std::array<int64_t, kColourCount>> parentUnits;
  std::vector<int64_t> movedUnits;
};

// Puzzle::HasFrozenBlock, told the blocks by the key's cells.
bool HasFrozenBlock(const Puzzle& puzzle, const uint8_t* occupant, int32_t player,
                    const uint8_t* const* cells, const int32_t* counts) {
  int32_t blocks[kMostCells];
  int32_t count = 0;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    for (int32_t k = 0; k < counts[colour]; ++k) {
      blocks[count++] = cells[colour][k];
    }
  }
  return puzzle.HasFrozenBlockAmong(occupant, player, blocks, count);
}

class Search {
 public:
  Search(const Puzzle& puzzle, const ProofParams& params)
      : puzzle_(puzzle), params_(params), table_(store_) {}

  ProofResult Run(const Board& board, int32_t playerCol, int32_t playerRow);

 private:
  bool Start(const Board& board, int32_t playerCol, int32_t playerRow);
  // `level` is the priority just taken from the open list: by A* with a consistent bound, no way
  // costs less.
  bool OutOfBudget(int32_t level);
  // More positions of the priority just taken, up to kMostInBatch and the budget in positions.
  void FillBatch(int32_t priority);
  // Its children, each worker making those of a share of the batch; offered in the batch's order,
  // so that the search does the same whatever the threads' timing.
  void ExpandBatch();
  // Reads the store alone, which only Offer changes, so that several can run at once.
  void MakeChildren(uint32_t node, int32_t cost, Children* out) const;
  void Offer(const uint64_t* key, uint64_t hash, int32_t cost, int32_t bound, uint32_t parent,
             uint16_t push);
  // Whether the table holds the position at `cost` or less, when Offer would drop it: reads the
  // store alone, like MakeChildren.
  bool KnownAtMost(const uint64_t* key, uint64_t hash, int32_t cost) const;
  void Finish(bool outOfBudget, int32_t lowestOpen);
  // The larger of `bound` and the bounds by push prices.
  int32_t WithPrices(int32_t bound, int32_t player, const uint8_t* const* cells,
                     const int32_t* counts, const uint8_t* occupant) const;
  // The largest bound by push prices of a child whose colour `moved` has the cells `group`, the
  // others as in the parent, whose pairings are `parentUnits`; the first that reaches `enough`.
  // Without the child's blocks (occupant null) the walk's part is the cheap W of the figure's cell,
  // and each set's pairing of the moved colour is written to movedUnits; with them it is the walk
  // to the first push counted whole, and movedUnits is read.
  int32_t PricesBound(const std::vector<std::array<int64_t, kColourCount>>& parentUnits,
                      int32_t player, int32_t moved, const uint8_t* group, int32_t groupCount,
                      int32_t enough, const uint8_t* occupant, int64_t* movedUnits) const;

  const Puzzle& puzzle_;
  const ProofParams& params_;
  int32_t words_ = 0;
  int32_t keyBytes_ = 0;
  NodeStore store_;
  Transpositions table_;
  BucketQueue open_;
  ProofResult result_;
  uint32_t goal_ = UINT32_MAX;
  int32_t upperBound_ = kInfinite;
  uint64_t nextLook_ = 0;  // the clock and the memory are looked at from this many positions on
  std::vector<std::pair<uint32_t, int32_t>> batch_;  // node and cost
  std::vector<Children> made_;                       // one per worker
};

int32_t Search::WithPrices(int32_t bound, int32_t player, const uint8_t* const* cells,
                           const int32_t* counts, const uint8_t* occupant) const {
  for (const PushPriceBound* prices : params_.priceBounds) {
    if (bound >= kInfinite) {
      break;
    }
    bound = std::max(bound, prices->Bound(player, cells, counts, occupant));
  }
  return bound;
}

int32_t Search::PricesBound(const std::vector<std::array<int64_t, kColourCount>>& parentUnits,
                            int32_t player, int32_t moved, const uint8_t* group, int32_t groupCount,
                            int32_t enough, const uint8_t* occupant, int64_t* movedUnits) const {
  int32_t bound = 0;
  for (size_t set = 0; set < parentUnits.size() && bound < enough; ++set) {
    const PushPriceBound& prices = *params_.priceBounds[set];
    std::array<int64_t, kColourCount> units = parentUnits[set];
    if (occupant == nullptr) {
      movedUnits[set] = prices.ColourUnits(group, groupCount);
    }
    units[moved] = movedUnits[set];
    const int64_t walk =
        occupant == nullptr ? prices.WalkUnits(player) : prices.FirstPushUnits(occupant, player);
    bound = std::max(bound, prices.BoundOfUnits(walk, units.data()));
  }
  return bound;
}

void Search::Offer(const uint64_t* key, uint64_t hash, int32_t cost, int32_t bound, uint32_t parent,
                   uint16_t push) {
  if (cost + bound >= upperBound_ || cost > kMostStoredCost) {
    return;
  }
  const uint32_t node =
      RecordCheaper(store_, table_, key, hash, NodeInfo{parent, static_cast<uint16_t>(cost), push});
  if (node == UINT32_MAX) {
    return;
  }
  if (BlocksInKey(reinterpret_cast<const uint8_t*>(key)) == 0) {
    // No block is left: a solution, cheaper than any before it.
    goal_ = node;
    upperBound_ = cost;
    result_.solved = true;
    result_.cost = cost;
    return;
  }
  open_.Push(cost + bound, node, cost);
}

bool Search::KnownAtMost(const uint64_t* key, uint64_t hash, int32_t cost) const {
  size_t slot = 0;
  const uint32_t node = table_.Find(key, hash, &slot);
  return node != UINT32_MAX && store_.Info(node).cost <= cost;
}

void Search::MakeChildren(uint32_t node, int32_t cost, Children* out) const {
  uint64_t keyWords[kMostKeyWords];
  std::memcpy(keyWords, store_.KeyOf(node), static_cast<size_t>(keyBytes_));
  KeyBounds here;
  ReadKeyBounds(puzzle_, reinterpret_cast<const uint8_t*>(keyWords), &here);
  const int32_t player = here.figure;

  int16_t walk[256];
  WalkSteps(puzzle_, here.occupant, player, walk);
  // Each price set's pairings of this position's colours: a child changes one colour alone.
  std::vector<std::array<int64_t, kColourCount>>& parentUnits = out->parentUnits;
  parentUnits.resize(params_.priceBounds.size());
  for (size_t set = 0; set < parentUnits.size(); ++set) {
    for (int32_t c = 0; c < kColourCount; ++c) {
      parentUnits[set][c] = params_.priceBounds[set]->ColourUnits(here.cells[c], here.counts[c]);
    }
  }

  // First every push the walls, the figure and the blocks allow, its child's key written down and
  // the table's slot for it fetched ahead: in a large search that slot is a cache miss, and the
  // misses of a position's children then overlap rather than follow each other.
  out->pushes.clear();
  out->pushKeys.clear();
  out->movedUnits.resize(params_.priceBounds.size());
  uint8_t group[kMostCells];
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    const int32_t count = here.counts[colour];
    const uint8_t* cells = here.cells[colour];
    for (int32_t k = 0; k < count; ++k) {
      const int32_t block = cells[k];
      for (int32_t d = 0; d < kDirections; ++d) {
        const int32_t ahead = puzzle_.Next(block, d);
        const int32_t behind = puzzle_.Next(block, Opposite(d));
        if (ahead < 0 || behind < 0 || walk[behind] < 0) {
          continue;
        }
        const uint8_t beyond = here.occupant[ahead];
        if (beyond != 0 && beyond != here.occupant[block]) {
          continue;
        }
        const int32_t groupCount = CellsAfterPush(cells, count, block, ahead, beyond == 0, group);
        const size_t at = out->pushKeys.size();
        out->pushKeys.resize(at + static_cast<size_t>(words_));
        uint64_t* key = &out->pushKeys[at];
        WriteKey(reinterpret_cast<uint8_t*>(key), keyBytes_, block, here.cells, here.counts, colour,
                 group, groupCount);
        const uint64_t hash = HashKey(key, words_);
        table_.Prefetch(hash);
        out->pushes.push_back({hash, cost + walk[behind] + 1, colour, block, d});
      }
    }
  }

  // Then each child, from the cheapest test to the dearest, so that most children cost little:
  // whether the position is known at that cost already, its bound by prices, whether its colour
  // can still pair, the rest of its bound, then the frozen blocks. Each only leaves out a child
  // that Offer would drop or that could never be cleared.
  for (size_t p = 0; p < out->pushes.size(); ++p) {
    const Children::Push& push = out->pushes[p];
    const uint64_t* key = &out->pushKeys[p * static_cast<size_t>(words_)];
    if (KnownAtMost(key, push.hash, push.cost)) {
      continue;
    }
    const int32_t colour = push.colour;
    const int32_t block = push.block;
    const int32_t ahead = puzzle_.Next(block, push.direction);
    const uint8_t code = here.occupant[block];
    const uint8_t beyond = here.occupant[ahead];
    const int32_t groupCount =
        CellsAfterPush(here.cells[colour], here.counts[colour], block, ahead, beyond == 0, group);
    const uint8_t* childCells[kColourCount];
    int32_t childCounts[kColourCount];
    CellsOfKey(reinterpret_cast<const uint8_t*>(key), childCells, childCounts);
    // Below this bound the child is worth offering.
    const int32_t enough = upperBound_ - push.cost;
    int64_t* movedUnits = out->movedUnits.data();
    int32_t bound =
        PricesBound(parentUnits, block, colour, group, groupCount, enough, nullptr, movedUnits);
    // A colour that can no longer pair makes the bounds by prices infinite too, where there are
    // any; else this saves the pairing test below.
    if (bound >= enough || puzzle_.ColourBound(group, groupCount) >= kInfinite) {
      continue;
    }
    here.occupant[block] = 0;
    here.occupant[ahead] = beyond == 0 ? code : 0;
    // here.occupant holds the child's blocks until it is put back below.
    bound = std::max(bound, PricesBound(parentUnits, block, colour, group, groupCount, enough,
                                        here.occupant, movedUnits));
    const int32_t groupBound =
        bound >= enough ? kInfinite : puzzle_.ReachBound(here.occupant, block, group, groupCount);
    if (groupBound < kInfinite) {
      int32_t childBounds[kColourCount];
      for (int32_t c = 0; c < kColourCount; ++c) {
        childBounds[c] = c == colour ? groupBound : here.bounds[c];
      }
      bound = std::max(bound, MoveBound(puzzle_, here.occupant, block, childBounds, childCells,
                                        childCounts, true, enough));
      // The whole pairing test costs more here than the positions it saves: the proof wants
      // speed. Offer looks at the upper bound again, as a solution may lower it in between.
      if (bound < enough &&
          !(puzzle_.MayFreezeByPush(here.occupant, ahead, push.direction, beyond == 0) &&
            HasFrozenBlock(puzzle_, here.occupant, block, childCells, childCounts))) {
        out->keys.insert(out->keys.end(), key, key + words_);
        out->children.push_back(
            {push.hash, push.cost, bound, node, PushCode(block, push.direction)});
      }
    }
    here.occupant[block] = code;
    here.occupant[ahead] = beyond;
  }
}

// The keys' size and the start offered as the root; false where the start alone settles it.
bool Search::Start(const Board& board, int32_t playerCol, int32_t playerRow) {
  upperBound_ = params_.upperBound;
  const Layout layout = LayoutOfBoard(puzzle_, board);
  keyBytes_ = KeyBytesFor(layout);
  words_ = keyBytes_ / 8;
  store_.SetWords(words_);
  table_.SetWords(words_);

  uint64_t rootWords[kMostKeyWords] = {};
  uint8_t* root = reinterpret_cast<uint8_t*>(rootWords);
  const int32_t start = puzzle_.CellAt(playerCol, playerRow);
  if (start < 0) {
    throw std::invalid_argument("the figure stands in a wall");
  }
  const uint8_t* cells[kColourCount];
  WriteStartKey(root, keyBytes_, start, layout, cells);
  int32_t bound = 0;
  int32_t bounds[kColourCount];
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    bounds[colour] =
        puzzle_.ReachBound(layout.occupant, start, layout.cells[colour], layout.counts[colour]);
    bound += bounds[colour] >= kInfinite ? kInfinite : bounds[colour];
    bound = std::min(bound, kInfinite);
  }
  if (bound < kInfinite) {
    bound = MoveBound(puzzle_, layout.occupant, start, bounds, cells, layout.counts);
  }
  bound = WithPrices(bound, start, cells, layout.counts, layout.occupant);
  result_.startBound = bound;
  if (bound >= kInfinite || puzzle_.NeverClears(layout.occupant, start)) {
    result_.exhausted = true;
    result_.lowerBound = kInfinite;
    return false;
  }
  if (layout.Blocks() == 0) {
    result_.solved = true;
    result_.cost = 0;
    result_.exhausted = true;
    return false;
  }
  Offer(rootWords, HashKey(rootWords, words_), 0, bound, UINT32_MAX, 0);
  return true;
}

// The positions, cancel and stop every time; the clock and the memory, which cost more to look
// at, every 1024 positions, when the progress is told too.
bool Search::OutOfBudget(int32_t level) {
  if (result_.expanded >= params_.limits.nodes || params_.limits.Stopped()) {
    return true;
  }
  if (result_.expanded >= nextLook_) {
    nextLook_ = (result_.expanded | 0x3FF) + 1;
    const int64_t bytes = store_.Bytes() + table_.Bytes() + open_.Bytes();
    const auto now = Clock::now();
    if (now > params_.limits.deadline || bytes > params_.memoryBytes) {
      return true;
    }
    if (params_.progress != nullptr) {
      params_.progress->SetBound(std::min(level, upperBound_));
      params_.progress->Tell(result_.expanded, open_.Count(), now);
    }
  }
  return false;
}

ProofResult Search::Run(const Board& board, int32_t playerCol, int32_t playerRow) {
  if (!Start(board, playerCol, playerRow)) {
    return result_;
  }
  int32_t priority = 0;
  uint32_t node = 0;
  int32_t cost = 0;
  bool outOfBudget = false;
  made_.resize(static_cast<size_t>(std::max(1, params_.workers)));
  while (PopBelow(open_, store_, upperBound_, &priority, &node, &cost)) {
    if (OutOfBudget(priority)) {
      outOfBudget = true;
      break;
    }
    batch_.assign(1, {node, cost});
    if (made_.size() > 1) {
      FillBatch(priority);
    }
    result_.expanded += batch_.size();
    ExpandBatch();
  }
  Finish(outOfBudget, priority);
  return result_;
}

void Search::FillBatch(int32_t priority) {
  const uint64_t budget = params_.limits.nodes - result_.expanded;  // at least 1: just looked
  int32_t next = 0;
  uint32_t node = 0;
  int32_t cost = 0;
  while (batch_.size() < kMostInBatch && batch_.size() < budget &&
         PopBelow(open_, store_, upperBound_, &next, &node, &cost)) {
    if (next != priority) {
      open_.Push(next, node, cost);
      break;
    }
    batch_.emplace_back(node, cost);
  }
}

void Search::ExpandBatch() {
  const size_t workers = batch_.size() >= kLeastSharedBatch ? made_.size() : 1;
  const size_t share = (batch_.size() + workers - 1) / workers;
  auto make = [this, share](size_t worker) {
    Children& out = made_[worker];
    out.keys.clear();
    out.children.clear();
    const size_t end = std::min(batch_.size(), (worker + 1) * share);
    for (size_t k = worker * share; k < end; ++k) {
      MakeChildren(batch_[k].first, batch_[k].second, &out);
    }
  };
  std::vector<std::thread> helpers;
  for (size_t worker = 1; worker < workers; ++worker) {
    helpers.emplace_back(make, worker);
  }
  make(0);
  for (std::thread& helper : helpers) {
    helper.join();
  }
  // Offered on one thread: the table's slots of the children a few ahead are fetched early, as
  // in MakeChildren, so that their cache misses overlap.
  constexpr size_t kFetchAhead = 8;
  for (size_t worker = 0; worker < workers; ++worker) {
    const Children& out = made_[worker];
    for (size_t k = 0; k < std::min(kFetchAhead, out.children.size()); ++k) {
      table_.Prefetch(out.children[k].hash);
    }
    for (size_t k = 0; k < out.children.size(); ++k) {
      if (k + kFetchAhead < out.children.size()) {
        table_.Prefetch(out.children[k + kFetchAhead].hash);
      }
      const Children::Child& child = out.children[k];
      Offer(&out.keys[k * static_cast<size_t>(words_)], child.hash, child.cost, child.bound,
            child.parent, child.push);
    }
  }
}

// Stopped early, the smallest f still open is a lower bound: the one popped last.
void Search::Finish(bool outOfBudget, int32_t lowestOpen) {
  result_.exhausted = !outOfBudget;
  result_.lowerBound = result_.exhausted ? upperBound_ : std::min(lowestOpen, upperBound_);
  if (result_.solved) {
    result_.pushes = PushesTo(store_, puzzle_, goal_);
  }
}

}  // namespace

ProofResult ProveFewestMoves(const Puzzle& puzzle, const Board& board, int32_t playerCol,
                             int32_t playerRow, const ProofParams& params) {
  Search search(puzzle, params);
  return search.Run(board, playerCol, playerRow);
}

}  // namespace solver
