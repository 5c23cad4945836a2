// The searches' bookkeeping: positions by full key, the table that finds them, the open list.
//
// A position is found again by its whole key, never by its hash alone.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "solver/puzzle.h"

namespace solver {

struct NodeInfo {
  uint32_t parent;
  uint16_t cost;  // moves (or pushes) from the start
  uint16_t push;  // the block's cell before the push * 4 + direction
};

// A node keeps its cost in 16 bits: a way that costs more is never stored.
constexpr int32_t kMostStoredCost = UINT16_MAX;

class NodeStore {
 public:
  void SetWords(int32_t words) { words_ = words; }

  uint32_t Add(const uint64_t* key, const NodeInfo& info) {
    const uint32_t index = size_;
    if (index == capacity_) {
      // Left unfilled: a node's key and info are written before they are read.
      // (new T[n] rather than make_unique_for_overwrite, which the browser build's library lacks.)
      const uint32_t chunk = ChunkSize(static_cast<uint32_t>(keys_.size()));
      keys_.emplace_back(new uint64_t[static_cast<size_t>(chunk) * words_]);
      infos_.emplace_back(new NodeInfo[chunk]);
      capacity_ += chunk;
    }
    std::memcpy(KeyOf(index), key, static_cast<size_t>(words_) * sizeof(uint64_t));
    Info(index) = info;
    ++size_;
    return index;
  }
  uint64_t* KeyOf(uint32_t index) const {
    const Place place = PlaceOf(index);
    return keys_[place.chunk].get() + static_cast<size_t>(place.offset) * words_;
  }
  NodeInfo& Info(uint32_t index) const {
    const Place place = PlaceOf(index);
    return infos_[place.chunk][place.offset];
  }
  uint32_t Size() const { return size_; }
  int64_t Bytes() const {
    return static_cast<int64_t>(capacity_) *
           static_cast<int64_t>(words_ * sizeof(uint64_t) + sizeof(NodeInfo));
  }

 private:
  // The chunks double from 1,024 nodes to 65,536 and stay at that size. Most searches are small
  // (a hint's, a stretch of a rerouting, the tests' boards), and under the sanitizers every large
  // block is fresh memory from the system: a megabyte for each small search took most of the
  // solver tests' time there. Nodes never move, so a key's address holds while others are added.
  static constexpr uint32_t kFirstShift = 10;
  static constexpr uint32_t kLastShift = 16;
  static constexpr uint32_t kGrowingChunks = kLastShift - kFirstShift;
  static constexpr uint32_t kInGrowingChunks = ((1u << kGrowingChunks) - 1) << kFirstShift;
  static constexpr uint32_t ChunkSize(uint32_t chunk) {
    return 1u << (chunk < kGrowingChunks ? kFirstShift + chunk : kLastShift);
  }
  struct Place {
    uint32_t chunk;
    uint32_t offset;
  };
  static Place PlaceOf(uint32_t index) {
    if (index < kInGrowingChunks) {
      // Chunk c starts at node 1024 * (2^c - 1).
      const uint32_t chunk = static_cast<uint32_t>(std::bit_width((index >> kFirstShift) + 1)) - 1;
      return {chunk, index - (((1u << chunk) - 1) << kFirstShift)};
    }
    const uint32_t past = index - kInGrowingChunks;
    return {kGrowingChunks + (past >> kLastShift), past & ((1u << kLastShift) - 1)};
  }

  int32_t words_ = 0;
  uint32_t size_ = 0;
  uint32_t capacity_ = 0;
  std::vector<std::unique_ptr<uint64_t[]>> keys_;
  std::vector<std::unique_ptr<NodeInfo[]>> infos_;
};

inline uint64_t HashKey(const uint64_t* key, int32_t words) {
  uint64_t hash = 0x243F6A8885A308D3ull;
  for (int32_t i = 0; i < words; ++i) {
    hash = (hash ^ key[i]) * 0x9E3779B97F4A7C15ull;
    hash ^= hash >> 31;
  }
  return hash;
}

// Every position seen, by its full key: open addressing over node indices. Each slot keeps the
// high half of its key's hash beside the node, so that a probe past another position compares
// that rather than fetch the other key from the store, which in a large search is a cache miss.
class Transpositions {
 public:
  // Small at first, for the same reason as the node store's chunks; it doubles as it fills.
  explicit Transpositions(const NodeStore& store)
      : store_(store), slots_(1u << 10, 0), mask_((1u << 10) - 1) {}
  void SetWords(int32_t words) { words_ = words; }

  // The node with this key, or UINT32_MAX; *slot receives where to insert it.
  uint32_t Find(const uint64_t* key, uint64_t hash, size_t* slot) const {
    const uint64_t tag = TagOf(hash);
    size_t at = hash & mask_;
    while (slots_[at] != 0) {
      const uint64_t entry = slots_[at];
      if ((entry & kTagBits) == tag) {
        const uint32_t index = static_cast<uint32_t>(entry) - 1;
        if (std::memcmp(store_.KeyOf(index), key, static_cast<size_t>(words_) * 8) == 0) {
          return index;
        }
      }
      at = (at + 1) & mask_;
    }
    *slot = at;
    return UINT32_MAX;
  }
  // Asks the processor to fetch the slot where a Find of this hash starts, ahead of the Find.
  void Prefetch(uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }
  // Where Find said a key of this hash goes, with no insert between them.
  void Insert(size_t slot, uint64_t hash, uint32_t index) {
    slots_[slot] = TagOf(hash) | (static_cast<uint64_t>(index) + 1);
    if (++count_ * 2 > slots_.size()) {
      Grow();
    }
  }
  int64_t Bytes() const { return static_cast<int64_t>(slots_.size() * sizeof(uint64_t)); }

 private:
  static constexpr uint64_t kTagBits = 0xFFFFFFFF00000000ull;
  static uint64_t TagOf(uint64_t hash) { return hash & kTagBits; }

  void Grow() {
    std::vector<uint64_t> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, 0);
    mask_ = slots_.size() - 1;
    for (const uint64_t entry : old) {
      if (entry == 0) {
        continue;
      }
      const uint32_t index = static_cast<uint32_t>(entry) - 1;
      size_t at = HashKey(store_.KeyOf(index), words_) & mask_;
      while (slots_[at] != 0) {
        at = (at + 1) & mask_;
      }
      slots_[at] = entry;
    }
  }

  const NodeStore& store_;
  int32_t words_ = 0;
  std::vector<uint64_t> slots_;
  size_t mask_;
  size_t count_ = 0;
};

// Stores a position the table does not hold yet, where Find said it goes; returns its node.
inline uint32_t AddNode(NodeStore& store, Transpositions& table, size_t slot, uint64_t hash,
                        const uint64_t* key, const NodeInfo& info) {
  const uint32_t node = store.Add(key, info);
  table.Insert(slot, hash, node);
  return node;
}

// Records a way to the position `key` at `info.cost`: a new node, or a cheaper way to a known one
// (its parent, cost and push replaced). Returns the node, or UINT32_MAX where the position is
// already known at that cost or less.
inline uint32_t RecordCheaper(NodeStore& store, Transpositions& table, const uint64_t* key,
                              uint64_t hash, const NodeInfo& info) {
  size_t slot = 0;
  const uint32_t node = table.Find(key, hash, &slot);
  if (node == UINT32_MAX) {
    return AddNode(store, table, slot, hash, key, info);
  }
  NodeInfo& known = store.Info(node);
  if (known.cost <= info.cost) {
    return UINT32_MAX;
  }
  known = info;
  return node;
}

// A push as the nodes store it.
constexpr uint16_t PushCode(int32_t blockCell, int32_t direction) {
  return static_cast<uint16_t>(blockCell * 4 + direction);
}

// A push as the board layer names it, from its code.
inline Push PushOfCode(const Puzzle& puzzle, uint16_t code) {
  const int32_t cell = code / 4;
  return Push{puzzle.ColOf(cell), puzzle.RowOf(cell), code % 4 + 1};
}

// The nodes on the way from the start to `node`, the start first.
inline std::vector<uint32_t> PathTo(const NodeStore& store, uint32_t node) {
  std::vector<uint32_t> path;
  for (uint32_t at = node; at != UINT32_MAX; at = store.Info(at).parent) {
    path.push_back(at);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// The pushes on the way from the start to `node`, first first: one a node, the start's none.
inline std::vector<Push> PushesTo(const NodeStore& store, const Puzzle& puzzle, uint32_t node) {
  const std::vector<uint32_t> path = PathTo(store, node);
  std::vector<Push> pushes;
  for (size_t k = 1; k < path.size(); ++k) {
    pushes.push_back(PushOfCode(puzzle, store.Info(path[k]).push));
  }
  return pushes;
}

// Open nodes by priority; last in, first out within one priority.
class BucketQueue {
 public:
  void Push(int32_t priority, uint32_t node, int32_t cost) {
    const size_t p = static_cast<size_t>(priority);
    if (p >= buckets_.size()) {
      buckets_.resize(p + 1);
    }
    std::vector<uint64_t>& bucket = buckets_[p];
    const size_t capacity = bucket.capacity();
    bucket.push_back(static_cast<uint64_t>(node) | (static_cast<uint64_t>(cost) << 32));
    entryBytes_ += (bucket.capacity() - capacity) * sizeof(uint64_t);
    current_ = std::min(current_, p);
    ++count_;
  }
  bool Pop(int32_t* priority, uint32_t* node, int32_t* cost) {
    while (current_ < buckets_.size() && buckets_[current_].empty()) {
      entryBytes_ -= buckets_[current_].capacity() * sizeof(uint64_t);
      std::vector<uint64_t>().swap(buckets_[current_]);
      ++current_;
    }
    if (current_ >= buckets_.size()) {
      return false;
    }
    const uint64_t entry = buckets_[current_].back();
    buckets_[current_].pop_back();
    --count_;
    *priority = static_cast<int32_t>(current_);
    *node = static_cast<uint32_t>(entry & 0xFFFFFFFFu);
    *cost = static_cast<int32_t>(entry >> 32);
    return true;
  }
  size_t Count() const { return count_; }
  // Kept as the buckets change, since some searches ask at every position and the buckets run
  // to tens of thousands where priorities carry a novelty class.
  int64_t Bytes() const {
    return static_cast<int64_t>(buckets_.capacity() * sizeof(std::vector<uint64_t>) + entryBytes_);
  }

 private:
  std::vector<std::vector<uint64_t>> buckets_;
  size_t current_ = 0;
  size_t count_ = 0;
  size_t entryBytes_ = 0;
};

// The next node an A* by cost has to expand, with its f (*priority) and the cost it was queued
// at: entries a cheaper way to their node left behind are passed over, and nothing at f = bound
// or beyond is taken, since none of it can beat the best way found. False when no node is left.
inline bool PopBelow(BucketQueue& open, const NodeStore& store, int32_t bound, int32_t* priority,
                     uint32_t* node, int32_t* cost) {
  while (open.Pop(priority, node, cost)) {
    if (store.Info(*node).cost == *cost) {
      return *priority < bound;
    }
  }
  return false;
}

}  // namespace solver
