// The lower bound: per colour, the cheapest pairing of its blocks, and the walk to the first push.
#include "solver/lower_bound.h"

#include <algorithm>

#include "solver/block_reach.h"

namespace solver {

namespace {

// A block on `cell` that walls hold in the line along direction d: it can never be pushed across
// that line from here, since a push across needs open cells on both sides.
bool HeldInLine(const Puzzle& puzzle, int32_t cell, int32_t d) {
  const int32_t across = d == 0 || d == 3 ? 1 : 0;  // Left across a column, Down across a row
  return puzzle.Next(cell, across) < 0 || puzzle.Next(cell, Opposite(across)) < 0;
}

// Neither push along the line can move the block on `cell` now: for each, the cell ahead or the
// figure's cell behind is a wall or a block.
bool StuckInLine(const Puzzle& puzzle, const uint8_t* occupant, int32_t cell, int32_t d) {
  for (const int32_t along : {d, Opposite(d)}) {
    const int32_t ahead = puzzle.Next(cell, along);
    const int32_t behind = puzzle.Next(cell, Opposite(along));
    if (ahead >= 0 && behind >= 0 && occupant[ahead] == 0 && occupant[behind] == 0) {
      return false;
    }
  }
  return true;
}

// Blocks in one line keep their order while walls hold them in it, so two blocks of one colour
// with a block of another colour stuck between them can only meet once that block has gone,
// which is often never: its partner would have to get in between them first. A search that pairs
// the two in its bound walks into a dead end (stage 19's reds in the corner and three cells up
// the edge, with a pink stuck between), so the guide leaves such pairs out. It is a guess, not a
// proof: a partner may still come in from the side, or the blocks may leave the line at its end.
bool LineBlocked(const Puzzle& puzzle, const uint8_t* occupant, int32_t a, int32_t b) {
  int32_t d = -1;
  if (puzzle.ColOf(a) == puzzle.ColOf(b)) {
    d = puzzle.RowOf(a) < puzzle.RowOf(b) ? 0 : 3;
  } else if (puzzle.RowOf(a) == puzzle.RowOf(b)) {
    d = puzzle.ColOf(a) < puzzle.ColOf(b) ? 2 : 1;
  } else {
    return false;
  }
  if (!HeldInLine(puzzle, a, d) || !HeldInLine(puzzle, b, d)) {
    return false;
  }
  bool blocked = false;
  for (int32_t c = puzzle.Next(a, d); c != b; c = puzzle.Next(c, d)) {
    if (c < 0) {
      return false;  // a wall between them: not one line
    }
    blocked = blocked || (occupant[c] != 0 && occupant[c] != occupant[a] &&
                          HeldInLine(puzzle, c, d) && StuckInLine(puzzle, occupant, c, d));
  }
  return blocked;
}

}  // namespace

int32_t Puzzle::ReachBound(const uint8_t* occupant, int32_t player, const uint8_t* cells,
                           int32_t count) const {
  if (count == 0) {
    return 0;
  }
  uint32_t pairs[kMaxBlocksOfColour];
  reach_->PairMask(occupant, player, occupant[cells[0]], pairs);
  if (guideByLines_) {
    for (int32_t i = 0; i < count; ++i) {
      for (int32_t j = i + 1; j < count; ++j) {
        if (LineBlocked(*this, occupant, cells[i], cells[j])) {
          pairs[i] &= ~(1u << j);
          pairs[j] &= ~(1u << i);
        }
      }
    }
  }
  return ColourBound(cells, count, pairs);
}

int32_t Puzzle::ColourBound(const uint8_t* cells, int32_t count, const uint32_t* pairs) const {
  if (count == 0) {
    return 0;
  }
  if (count % 2 != 0 || count > kMaxBlocksOfColour) {
    return count % 2 != 0 ? kInfinite : 0;
  }
  auto canMeet = [&](int32_t i, int32_t j) {
    return pairs == nullptr || ((pairs[i] >> j) & 1u) != 0;
  };
  if (count == 2) {
    return canMeet(0, 1) ? PairCost(cells[0], cells[1]) : kInfinite;
  }
  // Minimum-cost perfect matching by subsets: pair the lowest block left with each other one.
  int32_t best[1 << kMaxBlocksOfColour];
  const int32_t full = (1 << count) - 1;
  best[0] = 0;
  for (int32_t mask = 1; mask <= full; ++mask) {
    best[mask] = kInfinite;
    if (__builtin_popcount(static_cast<unsigned>(mask)) % 2 != 0) {
      continue;
    }
    const int32_t i = __builtin_ctz(static_cast<unsigned>(mask));
    const int32_t rest = mask & ~(1 << i);
    for (int32_t j = i + 1; j < count; ++j) {
      if ((rest & (1 << j)) == 0 || !canMeet(i, j)) {
        continue;
      }
      const int32_t cost = PairCost(cells[i], cells[j]);
      const int32_t other = best[rest & ~(1 << j)];
      if (cost < kInfinite && other < kInfinite) {
        best[mask] = std::min(best[mask], cost + other);
      }
    }
  }
  return best[full];
}

int32_t BoundFrom(const Puzzle& puzzle, int32_t player, const int32_t* colourBound,
                  const uint8_t* const* cells, const int32_t* counts) {
  int32_t pushes = 0;
  int32_t reach = 0;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    if (counts[colour] == 0) {
      continue;
    }
    if (colourBound[colour] >= kInfinite) {
      return kInfinite;
    }
    pushes += colourBound[colour];
    int32_t nearest = kInfinite;
    for (int32_t k = 0; k < counts[colour]; ++k) {
      nearest = std::min(nearest, puzzle.WalkDistance(player, cells[colour][k]));
    }
    if (nearest >= kInfinite) {
      return kInfinite;
    }
    reach = std::max(reach, nearest - 1 + colourBound[colour]);
  }
  return std::max(pushes, reach);
}

}  // namespace solver
