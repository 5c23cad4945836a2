// The lower bound: per colour, the cheapest pairing of its blocks, and the walk to the first push.
#include "solver/lower_bound.h"

#include <algorithm>

#include "solver/block_reach.h"
#include "solver/pair_moves.h"
#include "solver/pairing_by_subsets.h"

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

// The cheapest assignment of rows to columns of an n x n table of costs (row by row), found
// exactly by the Hungarian method with potentials: n rounds, each a shortest augmenting path in
// n^2 steps.
int64_t CheapestAssignment(const int64_t* cost, int32_t n) {
  constexpr int64_t kUnreached = INT64_MAX / 4;
  // Index 0 stands for "no row yet" and "the column a round starts from".
  int64_t rowPotential[kMostAssignedBlocks + 1] = {};
  int64_t columnPotential[kMostAssignedBlocks + 1] = {};
  int32_t rowOfColumn[kMostAssignedBlocks + 1] = {};
  int32_t cameFrom[kMostAssignedBlocks + 1] = {};
  for (int32_t row = 1; row <= n; ++row) {
    int64_t slack[kMostAssignedBlocks + 1];
    bool used[kMostAssignedBlocks + 1] = {};
    std::fill(slack, slack + n + 1, kUnreached);
    rowOfColumn[0] = row;
    int32_t column = 0;
    do {
      used[column] = true;
      const int32_t from = rowOfColumn[column];
      int64_t delta = kUnreached;
      int32_t next = 0;
      for (int32_t j = 1; j <= n; ++j) {
        if (used[j]) {
          continue;
        }
        const int64_t reduced =
            cost[(from - 1) * n + (j - 1)] - rowPotential[from] - columnPotential[j];
        if (reduced < slack[j]) {
          slack[j] = reduced;
          cameFrom[j] = column;
        }
        if (slack[j] < delta) {
          delta = slack[j];
          next = j;
        }
      }
      for (int32_t j = 0; j <= n; ++j) {
        if (used[j]) {
          rowPotential[rowOfColumn[j]] += delta;
          columnPotential[j] -= delta;
        } else {
          slack[j] -= delta;
        }
      }
      column = next;
    } while (rowOfColumn[column] != 0);
    do {
      const int32_t previous = cameFrom[column];
      rowOfColumn[column] = rowOfColumn[previous];
      column = previous;
    } while (column != 0);
  }
  int64_t total = 0;
  for (int32_t j = 1; j <= n; ++j) {
    total += cost[(rowOfColumn[j] - 1) * n + (j - 1)];
  }
  return total;
}

}  // namespace

// Sound: each block of a pairing picks its partner, so the pairing's cost counted from both sides
// is the cost of one assignment in which no block picks itself, and the cheapest such assignment
// costs at most twice the cheapest pairing. With no such assignment of finite cost there is no
// pairing either. Never below count / 2: every pick costs one push at least.
// Consistent as a colour's bound must be (MoveBound): a push that moves a block one cell lowers
// each of that block's pair costs by one at most (the pair cost from before the push is at most
// that push plus the cost from after it), so any assignment's cost falls by two at most, its pick
// and the pick of the block that picked it; a push that vanishes two blocks leaves the blocks left
// with an assignment that, with the two picking each other at one push each, is one from before,
// so the cheapest before costs at most two more. Half, rounded up, falls by one at most.
int32_t PairingBoundByAssignment(const Puzzle& puzzle, const uint8_t* cells, int32_t count) {
  if (count % 2 != 0) {
    return kInfinite;
  }
  if (count > kMostAssignedBlocks) {
    // The weakest bound: each push vanishes one pair at most. Counts never grow, so the stronger
    // bound below takes over, never the other way, and every bound here is at least this one.
    return count / 2;
  }
  // Above every finite assignment: a pair cost fits in 16 bits.
  constexpr int64_t kForbidden = int64_t{1} << 40;
  int64_t cost[kMostAssignedBlocks * kMostAssignedBlocks];
  for (int32_t i = 0; i < count; ++i) {
    for (int32_t j = 0; j < count; ++j) {
      const int32_t pair = i == j ? kInfinite : puzzle.PairCost(cells[i], cells[j]);
      cost[i * count + j] = pair >= kInfinite ? kForbidden : pair;
    }
  }
  const int64_t cheapest = CheapestAssignment(cost, count);
  if (cheapest >= kForbidden) {
    return kInfinite;
  }
  return static_cast<int32_t>((cheapest + 1) / 2);
}

int32_t Puzzle::ReachBound(const uint8_t* occupant, int32_t player, const uint8_t* cells,
                           int32_t count) const {
  if (count == 0) {
    return 0;
  }
  if (count > kMaxBlocksOfColour) {
    // The pairing test looks at kMaxBlocksOfColour blocks at most: past that, no claim about
    // which pairs can meet, and every pair counts.
    return ColourBound(cells, count);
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
  if (count % 2 != 0) {
    return kInfinite;
  }
  if (count > kMaxBlocksOfColour) {
    // A table by subsets would take 2^count entries: a weaker bound stands in, over every pair
    // (a pair left out by the pairing test only ever makes a pairing dearer, so counting it
    // keeps the bound a bound).
    return PairingBoundByAssignment(*this, cells, count);
  }
  auto canMeet = [&](int32_t i, int32_t j) {
    return pairs == nullptr || ((pairs[i] >> j) & 1u) != 0;
  };
  if (count == 2) {
    return canMeet(0, 1) ? PairCost(cells[0], cells[1]) : kInfinite;
  }
  // The cheapest pairing: its pairs' pushes add up.
  return PairingBySubsets<kMaxBlocksOfColour, int32_t>(
      count, kInfinite,
      [&](int32_t i, int32_t j) {
        return canMeet(i, j) ? PairCost(cells[i], cells[j]) : kInfinite;
      },
      [](int32_t pair, int32_t rest) { return pair + rest; });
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

int32_t FirstPushWalk(const Puzzle& puzzle, const uint8_t* occupant, int32_t player) {
  auto canPushFrom = [&](int32_t cell) {
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t block = puzzle.Next(cell, d);
      if (block < 0 || occupant[block] == 0) {
        continue;
      }
      const int32_t ahead = puzzle.Next(block, d);
      if (ahead >= 0 && (occupant[ahead] == 0 || occupant[ahead] == occupant[block])) {
        return true;
      }
    }
    return false;
  };
  if (canPushFrom(player)) {
    return 0;
  }
  bool anyBlock = false;
  for (int32_t c = 0; c < puzzle.CellCount() && !anyBlock; ++c) {
    anyBlock = occupant[c] != 0;
  }
  if (!anyBlock) {
    return 0;
  }
  int16_t steps[256];
  std::fill(steps, steps + puzzle.CellCount(), static_cast<int16_t>(-1));
  int32_t queue[256];
  int32_t head = 0;
  int32_t tail = 0;
  steps[player] = 0;
  queue[tail++] = player;
  while (head < tail) {
    const int32_t c = queue[head++];
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t n = puzzle.Next(c, d);
      if (n < 0 || steps[n] >= 0 || occupant[n] != 0) {
        continue;
      }
      steps[n] = static_cast<int16_t>(steps[c] + 1);
      if (canPushFrom(n)) {
        return steps[n];
      }
      queue[tail++] = n;
    }
  }
  return kInfinite;
}

// Sound: in a real solution, take for each colour the pairs that vanish together. Each pair alone
// needs no more moves than the real solution takes to vanish it (solver/pair_moves.h), so the
// real count is at least the largest of those, and at least the smallest such largest over all
// pairings. Consistent: for one real move n -> n', map the best pairing at n' back to n (a pushed
// block back to the cell it came from, plus the pair the move vanished, which costs 1 at n); each
// pair's count at n is at most one more than at n', since the move is a move of that pair alone
// too (a walk where it moved neither). So the bound at n is at most one more than at n'.
int32_t PairMovesBound(const Puzzle& puzzle, int32_t player, const uint8_t* const* cells,
                       const int32_t* counts) {
  const PairMoves& table = puzzle.PairMovesTable();
  int32_t bound = 0;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    const int32_t count = counts[colour];
    // Larger colours are left out for speed (their pairings cost many looks into the table).
    // That keeps the bound consistent: a colour's count never grows, so a colour counted at a
    // position is counted after every move from it.
    if (count == 0 || count > kPairMovesBlocks) {
      continue;
    }
    if (count % 2 != 0) {
      return kInfinite;
    }
    const uint8_t* at = cells[colour];
    if (count == 2) {
      bound = std::max(bound, table.Moves(player, at[0], at[1]));
      continue;
    }
    // The pairing whose dearest pair is cheapest.
    bound =
        std::max(bound, PairingBySubsets<kPairMovesBlocks, int32_t>(
                            count, kInfinite,
                            [&](int32_t i, int32_t j) { return table.Moves(player, at[i], at[j]); },
                            [](int32_t pair, int32_t rest) { return std::max(pair, rest); }));
    if (bound >= kInfinite) {
      return kInfinite;
    }
  }
  return bound;
}

int32_t MoveBound(const Puzzle& puzzle, const uint8_t* occupant, int32_t player,
                  const int32_t* colourBound, const uint8_t* const* cells, const int32_t* counts,
                  bool withPairMoves, int32_t enough) {
  const int32_t pushBound = BoundFrom(puzzle, player, colourBound, cells, counts);
  if (pushBound >= kInfinite) {
    return kInfinite;
  }
  if (pushBound >= enough) {
    return pushBound;
  }
  // Sound: every move before the first push is a walk, and the pushes number at least the sum of
  // the colours' matchings, so walk to the first push + that sum. Consistent: a walk changes the
  // walk to the first push by at most one and leaves the blocks; a push starts where that walk is
  // 0, and lowers the sum by at most one (a colour's matching falls by one push at most).
  int32_t pushes = 0;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    pushes += counts[colour] == 0 ? 0 : colourBound[colour];
  }
  const int32_t walk = FirstPushWalk(puzzle, occupant, player);
  if (walk >= kInfinite) {
    return kInfinite;
  }
  if (walk + pushes >= enough) {
    return walk + pushes;
  }
  const int32_t pairs = withPairMoves ? PairMovesBound(puzzle, player, cells, counts) : 0;
  return std::max({pushBound, walk + pushes, pairs});
}

}  // namespace solver
