// The node store and its table across their growth, and the open list as the searches by moves
// take from it: the stale entries a cheaper way leaves behind, and the stop at the best way's cost.
#include "solver/search_store.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace solver {
namespace {

struct Popped {
  int32_t priority;
  uint32_t node;
  int32_t cost;
};

// Past the growing chunks into the full-size ones: every node keeps its key, its info and its
// address, and the table finds each one by its key after growing from its small start.
TEST(SearchStoreTest, NodesKeepTheirKeysAndAddressesAsTheStoreGrows) {
  constexpr uint32_t kNodes = 200'000;
  constexpr int32_t kWords = 2;
  NodeStore store;
  store.SetWords(kWords);
  Transpositions table(store);
  table.SetWords(kWords);
  auto keyOf = [](uint32_t i) {
    return std::array<uint64_t, kWords>{i * 0x9E3779B97F4A7C15ull, ~uint64_t{i}};
  };
  std::vector<const uint64_t*> addresses;
  for (uint32_t i = 0; i < kNodes; ++i) {
    const auto key = keyOf(i);
    size_t slot = 0;
    const uint64_t hash = HashKey(key.data(), kWords);
    ASSERT_EQ(table.Find(key.data(), hash, &slot), UINT32_MAX);
    const uint32_t node =
        AddNode(store, table, slot, hash, key.data(), NodeInfo{i / 2, static_cast<uint16_t>(i), 0});
    ASSERT_EQ(node, i);
    addresses.push_back(store.KeyOf(node));
  }
  for (uint32_t i = 0; i < kNodes; ++i) {
    const auto key = keyOf(i);
    size_t slot = 0;
    ASSERT_EQ(table.Find(key.data(), HashKey(key.data(), kWords), &slot), i);
    ASSERT_EQ(store.KeyOf(i), addresses[i]);
    ASSERT_EQ(store.Info(i).parent, i / 2);
    ASSERT_EQ(store.Info(i).cost, static_cast<uint16_t>(i));
  }
  EXPECT_GE(store.Bytes(), int64_t{kNodes} * (kWords * 8 + sizeof(NodeInfo)));
}

TEST(SearchStoreTest, PopBelowPassesOverStaleEntriesAndStopsAtTheBound) {
  NodeStore store;
  store.SetWords(1);
  Transpositions table(store);
  table.SetWords(1);
  BucketQueue open;
  auto record = [&](uint64_t key, int32_t cost, int32_t bound) {
    const uint32_t node = RecordCheaper(store, table, &key, HashKey(&key, 1),
                                        NodeInfo{UINT32_MAX, static_cast<uint16_t>(cost), 0});
    ASSERT_NE(node, UINT32_MAX);
    open.Push(cost + bound, node, cost);
  };
  record(1, 5, 1);  // f 6, then reached at cost 3: this entry goes stale
  record(2, 4, 4);  // f 8
  record(1, 3, 1);  // f 4
  record(3, 2, 8);  // f 10, at the bound

  Popped at{};
  ASSERT_TRUE(PopBelow(open, store, 10, &at.priority, &at.node, &at.cost));
  EXPECT_EQ(at.priority, 4);
  EXPECT_EQ(at.cost, 3);
  const uint32_t first = at.node;
  ASSERT_TRUE(PopBelow(open, store, 10, &at.priority, &at.node, &at.cost));
  EXPECT_EQ(at.priority, 8);  // the entry at f 6 was node `first` at its old cost
  EXPECT_NE(at.node, first);
  EXPECT_FALSE(PopBelow(open, store, 10, &at.priority, &at.node, &at.cost));  // f 10 is not below
}

}  // namespace
}  // namespace solver
