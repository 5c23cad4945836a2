// Where a lone block can still go, and which blocks of a colour can therefore still meet.
#include "solver/block_reach.h"

#include <cassert>

namespace solver {

namespace {

bool Meets(const uint64_t* a, const uint64_t* b, int32_t words) {
  for (int32_t w = 0; w < words; ++w) {
    if ((a[w] & b[w]) != 0) {
      return true;
    }
  }
  return false;
}

// True when the blocks in `left` (a bit set over indices into `pairs`) can all be paired.
bool PerfectPairing(const uint32_t* pairs, uint32_t left) {
  if (left == 0) {
    return true;
  }
  // The lowest block left needs some partner, so trying its partners alone misses no pairing. With
  // 0 able to meet 1 or 2, and 1 able to meet 3 but 2 not, taking 0-1 strands 2 and 3; the loop
  // then tries 0-2, which leaves 1-3 and succeeds. An odd set fails in the end, since its last
  // block finds no partner.
  const int32_t first = __builtin_ctz(left);
  const uint32_t rest = left & ~(1u << first);
  for (uint32_t partners = pairs[first] & rest; partners != 0; partners &= partners - 1) {
    const int32_t partner = __builtin_ctz(partners);
    if (PerfectPairing(pairs, rest & ~(1u << partner))) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Works out a lone block's travels once per puzzle, from the walls alone, so the tables hold for
// every position and the queries mostly look them up. It needs the neighbours first, then the
// pieces around each block cell, then the search over both.
BlockReach::BlockReach(const Puzzle& puzzle) : cells_(puzzle.CellCount()) {
  // One bit per cell in Travels; the queries' local arrays of 256 cells rest on the same bound.
  assert(cells_ <= kWords * 64);
  const size_t n = static_cast<size_t>(cells_);
  next_.resize(n * kDirections);
  for (int32_t c = 0; c < cells_; ++c) {
    for (int32_t d = 0; d < kDirections; ++d) {
      next_[static_cast<size_t>(c) * kDirections + static_cast<size_t>(d)] = puzzle.Next(c, d);
    }
  }
  piece_.assign(n * n, -1);
  firstSet_.assign(n + 1, 0);
  std::vector<int32_t> queue(n);
  // Flood fills the board with a wall put at `block`, numbering the pieces from 0 in the order
  // their lowest cell comes up. The block's own cell keeps -1.
  for (int32_t block = 0; block < cells_; ++block) {
    int16_t* piece = &piece_[static_cast<size_t>(block) * n];
    int16_t pieces = 0;
    for (int32_t start = 0; start < cells_; ++start) {
      if (start == block || piece[start] >= 0) {
        continue;
      }
      size_t head = 0;
      size_t tail = 0;
      queue[tail++] = start;
      piece[start] = pieces;
      while (head < tail) {
        const int32_t c = queue[head++];
        for (int32_t d = 0; d < kDirections; ++d) {
          const int32_t next = puzzle.Next(c, d);
          if (next >= 0 && next != block && piece[next] < 0) {
            piece[next] = pieces;
            queue[tail++] = next;
          }
        }
      }
      ++pieces;
    }
    // Running totals give each pair of block cell and piece its own index, a state. In a corridor
    // of cells 0, 1, 2, the middle block leaves two pieces and the end ones leave one each, so
    // firstSet_ becomes 0, 1, 3, 4.
    firstSet_[static_cast<size_t>(block) + 1] = firstSet_[static_cast<size_t>(block)] + pieces;
  }

  // A search over (block cell, the figure's piece) for every start.
  const size_t states = static_cast<size_t>(firstSet_[n]);
  travels_.resize(states);
  std::vector<int32_t> stateQueue(states);
  std::vector<int32_t> cellOfState(states);
  for (int32_t c = 0; c < cells_; ++c) {
    for (int32_t k = firstSet_[static_cast<size_t>(c)]; k < firstSet_[static_cast<size_t>(c) + 1];
         ++k) {
      cellOfState[static_cast<size_t>(k)] = c;
    }
  }
  // Each search marks states with its own start index, so nothing is cleared between searches. A
  // state enters the queue at most once per search, which is why `states` entries are enough.
  std::vector<uint32_t> seenIn(states, UINT32_MAX);
  for (int32_t block = 0; block < cells_; ++block) {
    for (int32_t k = firstSet_[static_cast<size_t>(block)];
         k < firstSet_[static_cast<size_t>(block) + 1]; ++k) {
      Travels& travels = travels_[static_cast<size_t>(k)];
      size_t head = 0;
      size_t tail = 0;
      stateQueue[tail++] = k;
      seenIn[static_cast<size_t>(k)] = static_cast<uint32_t>(k);
      while (head < tail) {
        const int32_t state = stateQueue[head++];
        const int32_t x = cellOfState[static_cast<size_t>(state)];
        const int32_t side = state - firstSet_[static_cast<size_t>(x)];
        // The start cell is included: a block that is never pushed can still be met where it
        // stands.
        travels.cells[x / 64] |= uint64_t{1} << (x % 64);
        const int16_t* piece = &piece_[static_cast<size_t>(x) * n];
        for (int32_t d = 0; d < kDirections; ++d) {
          const int32_t behind = puzzle.Next(x, Opposite(d));
          const int32_t ahead = puzzle.Next(x, d);
          // A push needs floor on both sides of the block and the figure able to walk to the cell
          // behind it.
          if (behind < 0 || ahead < 0 || piece[behind] != side) {
            continue;
          }
          travels.onto[ahead / 64] |= uint64_t{1} << (ahead % 64);
          // After the push the figure stands on x, the cell the block left, so the new piece is
          // the one holding x. In the corridor above, state 1 (block on 1, figure on 0) leads to
          // state 3 (block on 2), giving cells {1, 2} and onto {2}.
          const int32_t next = firstSet_[static_cast<size_t>(ahead)] +
                               piece_[static_cast<size_t>(ahead) * n + static_cast<size_t>(x)];
          if (seenIn[static_cast<size_t>(next)] != static_cast<uint32_t>(k)) {
            seenIn[static_cast<size_t>(next)] = static_cast<uint32_t>(k);
            stateQueue[tail++] = next;
          }
        }
      }
    }
  }
}

const BlockReach::Travels& BlockReach::TravelsOf(int32_t cell, int32_t piece) const {
  return travels_[static_cast<size_t>(firstSet_[static_cast<size_t>(cell)] + piece)];
}

BlockReach::Travels BlockReach::TravelsFrom(int32_t cell, int32_t player) const {
  // The figure must not be on the block's own cell, whose piece is -1 and would index another
  // block cell's travels.
  if (player >= 0) {
    return TravelsOf(cell, piece_[static_cast<size_t>(cell) * static_cast<size_t>(cells_) +
                                  static_cast<size_t>(player)]);
  }
  // With the figure's place unknown, the union over all pieces claims no less than any real place
  // would allow.
  Travels all;
  for (int32_t k = 0;
       k < firstSet_[static_cast<size_t>(cell) + 1] - firstSet_[static_cast<size_t>(cell)]; ++k) {
    const Travels& one = TravelsOf(cell, k);
    for (int32_t w = 0; w < kWords; ++w) {
      all.cells[w] |= one.cells[w];
      all.onto[w] |= one.onto[w];
    }
  }
  return all;
}

bool BlockReach::PinnedBy(const uint8_t* occupant, int32_t y, int32_t x) const {
  // Blocks other than x are ignored, so an answer of true holds wherever they go, while false may
  // be too hopeful.
  for (int32_t e = 0; e < kDirections; ++e) {
    const int32_t ahead = Step(y, e);
    const int32_t behind = Step(y, Opposite(e));
    // Pushed along e: the figure behind, room ahead (x's cell only for a partner of y's colour).
    if (behind >= 0 && behind != x && ahead >= 0 && (ahead != x || occupant[x] == occupant[y])) {
      return false;
    }
    // Hit by a partner pushed from the cell ahead, the figure one further on.
    if (ahead >= 0 && ahead != x && Step(ahead, e) >= 0 && Step(ahead, e) != x) {
      return false;
    }
  }
  return true;
}

BlockReach::Travels BlockReach::TravelsHere(const uint8_t* occupant, int32_t cell,
                                            int32_t player) const {
  // Starts from a block that never moves; one possible first push is enough to give this up for
  // the full travels.
  Travels stays;
  stays.cells[cell / 64] |= uint64_t{1} << (cell % 64);
  const int16_t* piece = &piece_[static_cast<size_t>(cell) * static_cast<size_t>(cells_)];
  for (int32_t d = 0; d < kDirections; ++d) {
    const int32_t ahead = Step(cell, d);
    // A neighbour pinned by this block cannot leave before it does, so the figure can never stand
    // on that neighbour's cell to push.
    const int32_t behind = Step(cell, Opposite(d));
    if (ahead < 0 || behind < 0 || (player >= 0 && piece[behind] != piece[player]) ||
        (occupant[behind] != 0 && PinnedBy(occupant, behind, cell))) {
      continue;
    }
    // An unpinned neighbour may move away or vanish later, so it does not count as an obstacle.
    if (occupant[ahead] == 0 || !PinnedBy(occupant, ahead, cell)) {
      return TravelsFrom(cell, player);
    }
    // A pinned partner ahead still allows one push, in which both vanish. The cell goes into onto
    // but not into cells, as the block never comes to stand there.
    if (occupant[ahead] == occupant[cell]) {
      stays.onto[ahead / 64] |= uint64_t{1} << (ahead % 64);
    }
  }
  return stays;
}

int32_t BlockReach::PairMask(const uint8_t* occupant, int32_t player, int32_t code,
                             uint32_t* pairs) const {
  int32_t cells[256];
  int32_t count = 0;
  for (int32_t c = 0; c < cells_; ++c) {
    if (occupant[c] == code) {
      cells[count++] = c;
    }
  }
  return PairMaskOf(occupant, player, cells, count, pairs);
}

int32_t BlockReach::PairMaskOf(const uint8_t* occupant, int32_t player, const int32_t* cells,
                               int32_t count, uint32_t* pairs) const {
  Travels travels[kMaxBlocksOfColour];
  // Blocks past the cap get no word in pairs, though the returned count includes them.
  const int32_t kept = count < kMaxBlocksOfColour ? count : kMaxBlocksOfColour;
  for (int32_t i = 0; i < kept; ++i) {
    travels[i] = TravelsHere(occupant, cells[i], player);
  }
  for (int32_t i = 0; i < kept; ++i) {
    pairs[i] = 0;
    for (int32_t j = 0; j < kept; ++j) {
      // Either block may be the one pushed, so both ways are tested and the mask comes out
      // symmetric. A block with onto {2} meets one that is stuck on cell 2, even if the stuck one
      // has an empty onto.
      if (j != i &&
          (count > kMaxBlocksOfColour || Meets(travels[i].onto, travels[j].cells, kWords) ||
           Meets(travels[j].onto, travels[i].cells, kWords))) {
        pairs[i] |= 1u << j;
      }
    }
  }
  return count;
}

int32_t BlockReach::UnpairedColour(const uint8_t* occupant, int32_t player) const {
  int32_t blocks[256];
  int32_t count = 0;
  for (int32_t c = 0; c < cells_; ++c) {
    if (occupant[c] != 0) {
      blocks[count++] = c;
    }
  }
  return UnpairedColourOf(occupant, player, blocks, count);
}

int32_t BlockReach::UnpairedColourOf(const uint8_t* occupant, int32_t player, const int32_t* blocks,
                                     int32_t blockCount) const {
  // Sorting by colour in one pass keeps cell order within each colour. Codes index the rows
  // directly, so none may exceed Black.
  int32_t cells[Black + 1][256];
  int32_t counts[Black + 1] = {};
  for (int32_t k = 0; k < blockCount; ++k) {
    const uint8_t code = occupant[blocks[k]];
    cells[code][counts[code]++] = blocks[k];
  }
  for (int32_t code = Red; code <= Black; ++code) {
    const int32_t count = counts[code];
    // Blocks vanish two at a time, so an odd count settles it without looking at travels.
    if (count % 2 != 0) {
      return code;
    }
    // Above the cap PairMaskOf makes no claim, so the colour cannot prove the position dead.
    if (count == 0 || count > kMaxBlocksOfColour) {
      continue;
    }
    uint32_t pairs[kMaxBlocksOfColour];
    PairMaskOf(occupant, player, cells[code], count, pairs);
    // Sets one bit per block, so 4 blocks give binary 1111; the shift needs count below 32.
    // Pairwise meetings are not enough: three blocks that can each meet only the same fourth one
    // still fail here.
    if (!PerfectPairing(pairs, (1u << count) - 1)) {
      return code;
    }
  }
  // No colour was proven unpairable, which does not mean that the position can be cleared.
  return 0;
}

}  // namespace solver
