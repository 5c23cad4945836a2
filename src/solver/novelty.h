// Novelty, as in width-based planning: which positions bring something new, to take them first.
//
// It is the order that found stage 20 where every order by cost and bound stalled.
//
// A position is a set of facts (a block of this colour on that cell, the figure on that cell).
// Among positions with as many blocks left, one that holds a fact no earlier position held is new
// in one fact; one whose facts were all seen before, but some two of them never together, is new
// in two. Taking the newest first spreads a search over many different boards instead of many
// orders of the same pushes: a search that dives by cost under one wrong early pair keeps
// finding the same few boards with the pushes done in other orders, while one by novelty moves
// on to boards it has not seen. It only orders the positions; none is dropped, so a search that
// runs out of positions still proves the stage cannot be cleared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

class NoveltyTable {
 public:
  // Facts are numbered 0..factCount-1.
  explicit NoveltyTable(int32_t factCount) : factCount_(static_cast<size_t>(factCount)) {}

  // 1 when a fact is new at this level, 2 when only a pair of them is, 3 when nothing is; the
  // facts and their pairs count as seen from then on. Levels are 0..255.
  int32_t See(int32_t level, const uint16_t* facts, int32_t count);

 private:
  struct Level {
    std::vector<uint8_t> single;
    std::vector<uint64_t> pairs;  // one bit per pair, the larger fact first
  };
  size_t factCount_;
  std::vector<Level> levels_;
};

}  // namespace solver
