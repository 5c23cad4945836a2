// The open list as the searches by moves take from it: the stale entries a cheaper way leaves
// behind, and the stop at the best way's cost.
#include "solver/search_store.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace solver {
namespace {

struct Popped {
  int32_t priority;
  uint32_t node;
  int32_t cost;
};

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
