// Dead positions from the blocks alone: a frozen set, or a colour that can no longer pair.
#include <algorithm>

#include "solver/block_reach.h"
#include "solver/puzzle.h"

namespace solver {

// A set S of blocks is frozen when, whatever happens outside it, no block of S can ever be
// pushed or be hit by a partner:
//  - a block X of S cannot be pushed towards d: the cell behind (X - d) is a wall, in S or out of
//    the figure's reach, or the cell ahead (X + d) is a wall or a block of S of another colour;
//  - nothing can be pushed into X from X + d: that cell is a wall or a block of S of another
//    colour, or the figure's cell for that push (X + 2d) is a wall, in S or out of reach, or no
//    block of X's colour stands outside S (blocks of S never move, so a partner comes from
//    outside).
// The figure's reach: the cells joined to its own (player >= 0) around walls and S, which stand
// as long as S does; every open cell when the figure is not given.
// Only pushes change the board and every push into, or of, a block of S is ruled out, so S stays
// forever and its blocks never vanish. The largest such set comes from removing blocks that
// break a condition until none does.
int32_t Puzzle::FrozenBlocks(const uint8_t* occupant, int32_t player, uint8_t* frozen) const {
  int32_t blocks[256];
  int32_t count = 0;
  for (int32_t c = 0; c < cellCount_; ++c) {
    if (occupant[c] != 0) {
      blocks[count++] = c;
    }
  }
  return FrozenAmong(occupant, player, blocks, count, frozen);
}

bool Puzzle::NeverClearsFew(const uint8_t* occupant, int32_t player, const int32_t* blocks,
                            int32_t count) const {
  return FrozenAmong(occupant, player, blocks, count, nullptr) > 0 ||
         reach_->UnpairedColourOf(occupant, player, blocks, count) != 0;
}

int32_t Puzzle::FrozenAmong(const uint8_t* occupant, int32_t player, const int32_t* blocks,
                            int32_t blockCount, uint8_t* frozen) const {
  uint8_t inSet[256] = {};
  int32_t members[256];
  int32_t outside[kColourCount + Red] = {};
  int32_t count = 0;
  GridBits free = open_;  // open cells outside the set
  for (int32_t k = 0; k < blockCount; ++k) {
    const int32_t c = blocks[k];
    inSet[c] = 1;
    members[count++] = c;
    free.Clear(bitOf_[c]);
  }
  GridBits reach;  // where the figure can walk
  auto findReach = [&]() { reach = player < 0 ? open_ : Flood(free, bitOf_[player]); };
  findReach();
  auto wallOrIn = [&](int32_t c) { return c < 0 || inSet[c] != 0 || !reach.Has(bitOf_[c]); };
  bool changed = true;
  while (changed && count > 0) {
    changed = false;
    for (int32_t k = 0; k < count;) {
      const int32_t x = members[k];
      bool stays = true;
      for (int32_t d = 0; d < kDirections && stays; ++d) {
        const int32_t ahead = Next(x, d);
        const int32_t behind = Next(x, Opposite(d));
        const bool aheadHard = ahead < 0 || (inSet[ahead] != 0 && occupant[ahead] != occupant[x]);
        if (!wallOrIn(behind) && !aheadHard) {
          stays = false;
        } else if (!aheadHard && outside[occupant[x]] > 0 && !wallOrIn(Next(ahead, d))) {
          stays = false;
        }
      }
      if (stays) {
        ++k;
      } else {
        inSet[x] = 0;
        free.Set(bitOf_[x]);
        ++outside[occupant[x]];
        members[k] = members[--count];
        changed = true;
      }
    }
    if (changed && player >= 0) {
      findReach();
    }
  }
  if (frozen != nullptr) {
    std::copy(inSet, inSet + cellCount_, frozen);
  }
  return count;
}

bool Puzzle::HasFrozenBlock(const uint8_t* occupant, int32_t player) const {
  return FrozenBlocks(occupant, player, nullptr) > 0;
}

// A push that vanishes two blocks can leave a set frozen: the last of a colour outside it gone.
// A push that moves a block X onto `to` cannot leave frozen a set without X: what makes a set
// frozen is its own cells, the walls, the count of each colour outside it and where the figure can
// walk around the set, and the figure only stepped onto X's old cell beside its own, which the set
// did not hold. And a set with X is frozen only where X cannot be pushed now: the largest frozen
// set comes from taking every block and leaving out those that break a condition, and X breaks
// one at once where the figure, standing behind it, can push it on.
bool Puzzle::MayFreezeByPush(const uint8_t* occupant, int32_t to, int32_t direction,
                             bool moved) const {
  if (!moved) {
    return true;
  }
  const int32_t onward = Next(to, direction);
  return onward < 0 || (occupant[onward] != 0 && occupant[onward] != occupant[to]);
}

bool Puzzle::CanPairAll(const uint8_t* occupant, int32_t player) const {
  return reach_->CanPairAll(occupant, player);
}

int32_t Puzzle::UnpairedColour(const uint8_t* occupant, int32_t player) const {
  return reach_->UnpairedColour(occupant, player);
}

}  // namespace solver
