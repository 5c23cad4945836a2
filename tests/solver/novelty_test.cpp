// The novelty order's table: what counts as new, per level.
#include "solver/novelty.h"

#include <gtest/gtest.h>

#include <vector>

namespace solver {
namespace {

struct Sighting {
  int32_t level;
  std::vector<uint16_t> facts;
  int32_t novelty;
};

TEST(NoveltyTest, NewFactsThenNewPairsThenNothing) {
  NoveltyTable table(16);
  const Sighting sightings[] = {
      {5, {1, 2}, 1},     // first position of the level
      {5, {2, 1}, 3},     // the same facts in another order
      {5, {1, 3}, 1},     // fact 3 is new
      {5, {2, 3}, 2},     // both seen, never together
      {5, {3, 2, 1}, 3},  // every pair seen by now
      {4, {1, 2}, 1},     // another level keeps its own table
      {5, {15, 0}, 1},    // the first and last fact
      {5, {0, 15}, 3},   {5, {15, 1}, 2}, {5, {}, 3},
  };
  for (const Sighting& s : sightings) {
    EXPECT_EQ(table.See(s.level, s.facts.data(), static_cast<int32_t>(s.facts.size())), s.novelty)
        << "level " << s.level << ", " << s.facts.size() << " facts";
  }
}

}  // namespace
}  // namespace solver
