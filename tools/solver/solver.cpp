#include "solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "block_reach.h"
#include "board/push_rule.h"
#include "board_text.h"
#include "colour_subsets.h"
#include "locked_region.h"
#include "novelty.h"
#include "polish.h"
#include "replay.h"
#include "search_store.h"

namespace solver {

namespace {

constexpr uint16_t kFar = 0xFFFF;
constexpr int32_t kDirections = 4;
constexpr int32_t Opposite(int32_t d) { return 3 - d; }

int32_t ColourIndex(int32_t code) { return code - Red; }

}  // namespace

void WalkSteps(const Puzzle& puzzle, const uint8_t* occupant, int32_t from, int16_t* walk) {
  std::fill(walk, walk + puzzle.CellCount(), static_cast<int16_t>(-1));
  int32_t queue[256];
  int32_t head = 0;
  int32_t tail = 0;
  walk[from] = 0;
  queue[tail++] = from;
  while (head < tail) {
    const int32_t c = queue[head++];
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t n = puzzle.Next(c, d);
      if (n >= 0 && walk[n] < 0 && occupant[n] == 0) {
        walk[n] = static_cast<int16_t>(walk[c] + 1);
        queue[tail++] = n;
      }
    }
  }
}

int32_t RegionCell(const Puzzle& puzzle, const uint8_t* occupant, int32_t from) {
  int16_t walk[256];
  WalkSteps(puzzle, occupant, from, walk);
  int32_t lowest = 0;
  while (walk[lowest] < 0) {
    ++lowest;
  }
  return lowest;
}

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

// ---------------------------------------------------------------------------------------------
// Puzzle: the static tables.

Puzzle::Puzzle(const Board& board) {
  for (auto& column : compact_) {
    for (int32_t& cell : column) {
      cell = -1;
    }
  }
  for (int32_t x = kFirstPlayCol; x <= kLastPlayCol; ++x) {
    for (int32_t y = kFirstPlayRow; y <= kLastPlayRow; ++y) {
      if (board.cell[x][y] != Wall) {
        compact_[x][y] = cellCount_++;
        cols_.push_back(x);
        rows_.push_back(y);
      }
    }
  }
  if (cellCount_ > 255) {
    throw std::logic_error("too many open cells");
  }
  const int32_t n = cellCount_;
  next_.assign(static_cast<size_t>(n) * kDirections, -1);
  for (int32_t c = 0; c < n; ++c) {
    for (int32_t d = 0; d < kDirections; ++d) {
      const CellStep step = StepFor(d + 1);
      next_[c * 4 + d] = compact_[cols_[c] + step.dx][rows_[c] + step.dy];
    }
  }
  const size_t square = static_cast<size_t>(n) * static_cast<size_t>(n);
  pushDistance_.assign(square, kFar);
  walkDistance_.assign(square, kFar);
  std::vector<int32_t> queue(static_cast<size_t>(n));
  for (int32_t source = 0; source < n; ++source) {
    uint16_t* push = &pushDistance_[static_cast<size_t>(source) * n];
    uint16_t* walk = &walkDistance_[static_cast<size_t>(source) * n];
    // A block moves one cell when the cell behind it takes the figure and the cell ahead is open.
    size_t head = 0;
    size_t tail = 0;
    push[source] = 0;
    queue[tail++] = source;
    while (head < tail) {
      const int32_t c = queue[head++];
      for (int32_t d = 0; d < kDirections; ++d) {
        const int32_t ahead = Next(c, d);
        if (ahead < 0 || Next(c, Opposite(d)) < 0 || push[ahead] != kFar) {
          continue;
        }
        push[ahead] = static_cast<uint16_t>(push[c] + 1);
        queue[tail++] = ahead;
      }
    }
    const uint8_t noBlocks[256] = {};
    int16_t steps[256];
    WalkSteps(*this, noBlocks, source, steps);
    for (int32_t c = 0; c < n; ++c) {
      walk[c] = steps[c] < 0 ? kFar : static_cast<uint16_t>(steps[c]);
    }
  }
  // Two blocks vanish when one stands at m with the figure behind it and the other at m + d: the
  // first is pushed to m, the second to m + d, then one more push.
  pairCost_.assign(square, kFar);
  std::vector<int32_t> toMeet(static_cast<size_t>(n));
  for (int32_t m = 0; m < n; ++m) {
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t partner = Next(m, d);
      if (partner < 0 || Next(m, Opposite(d)) < 0) {
        continue;
      }
      for (int32_t b = 0; b < n; ++b) {
        toMeet[b] = pushDistance_[static_cast<size_t>(b) * n + partner];
      }
      for (int32_t a = 0; a < n; ++a) {
        const int32_t da = pushDistance_[static_cast<size_t>(a) * n + m];
        if (da == kFar) {
          continue;
        }
        uint16_t* row = &pairCost_[static_cast<size_t>(a) * n];
        for (int32_t b = 0; b < n; ++b) {
          if (toMeet[b] == kFar || b == a) {
            continue;
          }
          const int32_t cost = da + toMeet[b] + 1;
          if (cost < row[b]) {
            row[b] = static_cast<uint16_t>(cost);
            pairCost_[static_cast<size_t>(b) * n + a] = static_cast<uint16_t>(cost);
          }
        }
      }
    }
  }
  reach_ = std::make_shared<const BlockReach>(*this);
}

bool Puzzle::CanPairAll(const uint8_t* occupant, int32_t player) const {
  return reach_->CanPairAll(occupant, player);
}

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

int32_t Puzzle::PushDistance(int32_t from, int32_t to) const {
  const uint16_t d = pushDistance_[static_cast<size_t>(from) * cellCount_ + to];
  return d == kFar ? kInfinite : d;
}

int32_t Puzzle::PairCost(int32_t a, int32_t b) const {
  const uint16_t d = pairCost_[static_cast<size_t>(a) * cellCount_ + b];
  return d == kFar ? kInfinite : d;
}

void Puzzle::ForbidPair(int32_t a, int32_t b) {
  pairCost_[static_cast<size_t>(a) * cellCount_ + b] = kFar;
  pairCost_[static_cast<size_t>(b) * cellCount_ + a] = kFar;
}

int32_t Puzzle::WalkDistance(int32_t from, int32_t to) const {
  const uint16_t d = walkDistance_[static_cast<size_t>(from) * cellCount_ + to];
  return d == kFar ? kInfinite : d;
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
bool Puzzle::HasFrozenBlock(const uint8_t* occupant, int32_t player) const {
  uint8_t inSet[256] = {};
  int16_t reach[256];  // steps from the figure, -1 where it cannot walk
  int32_t members[256];
  int32_t outside[kColourCount + Red] = {};
  int32_t count = 0;
  for (int32_t c = 0; c < cellCount_; ++c) {
    inSet[c] = occupant[c] != 0 ? 1 : 0;
    if (inSet[c] != 0) {
      members[count++] = c;
    }
  }
  auto findReach = [&]() {
    if (player < 0) {
      std::fill(reach, reach + cellCount_, static_cast<int16_t>(0));
    } else {
      WalkSteps(*this, inSet, player, reach);
    }
  };
  findReach();
  auto wallOrIn = [&](int32_t c) { return c < 0 || inSet[c] != 0 || reach[c] < 0; };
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
        ++outside[occupant[x]];
        members[k] = members[--count];
        changed = true;
      }
    }
    if (changed && player >= 0) {
      findReach();
    }
  }
  return count > 0;
}

namespace {

// Blocks of each colour on a board, in compact cells, and the occupant table.
struct Layout {
  uint8_t occupant[256] = {};
  uint8_t cells[kColourCount][64] = {};
  int32_t counts[kColourCount] = {};
};

Layout LayoutOfBoard(const Puzzle& puzzle, const Board& board) {
  Layout layout;
  for (int32_t c = 0; c < puzzle.CellCount(); ++c) {
    const int32_t code = board.cell[puzzle.ColOf(c)][puzzle.RowOf(c)];
    if (IsBlock(code)) {
      const int32_t colour = ColourIndex(code);
      if (layout.counts[colour] >= 64) {
        throw std::logic_error("too many blocks of one colour");
      }
      layout.occupant[c] = static_cast<uint8_t>(code);
      layout.cells[colour][layout.counts[colour]++] = static_cast<uint8_t>(c);
    }
  }
  return layout;
}

}  // namespace

bool Puzzle::IsDead(const Board& board) const {
  const Layout layout = LayoutOfBoard(*this, board);
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    if (ColourBound(layout.cells[colour], layout.counts[colour]) >= kInfinite) {
      return true;
    }
  }
  return NeverClears(layout.occupant, -1);
}

namespace {

// A colour's cells (ascending) after its block at `from` is pushed onto `to`: the block moves
// there, or when `to` held its partner both are gone. Writes the new cells, still ascending, to
// `out` and returns their count.
int32_t CellsAfterPush(const uint8_t* cells, int32_t count, int32_t from, int32_t to, bool moves,
                       uint8_t* out) {
  int32_t written = 0;
  for (int32_t j = 0; j < count; ++j) {
    if (cells[j] != from && cells[j] != to) {
      out[written++] = cells[j];
    }
  }
  if (moves) {
    int32_t at = written++;
    while (at > 0 && out[at - 1] > to) {
      out[at] = out[at - 1];
      --at;
    }
    out[at] = static_cast<uint8_t>(to);
  }
  return written;
}

// The bound from the push tables and the figure's cell: every push is a move, and no block of a
// colour moves before the figure first stands next to one of them.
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

}  // namespace

int32_t Puzzle::LowerBound(const Board& board, int32_t col, int32_t row) const {
  const Layout layout = LayoutOfBoard(*this, board);
  int32_t bounds[kColourCount];
  const uint8_t* cells[kColourCount];
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    bounds[colour] =
        ReachBound(layout.occupant, CellAt(col, row), layout.cells[colour], layout.counts[colour]);
    cells[colour] = layout.cells[colour];
  }
  if (NeverClears(layout.occupant, CellAt(col, row))) {
    return kInfinite;
  }
  return BoundFrom(*this, CellAt(col, row), bounds, cells, layout.counts);
}

int64_t PeakMemoryKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::strtoll(line.c_str() + 6, nullptr, 10);
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The search over pushes.

namespace {

using Clock = std::chrono::steady_clock;

// A position is stored as a key of whole 64-bit words: byte 0 the figure's cell (in a search by
// pushes, the lowest cell of the region the figure can walk to), bytes 1..7 the block count of
// each colour, then the cells of the blocks, colour by colour and ascending, then zeros.
constexpr int32_t kKeyHeader = 1 + kColourCount;

struct SearchParams {
  bool exactPlayer = true;  // the key holds the figure's cell and costs count moves
  int32_t weightCost = 1;   // priority = weightCost * cost + weightBound * bound
  int32_t weightBound = 1;
  int32_t upperBound = kInfinite;  // only solutions cheaper than this are wanted
  bool stopAtFirst = false;
  Clock::time_point started;
  Clock::time_point deadline;
  uint64_t nodeLimit = UINT64_MAX;  // positions to expand at most
  int64_t memoryBytes = 0;
  bool progress = false;
  std::string label;
};

struct SearchResult {
  bool solved = false;
  std::vector<Push> pushes;
  int32_t cost = kInfinite;
  bool exhausted = false;  // everything cheaper than the upper bound was searched
  int32_t lowerBound = 0;  // (exact A* only) no solution is cheaper than this
  uint64_t expanded = 0;
};

class Search {
 public:
  Search(const Puzzle& puzzle, const SearchParams& params)
      : puzzle_(puzzle), params_(params), table_(store_) {}

  SearchResult Run(const Board& board, int32_t playerCol, int32_t playerRow);

 private:
  struct Decoded {
    uint8_t occupant[256];
    const uint8_t* cells[kColourCount];
    int32_t counts[kColourCount];
    int32_t bounds[kColourCount];
  };

  void Decode(const uint8_t* key, Decoded* out) const;
  void Expand(uint32_t node, int32_t cost);
  void Offer(const uint64_t* key, int32_t cost, int32_t bound, uint32_t parent, uint16_t push);
  void Report(bool final) const;

  const Puzzle& puzzle_;
  SearchParams params_;
  int32_t words_ = 0;
  int32_t keyBytes_ = 0;
  NodeStore store_;
  Transpositions table_;
  BucketQueue open_;
  SearchResult result_;
  uint32_t goal_ = UINT32_MAX;
  int32_t upperBound_ = kInfinite;
  int32_t lastPriority_ = 0;
  mutable Clock::time_point lastReport_;
};

void Search::Decode(const uint8_t* key, Decoded* out) const {
  std::memset(out->occupant, 0, sizeof(out->occupant));
  const uint8_t* cells = key + kKeyHeader;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    out->counts[colour] = key[1 + colour];
    out->cells[colour] = cells;
    for (int32_t k = 0; k < out->counts[colour]; ++k) {
      out->occupant[cells[k]] = static_cast<uint8_t>(Red + colour);
    }
    cells += out->counts[colour];
  }
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    out->bounds[colour] =
        puzzle_.ReachBound(out->occupant, key[0], out->cells[colour], out->counts[colour]);
  }
}

void Search::Offer(const uint64_t* key, int32_t cost, int32_t bound, uint32_t parent,
                   uint16_t push) {
  if (cost + bound >= upperBound_ || cost > 0xFFFF) {
    return;
  }
  const uint64_t hash = HashKey(key, words_);
  size_t slot = 0;
  uint32_t node = table_.Find(key, hash, &slot);
  if (node == UINT32_MAX) {
    node = store_.Add(key, NodeInfo{parent, static_cast<uint16_t>(cost), push});
    table_.Insert(slot, node);
  } else {
    NodeInfo& info = store_.Info(node);
    if (info.cost <= cost) {
      return;
    }
    info = NodeInfo{parent, static_cast<uint16_t>(cost), push};
  }
  if (bound == 0) {
    // No block is left: a solution, cheaper than any before it.
    goal_ = node;
    upperBound_ = cost;
    result_.solved = true;
    result_.cost = cost;
    return;
  }
  open_.Push(params_.weightCost * cost + params_.weightBound * bound, node, cost);
}

void Search::Expand(uint32_t node, int32_t cost) {
  uint64_t keyWords[64];
  std::memcpy(keyWords, store_.KeyOf(node), static_cast<size_t>(keyBytes_));
  const uint8_t* key = reinterpret_cast<const uint8_t*>(keyWords);
  Decoded here;
  Decode(key, &here);
  const int32_t player = key[0];

  int16_t walk[256];
  WalkSteps(puzzle_, here.occupant, player, walk);

  uint64_t childWords[64];
  uint8_t* child = reinterpret_cast<uint8_t*>(childWords);
  uint8_t group[64];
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
        const uint8_t code = here.occupant[block];
        const uint8_t beyond = here.occupant[ahead];
        if (beyond != 0 && beyond != code) {
          continue;
        }
        const int32_t groupCount = CellsAfterPush(cells, count, block, ahead, beyond == 0, group);
        if (puzzle_.ColourBound(group, groupCount) >= kInfinite) {
          continue;
        }
        here.occupant[block] = 0;
        here.occupant[ahead] = beyond == 0 ? code : 0;
        const int32_t groupBound = puzzle_.ReachBound(here.occupant, block, group, groupCount);
        // The whole pairing test costs more here than the positions it saves: the proof wants
        // speed.
        const bool frozen = groupBound >= kInfinite ||
                            (beyond == 0 && puzzle_.HasFrozenBlock(here.occupant, block));
        if (!frozen) {
          std::memset(childWords, 0, static_cast<size_t>(keyBytes_));
          child[0] = static_cast<uint8_t>(
              params_.exactPlayer ? block : RegionCell(puzzle_, here.occupant, block));
          uint8_t* out = child + kKeyHeader;
          const uint8_t* childCells[kColourCount];
          int32_t childCounts[kColourCount];
          int32_t childBounds[kColourCount];
          for (int32_t c = 0; c < kColourCount; ++c) {
            const bool moved = c == colour;
            childCounts[c] = moved ? groupCount : here.counts[c];
            childBounds[c] = moved ? groupBound : here.bounds[c];
            child[1 + c] = static_cast<uint8_t>(childCounts[c]);
            std::memcpy(out, moved ? group : here.cells[c], static_cast<size_t>(childCounts[c]));
            childCells[c] = out;
            out += childCounts[c];
          }
          int32_t bound = 0;
          if (params_.exactPlayer) {
            bound = BoundFrom(puzzle_, block, childBounds, childCells, childCounts);
          } else {
            for (int32_t c = 0; c < kColourCount; ++c) {
              bound += childBounds[c];
            }
          }
          const int32_t step = params_.exactPlayer ? walk[behind] + 1 : 1;
          if (bound < kInfinite) {
            Offer(childWords, cost + step, bound, node, static_cast<uint16_t>(block * 4 + d));
          }
        }
        here.occupant[block] = code;
        here.occupant[ahead] = beyond;
      }
    }
  }
}

void Search::Report(bool final) const {
  if (!params_.progress) {
    return;
  }
  const auto now = Clock::now();
  if (!final && now - lastReport_ < std::chrono::seconds(3)) {
    return;
  }
  lastReport_ = now;
  const double seconds = std::chrono::duration<double>(now - params_.started).count();
  std::fprintf(stderr,
               "  %s %s: %llu expanded, %zu open, %u stored, priority %d, best %s, %.1f s, "
               "%lld MB\n",
               params_.label.c_str(), params_.exactPlayer ? "moves" : "pushes",
               static_cast<unsigned long long>(result_.expanded), open_.Count(), store_.Size(),
               lastPriority_, upperBound_ < kInfinite ? std::to_string(upperBound_).c_str() : "-",
               seconds, static_cast<long long>(PeakMemoryKb() / 1024));
}

SearchResult Search::Run(const Board& board, int32_t playerCol, int32_t playerRow) {
  upperBound_ = params_.upperBound;
  lastReport_ = Clock::now();
  const Layout layout = LayoutOfBoard(puzzle_, board);
  int32_t blocks = 0;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    blocks += layout.counts[colour];
  }
  keyBytes_ = (kKeyHeader + blocks + 7) / 8 * 8;
  words_ = keyBytes_ / 8;
  if (words_ > 64) {
    throw std::logic_error("too many blocks");
  }
  store_.SetWords(words_);
  table_.SetWords(words_);

  uint64_t rootWords[64] = {};
  uint8_t* root = reinterpret_cast<uint8_t*>(rootWords);
  const int32_t start = puzzle_.CellAt(playerCol, playerRow);
  if (start < 0) {
    throw std::invalid_argument("the figure stands in a wall");
  }
  root[0] = static_cast<uint8_t>(params_.exactPlayer ? start
                                                     : RegionCell(puzzle_, layout.occupant, start));
  uint8_t* out = root + kKeyHeader;
  int32_t bound = 0;
  int32_t bounds[kColourCount];
  const uint8_t* cells[kColourCount];
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    root[1 + colour] = static_cast<uint8_t>(layout.counts[colour]);
    std::memcpy(out, layout.cells[colour], static_cast<size_t>(layout.counts[colour]));
    cells[colour] = out;
    out += layout.counts[colour];
    bounds[colour] =
        puzzle_.ReachBound(layout.occupant, start, layout.cells[colour], layout.counts[colour]);
    bound += bounds[colour] >= kInfinite ? kInfinite : bounds[colour];
    bound = std::min(bound, kInfinite);
  }
  if (params_.exactPlayer && bound < kInfinite) {
    bound = BoundFrom(puzzle_, start, bounds, cells, layout.counts);
  }
  if (bound >= kInfinite || puzzle_.NeverClears(layout.occupant, start)) {
    result_.exhausted = true;
    result_.lowerBound = kInfinite;
    return result_;
  }
  if (blocks == 0) {
    result_.solved = true;
    result_.cost = 0;
    result_.exhausted = true;
    return result_;
  }
  Offer(rootWords, 0, bound, UINT32_MAX, 0);

  int32_t priority = 0;
  uint32_t node = 0;
  int32_t cost = 0;
  bool outOfBudget = false;
  bool stoppedAtSolution = false;
  while (open_.Pop(&priority, &node, &cost)) {
    lastPriority_ = priority;
    if (store_.Info(node).cost != cost) {
      continue;  // reached more cheaply since
    }
    if (params_.weightCost == 1 && params_.weightBound == 1 && priority >= upperBound_) {
      break;  // A*: nothing cheaper than the best solution is left
    }
    if (result_.solved && params_.stopAtFirst) {
      stoppedAtSolution = true;
      break;
    }
    if (result_.expanded >= params_.nodeLimit) {
      outOfBudget = true;
      break;
    }
    if ((result_.expanded & 0x3FFF) == 0) {
      const int64_t bytes = store_.Bytes() + table_.Bytes() + open_.Bytes();
      if (Clock::now() > params_.deadline || bytes > params_.memoryBytes) {
        outOfBudget = true;
        break;
      }
      Report(false);
    }
    ++result_.expanded;
    Expand(node, cost);
  }
  result_.exhausted = !outOfBudget && !stoppedAtSolution;
  if (params_.weightCost == 1 && params_.weightBound == 1) {
    result_.lowerBound = result_.exhausted ? upperBound_ : std::min(priority, upperBound_);
  }
  Report(true);
  if (result_.solved) {
    for (uint32_t at = goal_; store_.Info(at).parent != UINT32_MAX; at = store_.Info(at).parent) {
      const uint16_t push = store_.Info(at).push;
      const int32_t cell = push / 4;
      result_.pushes.push_back(Push{puzzle_.ColOf(cell), puzzle_.RowOf(cell), push % 4 + 1});
    }
    std::reverse(result_.pushes.begin(), result_.pushes.end());
  }
  return result_;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The search by pairs: each step picks two blocks of one colour and brings them together with the
// fewest moves while every other block stays put. Far fewer positions than a search by pushes, but
// it never moves a block aside without vanishing it, so it can miss solutions.

namespace {

struct PairRoute {
  int32_t cost = kInfinite;
  int32_t endPlayer = -1;
  std::vector<uint16_t> pushes;  // cell * 4 + direction
};

// Open addressing from a 24-bit route state to its index.
class RouteTable {
 public:
  void Clear() {
    if (slots_.empty()) {
      slots_.assign(1u << 12, 0);
    }
    std::fill(slots_.begin(), slots_.end(), 0u);
    count_ = 0;
  }
  uint32_t* Slot(uint32_t state, const std::vector<uint32_t>& states) {
    size_t mask = slots_.size() - 1;
    size_t at = (state * 0x9E3779B1u) & mask;
    while (slots_[at] != 0 && states[slots_[at] - 1] != state) {
      at = (at + 1) & mask;
    }
    return &slots_[at];
  }
  void Added(const std::vector<uint32_t>& states) {
    if (++count_ * 2 <= slots_.size()) {
      return;
    }
    slots_.assign(slots_.size() * 2, 0);
    for (uint32_t i = 0; i < states.size(); ++i) {
      *Slot(states[i], states) = i + 1;
    }
  }

 private:
  std::vector<uint32_t> slots_;
  size_t count_ = 0;
};

class PairRouter {
 public:
  explicit PairRouter(const Puzzle& puzzle) : puzzle_(puzzle) {}

  // Cheapest moves from the figure at player to vanish the blocks at a and b, the others still.
  bool Route(uint8_t* occupant, int32_t player, int32_t a, int32_t b, PairRoute* out) {
    const uint8_t code = occupant[a];
    occupant[a] = 0;
    occupant[b] = 0;
    states_.clear();
    costs_.clear();
    parents_.clear();
    pushes_.clear();
    table_.Clear();
    for (auto& bucket : buckets_) {
      bucket.clear();
    }
    int32_t best = kInfinite;
    uint32_t bestFrom = 0;
    uint16_t bestPush = 0;
    Add(Pack(a, b, player), 0, UINT32_MAX, 0, puzzle_.PairCost(a, b));
    for (size_t priority = 0; priority < buckets_.size(); ++priority) {
      if (static_cast<int32_t>(priority) >= best || states_.size() > kStateLimit) {
        break;
      }
      while (!buckets_[priority].empty()) {
        const uint32_t index = buckets_[priority].back();
        buckets_[priority].pop_back();
        const uint32_t state = states_[index];
        const int32_t x = static_cast<int32_t>(state & 0xFF);
        const int32_t y = static_cast<int32_t>((state >> 8) & 0xFF);
        const int32_t p = static_cast<int32_t>(state >> 16);
        const int32_t cost = costs_[index];
        if (cost + puzzle_.PairCost(x, y) != static_cast<int32_t>(priority)) {
          continue;
        }
        occupant[x] = code;
        occupant[y] = code;
        Walk(occupant, p);
        for (int32_t which = 0; which < 2; ++which) {
          const int32_t block = which == 0 ? x : y;
          const int32_t other = which == 0 ? y : x;
          for (int32_t d = 0; d < kDirections; ++d) {
            const int32_t ahead = puzzle_.Next(block, d);
            const int32_t behind = puzzle_.Next(block, Opposite(d));
            if (ahead < 0 || behind < 0 || walk_[behind] < 0) {
              continue;
            }
            const int32_t next = cost + walk_[behind] + 1;
            const uint16_t push = static_cast<uint16_t>(block * 4 + d);
            if (ahead == other) {
              if (next < best) {
                best = next;
                bestFrom = index;
                bestPush = push;
              }
            } else if (occupant[ahead] == 0) {
              const int32_t bound = puzzle_.PairCost(ahead, other);
              if (bound < kInfinite && next + bound < best) {
                Add(Pack(ahead, other, block), next, index, push, bound);
              }
            }
          }
        }
        occupant[x] = 0;
        occupant[y] = 0;
      }
    }
    occupant[a] = code;
    occupant[b] = code;
    if (best >= kInfinite) {
      return false;
    }
    out->cost = best;
    out->endPlayer = bestPush / 4;
    out->pushes.clear();
    out->pushes.push_back(bestPush);
    for (uint32_t at = bestFrom; parents_[at] != UINT32_MAX; at = parents_[at]) {
      out->pushes.push_back(pushes_[at]);
    }
    std::reverse(out->pushes.begin(), out->pushes.end());
    return true;
  }

 private:
  static constexpr size_t kStateLimit = 400000;

  static uint32_t Pack(int32_t x, int32_t y, int32_t p) {
    const int32_t low = std::min(x, y);
    const int32_t high = std::max(x, y);
    return static_cast<uint32_t>(low | (high << 8) | (p << 16));
  }

  void Add(uint32_t state, int32_t cost, uint32_t parent, uint16_t push, int32_t bound) {
    uint32_t* slot = table_.Slot(state, states_);
    if (*slot != 0) {
      const uint32_t index = *slot - 1;
      if (costs_[index] <= cost) {
        return;
      }
      costs_[index] = cost;
      parents_[index] = parent;
      pushes_[index] = push;
      Queue(index, cost + bound);
      return;
    }
    states_.push_back(state);
    costs_.push_back(cost);
    parents_.push_back(parent);
    pushes_.push_back(push);
    *slot = static_cast<uint32_t>(states_.size());
    table_.Added(states_);
    Queue(static_cast<uint32_t>(states_.size() - 1), cost + bound);
  }

  void Queue(uint32_t index, int32_t priority) {
    const size_t p = static_cast<size_t>(priority);
    if (p >= buckets_.size()) {
      buckets_.resize(p + 1);
    }
    buckets_[p].push_back(index);
  }

  void Walk(const uint8_t* occupant, int32_t from) { WalkSteps(puzzle_, occupant, from, walk_); }

  const Puzzle& puzzle_;
  std::vector<uint32_t> states_;
  std::vector<int32_t> costs_;
  std::vector<uint32_t> parents_;
  std::vector<uint16_t> pushes_;
  std::vector<std::vector<uint32_t>> buckets_;
  RouteTable table_;
  int16_t walk_[256];
};

// The priority weight of one block left in the search by pairs and pushes, and the shuffling
// of its restarts.
constexpr int32_t kBlockWeight = 100;
constexpr int32_t kRestartNoise = 300;
constexpr int32_t kPortfolioTightWeight = 40;
// A few colours alone are given up on past this many positions.
constexpr int32_t kSubsetPositions = 4000;

// The facts the novelty order looks at (novelty.h): a block of a colour on a cell, or the figure
// on a cell (its region's cell when keys name regions).
constexpr int32_t kNoveltyFacts = (kColourCount + 1) * 256;

int32_t NoveltyOf(NoveltyTable& seen, const uint8_t* key, int32_t blocksLeft) {
  uint16_t facts[256];
  int32_t count = 0;
  facts[count++] = static_cast<uint16_t>(kColourCount * 256 + key[0]);
  const uint8_t* at = key + kKeyHeader;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    for (int32_t k = 0; k < key[1 + colour]; ++k) {
      facts[count++] = static_cast<uint16_t>(colour * 256 + *at++);
    }
  }
  return seen.See(blocksLeft, facts, count);
}

// Between two novelty classes: more than any priority within one.
constexpr int32_t kNoveltyWeight = 20000;

struct PairSearchParams {
  int32_t weightBound = 5;
  int32_t weightBlocks = 0;  // added per block left: fewer blocks before anything else
  int32_t tightWeight = 0;   // added per block left and per direction it can never move
  uint32_t seed = 0;
  int32_t noise = 0;               // a random 0..noise-1 added to each priority
  int32_t upperBound = kInfinite;  // only positions that may lead below this are kept
  bool pushAside = false;          // also single pushes that move a block out of the way
  // Keys name the figure's region instead of its cell: fewer positions, costs no longer exact.
  bool regionKeys = false;
  Clock::time_point started;
  Clock::time_point deadline;
  uint64_t nodeLimit = UINT64_MAX;  // positions to expand at most
  int64_t memoryBytes = 0;
  bool progress = false;
  bool showDeepest = false;  // each new fewest-blocks position to stderr
  int32_t lockedBelow = 0;   // at this many blocks or fewer, look for locked regions
  int32_t subsetBlocks = 0;  // look at colours alone up to this many blocks (colour_subsets.h)
  bool novelty = false;      // positions that put blocks where none stood before go first
  std::string label;
  const std::atomic<bool>* stop = nullptr;  // set by another search: give up as if out of time
};

struct PairSearchResult {
  bool solved = false;
  bool exhausted = false;
  int32_t cost = kInfinite;
  std::vector<Push> pushes;
  uint64_t expanded = 0;
  uint64_t locked = 0;      // positions found dead by a locked region
  uint64_t subsetDead = 0;  // positions found dead by a few colours alone
};

// A position of the search as text, the figure as @.
std::string DrawPosition(const Puzzle& puzzle, const uint8_t* occupant, int32_t player) {
  std::string text;
  for (int32_t y = kFirstPlayRow; y <= kLastPlayRow; ++y) {
    for (int32_t x = kFirstPlayCol; x <= kLastPlayCol; ++x) {
      const int32_t c = puzzle.CellAt(x, y);
      text += c < 0 ? SymbolOf(Wall) : c == player ? '@' : SymbolOf(occupant[c]);
    }
    text += '\n';
  }
  return text;
}

PairSearchResult SearchByPairs(const Puzzle& puzzle, const Board& board, int32_t playerCol,
                               int32_t playerRow, const PairSearchParams& params) {
  PairSearchResult result;
  const Layout layout = LayoutOfBoard(puzzle, board);
  int32_t blocks = 0;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    blocks += layout.counts[colour];
  }
  const int32_t keyBytes = (kKeyHeader + blocks + 7) / 8 * 8;
  const int32_t words = keyBytes / 8;
  NodeStore store;
  store.SetWords(words);
  Transpositions table(store);
  table.SetWords(words);
  BucketQueue open;
  std::vector<uint64_t> routeStart;
  std::vector<uint16_t> routes;
  PairRouter router(puzzle);
  ColourSubsets subsets(puzzle, params.subsetBlocks, kSubsetPositions);

  // Per cell, the directions a lone block there can never be pushed in (walls only).
  std::vector<int32_t> tightness(static_cast<size_t>(puzzle.CellCount()), 0);
  for (int32_t c = 0; c < puzzle.CellCount(); ++c) {
    for (int32_t d = 0; d < kDirections; ++d) {
      if (puzzle.Next(c, d) < 0 || puzzle.Next(c, Opposite(d)) < 0) {
        ++tightness[static_cast<size_t>(c)];
      }
    }
  }
  uint64_t rng = 0x9E3779B97F4A7C15ull * (params.seed + 1);
  NoveltyTable seen(kNoveltyFacts);
  auto offer = [&](const uint64_t* key, int32_t cost, int32_t bound, uint32_t parent,
                   const std::vector<uint16_t>& route) -> uint32_t {
    const uint64_t hash = HashKey(key, words);
    size_t slot = 0;
    uint32_t node = table.Find(key, hash, &slot);
    if (node != UINT32_MAX || cost > 0xFFFF || cost + bound >= params.upperBound) {
      return UINT32_MAX;  // the first route to a position is kept: this search wants any solution
    }
    node = store.Add(key, NodeInfo{parent, static_cast<uint16_t>(cost), 0});
    table.Insert(slot, node);
    routeStart.push_back(routes.size());
    routes.insert(routes.end(), route.begin(), route.end());
    if (bound > 0) {
      int32_t blocksLeft = 0;
      const uint8_t* bytes = reinterpret_cast<const uint8_t*>(key);
      for (int32_t colour = 0; colour < kColourCount; ++colour) {
        blocksLeft += bytes[1 + colour];
      }
      int32_t tight = 0;
      if (params.tightWeight > 0) {
        for (int32_t k = 0; k < blocksLeft; ++k) {
          tight += tightness[bytes[kKeyHeader + k]];
        }
      }
      int32_t jitter = 0;
      if (params.noise > 0) {
        rng = rng * 6364136223846793005ull + 1442695040888963407ull;
        jitter = static_cast<int32_t>((rng >> 33) % static_cast<uint64_t>(params.noise));
      }
      const int32_t novel =
          params.novelty ? kNoveltyWeight * (NoveltyOf(seen, bytes, blocksLeft) - 1) : 0;
      open.Push(novel + cost + params.weightBound * bound + params.weightBlocks * blocksLeft +
                    params.tightWeight * tight + jitter,
                node, cost);
    }
    return node;
  };

  uint64_t rootWords[64] = {};
  uint8_t* root = reinterpret_cast<uint8_t*>(rootWords);
  const int32_t start = puzzle.CellAt(playerCol, playerRow);
  root[0] =
      static_cast<uint8_t>(params.regionKeys ? RegionCell(puzzle, layout.occupant, start) : start);
  uint8_t* out = root + kKeyHeader;
  int32_t rootBound = 0;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    root[1 + colour] = static_cast<uint8_t>(layout.counts[colour]);
    std::memcpy(out, layout.cells[colour], static_cast<size_t>(layout.counts[colour]));
    out += layout.counts[colour];
    rootBound +=
        puzzle.ReachBound(layout.occupant, start, layout.cells[colour], layout.counts[colour]);
  }
  offer(rootWords, 0, std::max(rootBound, 1), UINT32_MAX, {});

  // The pushes from the start to a stored position, along its parents' routes.
  auto pushesTo = [&](uint32_t last) {
    std::vector<uint32_t> chain;
    for (uint32_t n = last; n != UINT32_MAX; n = store.Info(n).parent) {
      chain.push_back(n);
    }
    std::reverse(chain.begin(), chain.end());
    std::vector<Push> pushes;
    for (const uint32_t n : chain) {
      const uint64_t begin = routeStart[n];
      const uint64_t end = n + 1 < routeStart.size() ? routeStart[n + 1] : routes.size();
      for (uint64_t k = begin; k < end; ++k) {
        const int32_t cell = routes[k] / 4;
        pushes.push_back(Push{puzzle.ColOf(cell), puzzle.RowOf(cell), routes[k] % 4 + 1});
      }
    }
    return pushes;
  };

  uint32_t goal = UINT32_MAX;
  int32_t priority = 0;
  uint32_t node = 0;
  int32_t cost = 0;
  auto lastReport = Clock::now();
  PairRoute route;
  uint64_t childWords[64];
  uint8_t* child = reinterpret_cast<uint8_t*>(childWords);
  bool outOfBudget = false;
  int32_t deepestBlocks = blocks + 1;
  while (goal == UINT32_MAX && open.Pop(&priority, &node, &cost)) {
    const auto now = Clock::now();
    if (now > params.deadline || result.expanded >= params.nodeLimit ||
        (params.stop != nullptr && *params.stop) ||
        store.Bytes() + table.Bytes() + open.Bytes() + static_cast<int64_t>(routes.capacity() * 2) >
            params.memoryBytes) {
      outOfBudget = true;
      break;
    }
    if (params.progress && now - lastReport > std::chrono::seconds(3)) {
      lastReport = now;
      std::fprintf(stderr,
                   "  %s pairs: %llu expanded (%llu locked, %llu by colours alone), %zu open, "
                   "priority %d, %.1f s\n",
                   params.label.c_str(), static_cast<unsigned long long>(result.expanded),
                   static_cast<unsigned long long>(result.locked),
                   static_cast<unsigned long long>(result.subsetDead), open.Count(), priority,
                   std::chrono::duration<double>(now - params.started).count());
    }
    ++result.expanded;
    uint64_t keyWords[64];
    std::memcpy(keyWords, store.KeyOf(node), static_cast<size_t>(keyBytes));
    const uint8_t* key = reinterpret_cast<const uint8_t*>(keyWords);
    uint8_t occupant[256] = {};
    const uint8_t* cells[kColourCount];
    int32_t counts[kColourCount];
    int32_t bounds[kColourCount];
    const uint8_t* at = key + kKeyHeader;
    for (int32_t colour = 0; colour < kColourCount; ++colour) {
      counts[colour] = key[1 + colour];
      cells[colour] = at;
      for (int32_t k = 0; k < counts[colour]; ++k) {
        occupant[at[k]] = static_cast<uint8_t>(Red + colour);
      }
      at += counts[colour];
    }
    // The bound counts only pairs that can still meet: far better guidance where blocks that
    // look close on the bare walls can never come together.
    for (int32_t colour = 0; colour < kColourCount; ++colour) {
      bounds[colour] = puzzle.ReachBound(occupant, key[0], cells[colour], counts[colour]);
    }
    int32_t blocksHere = 0;
    for (int32_t colour = 0; colour < kColourCount; ++colour) {
      blocksHere += counts[colour];
    }
    if (const uint32_t parent = store.Info(node).parent;
        parent != UINT32_MAX && blocksHere <= params.lockedBelow) {
      uint8_t before[256] = {};
      const uint8_t* parentKey = reinterpret_cast<const uint8_t*>(store.KeyOf(parent));
      const uint8_t* p = parentKey + kKeyHeader;
      uint32_t changedColours = 0;
      for (int32_t colour = 0; colour < kColourCount; ++colour) {
        for (int32_t k = 0; k < parentKey[1 + colour]; ++k) {
          before[p[k]] = static_cast<uint8_t>(Red + colour);
        }
        p += parentKey[1 + colour];
        if (parentKey[1 + colour] != counts[colour]) {
          changedColours |= 1u << (Red + colour);
        }
      }
      uint8_t seeds[256] = {};
      for (int32_t c = 0; c < puzzle.CellCount(); ++c) {
        if (occupant[c] == 0) {
          continue;
        }
        if ((changedColours >> occupant[c]) & 1) {
          seeds[c] = 1;
          continue;
        }
        for (int32_t changed = 0; changed < puzzle.CellCount() && seeds[c] == 0; ++changed) {
          if (before[changed] != occupant[changed] && puzzle.WalkDistance(c, changed) <= 3) {
            seeds[c] = 1;
          }
        }
      }
      if (FindLockedCell(puzzle, occupant, key[0], seeds) >= 0) {
        ++result.locked;
        continue;
      }
    }
    if (params.subsetBlocks > 0 && subsets.Dead(occupant, key[0])) {
      ++result.subsetDead;
      continue;
    }
    if (params.showDeepest && blocksHere < deepestBlocks) {
      deepestBlocks = blocksHere;
      std::fprintf(stderr, "  %s: %d blocks left after %d moves %s\n%s", params.label.c_str(),
                   blocksHere, cost,
                   MovesForPushes(board, playerCol, playerRow, pushesTo(node)).c_str(),
                   DrawPosition(puzzle, occupant, key[0]).c_str());
    }
    for (int32_t colour = 0; colour < kColourCount && goal == UINT32_MAX; ++colour) {
      for (int32_t i = 0; i < counts[colour]; ++i) {
        for (int32_t j = i + 1; j < counts[colour]; ++j) {
          const int32_t a = cells[colour][i];
          const int32_t b = cells[colour][j];
          if (puzzle.PairCost(a, b) >= kInfinite) {
            continue;
          }
          uint8_t group[64];
          int32_t groupCount = 0;
          for (int32_t k = 0; k < counts[colour]; ++k) {
            if (k != i && k != j) {
              group[groupCount++] = cells[colour][k];
            }
          }
          if (puzzle.ColourBound(group, groupCount) >= kInfinite ||
              !router.Route(occupant, key[0], a, b, &route)) {
            continue;
          }
          const uint8_t code = occupant[a];
          occupant[a] = 0;
          occupant[b] = 0;
          const int32_t groupBound =
              puzzle.ReachBound(occupant, route.endPlayer, group, groupCount);
          const bool frozen =
              groupBound >= kInfinite || puzzle.NeverClears(occupant, route.endPlayer);
          const int32_t figure =
              params.regionKeys ? RegionCell(puzzle, occupant, route.endPlayer) : route.endPlayer;
          occupant[a] = code;
          occupant[b] = code;
          if (frozen) {
            continue;
          }
          std::memset(childWords, 0, static_cast<size_t>(keyBytes));
          child[0] = static_cast<uint8_t>(figure);
          uint8_t* write = child + kKeyHeader;
          int32_t bound = 0;
          for (int32_t c = 0; c < kColourCount; ++c) {
            const bool moved = c == colour;
            const int32_t n = moved ? groupCount : counts[c];
            child[1 + c] = static_cast<uint8_t>(n);
            std::memcpy(write, moved ? group : cells[c], static_cast<size_t>(n));
            write += n;
            bound += moved ? groupBound : bounds[c];
          }
          const uint32_t added = offer(childWords, cost + route.cost, bound, node, route.pushes);
          if (added != UINT32_MAX && bound == 0) {
            goal = added;
            break;
          }
        }
      }
    }
    if (params.pushAside && goal == UINT32_MAX) {
      int16_t walk[256];
      WalkSteps(puzzle, occupant, key[0], walk);
      std::vector<uint16_t> single(1);
      for (int32_t colour = 0; colour < kColourCount; ++colour) {
        for (int32_t k = 0; k < counts[colour]; ++k) {
          const int32_t block = cells[colour][k];
          for (int32_t d = 0; d < kDirections; ++d) {
            const int32_t ahead = puzzle.Next(block, d);
            const int32_t behind = puzzle.Next(block, Opposite(d));
            const uint8_t code = occupant[block];
            if (ahead < 0 || behind < 0 || walk[behind] < 0 ||
                (occupant[ahead] != 0 && occupant[ahead] != code)) {
              continue;
            }
            // Vanishing pushes are here as well as in the pair routes, so that this search
            // tries every push.
            const uint8_t beyond = occupant[ahead];
            uint8_t group[64];
            const int32_t groupCount =
                CellsAfterPush(cells[colour], counts[colour], block, ahead, beyond == 0, group);
            if (puzzle.ColourBound(group, groupCount) >= kInfinite) {
              continue;
            }
            occupant[ahead] = beyond == 0 ? code : 0;
            occupant[block] = 0;
            const int32_t groupBound = puzzle.ReachBound(occupant, block, group, groupCount);
            const bool frozen = groupBound >= kInfinite || puzzle.NeverClears(occupant, block);
            const int32_t figure =
                params.regionKeys && !frozen ? RegionCell(puzzle, occupant, block) : block;
            occupant[block] = code;
            occupant[ahead] = beyond;
            if (frozen) {
              continue;
            }
            std::memset(childWords, 0, static_cast<size_t>(keyBytes));
            child[0] = static_cast<uint8_t>(figure);
            uint8_t* write = child + kKeyHeader;
            int32_t bound = 0;
            for (int32_t c = 0; c < kColourCount; ++c) {
              const bool moved = c == colour;
              const int32_t n = moved ? groupCount : counts[c];
              child[1 + c] = static_cast<uint8_t>(n);
              std::memcpy(write, moved ? group : cells[c], static_cast<size_t>(n));
              write += n;
              bound += moved ? groupBound : bounds[c];
            }
            single[0] = static_cast<uint16_t>(block * 4 + d);
            const uint32_t added = offer(childWords, cost + walk[behind] + 1, bound, node, single);
            if (added != UINT32_MAX && bound == 0) {
              goal = added;
            }
          }
        }
      }
    }
  }
  result.exhausted = goal == UINT32_MAX && !outOfBudget;
  if (goal != UINT32_MAX) {
    result.solved = true;
    result.cost = store.Info(goal).cost;
    result.pushes = pushesTo(goal);
  }
  return result;
}

Clock::time_point SecondsFromNow(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// The first solution, or a proof that there is none. By pairs alone on a share of the budget:
// fast where no block has to be moved aside. Then by pairs and single pushes, every push tried,
// so running out of positions proves the stage cannot be cleared. That search goes for fewer
// blocks before anything else, and when a run ends without a solution it starts again with the
// order among near-equal positions shuffled, so a wrong early pair does not hold the whole
// budget. options.workers runs go side by side, each on its share of the memory; the first
// solution or proof stops them all. pairs->pushAside tells which search found it.
PairSearchResult FindFirst(const Puzzle& puzzle, const Puzzle& guided, const Board& board,
                           int32_t playerCol, int32_t playerRow, const SolveOptions& options,
                           PairSearchParams* pairs, Clock::time_point deadline, uint64_t* nodes) {
  std::atomic<bool> stop{false};
  std::atomic<uint32_t> nextJob{0};
  std::mutex mutex;
  PairSearchResult first;
  bool firstWithPushes = false;
  const int32_t workers = std::max(1, options.workers);
  const double slice = std::max(2.0, options.budgetSeconds / 15.0);
  const uint32_t restartsFrom = options.pairsAloneFirst ? 1 : 0;
  const bool timed = options.budgetSeconds > 0;
  const uint64_t budgetNodes =
      options.budgetNodes > 0 ? static_cast<uint64_t>(options.budgetNodes) : UINT64_MAX;
  // A share of the node budget, at most what is left of it.
  auto nodeShare = [&](double share, uint64_t left) {
    if (budgetNodes == UINT64_MAX) {
      return UINT64_MAX;
    }
    return std::min(left, std::max<uint64_t>(
                              1, static_cast<uint64_t>(static_cast<double>(budgetNodes) * share)));
  };
  auto work = [&]() {
    PairSearchParams mine = *pairs;
    mine.stop = &stop;
    mine.memoryBytes = pairs->memoryBytes / workers;
    while (!stop && Clock::now() < deadline) {
      uint64_t left = 0;
      {
        const std::lock_guard<std::mutex> lock(mutex);
        left = budgetNodes > *nodes ? budgetNodes - *nodes : 0;
      }
      if (left == 0) {
        break;
      }
      const uint32_t job = nextJob++;
      bool guide = options.lineGuide;
      if (job < restartsFrom) {
        mine.deadline =
            timed ? std::min(deadline, SecondsFromNow(options.budgetSeconds * 0.15)) : deadline;
        mine.nodeLimit = nodeShare(0.15, left);
      } else {
        // Runs take turns at three orders, each of which finds stages the others miss: as
        // given, keyed by the figure's region, and cornered blocks first. Every fourth job is a
        // run of the last order guided by lines, numbered on its own, so that the runs of the
        // three keep their seeds.
        const uint32_t k = job - restartsFrom;
        guide = guide || k % 4 == 3;
        const uint32_t run = k % 4 == 3 ? k / 4 : k - (k + 1) / 4;
        const uint32_t order = k % 4 == 3 ? 2 : run % 3;
        mine.pushAside = true;
        mine.novelty = options.novelty;
        mine.regionKeys = options.regionKeys || order == 1;
        mine.weightBound = 1;
        mine.weightBlocks = kBlockWeight;
        mine.tightWeight =
            options.tightWeight > 0 || order != 2 ? options.tightWeight : kPortfolioTightWeight;
        mine.seed = run + options.firstSeed;
        mine.noise = mine.seed == 0 ? 0 : kRestartNoise;
        mine.deadline =
            timed ? std::min(deadline, SecondsFromNow(slice * (1.0 + run * 0.25))) : deadline;
        mine.nodeLimit = nodeShare((1.0 + run * 0.25) / 15.0, left);
      }
      PairSearchResult result =
          SearchByPairs(guide ? guided : puzzle, board, playerCol, playerRow, mine);
      const std::lock_guard<std::mutex> lock(mutex);
      *nodes += result.expanded;
      // Pairs alone can run out of positions on a stage that can be cleared, and so can a
      // search whose guide drops pairs that can meet.
      const bool proof = result.exhausted && mine.pushAside && !guide;
      if (!stop && (result.solved || proof)) {
        if (pairs->progress) {
          std::fprintf(stderr, "  %s: %s by job %u after %.1f s\n", pairs->label.c_str(),
                       result.solved ? "solved" : "proven", job,
                       std::chrono::duration<double>(Clock::now() - pairs->started).count());
        }
        first = std::move(result);
        firstWithPushes = mine.pushAside;
        stop = true;
      }
    }
  };
  std::vector<std::thread> helpers;
  for (int32_t k = 1; k < workers; ++k) {
    helpers.emplace_back(work);
  }
  work();
  for (std::thread& helper : helpers) {
    helper.join();
  }
  pairs->pushAside = firstWithPushes;
  return first;
}

}  // namespace

std::string MovesForPushes(const Board& board, int32_t playerCol, int32_t playerRow,
                           const std::vector<Push>& pushes) {
  Board now = board;
  int32_t col = playerCol;
  int32_t row = playerRow;
  std::string moves;
  for (const Push& push : pushes) {
    const CellStep step = StepFor(push.facing);
    const int32_t goalCol = push.col - step.dx;
    const int32_t goalRow = push.row - step.dy;
    // Shortest walk over empty cells, found backwards from the goal so the walk reads forwards.
    int32_t from[kBoardColumns][kBoardRows];
    for (auto& column : from) {
      for (int32_t& f : column) {
        f = -1;
      }
    }
    std::vector<std::pair<int32_t, int32_t>> queue{{goalCol, goalRow}};
    from[goalCol][goalRow] = 0;
    for (size_t head = 0; head < queue.size() && from[col][row] < 0; ++head) {
      const auto [x, y] = queue[head];
      for (int32_t facing = Down; facing <= Up; ++facing) {
        const CellStep s = StepFor(facing);
        const int32_t nx = x - s.dx;
        const int32_t ny = y - s.dy;
        if (nx >= 0 && nx < kBoardColumns && ny >= 0 && ny < kBoardRows && from[nx][ny] < 0 &&
            now.cell[nx][ny] == Empty) {
          from[nx][ny] = facing;
          queue.emplace_back(nx, ny);
        }
      }
    }
    if (from[col][row] < 0 || now.cell[goalCol][goalRow] != Empty) {
      throw std::logic_error("the figure cannot reach the cell behind a push");
    }
    while (col != goalCol || row != goalRow) {
      const int32_t facing = from[col][row];
      if (ApplyMove(now, col, row, facing) != MoveOutcome::Walk) {
        throw std::logic_error("a walk step is not a walk");
      }
      moves += LetterOfFacing(facing);
      col += StepFor(facing).dx;
      row += StepFor(facing).dy;
    }
    const MoveOutcome outcome = ApplyMove(now, col, row, push.facing);
    if (outcome != MoveOutcome::Push && outcome != MoveOutcome::Vanish) {
      throw std::logic_error("a push is not a push");
    }
    moves += LetterOfFacing(push.facing);
    col += step.dx;
    row += step.dy;
  }
  return moves;
}

SolveReport Solve(const Board& board, int32_t playerCol, int32_t playerRow,
                  const SolveOptions& options) {
  const auto started = Clock::now();
  SolveReport report;
  const Puzzle plain(board);
  Puzzle hinted = plain;
  const bool hints = !options.forbiddenPairs.empty();
  for (size_t k = 0; k + 3 < options.forbiddenPairs.size(); k += 4) {
    auto cellAt = [&](size_t at) {
      const int32_t col = options.forbiddenPairs[at];
      const int32_t row = options.forbiddenPairs[at + 1];
      return col >= 0 && col < kBoardColumns && row >= 0 && row < kBoardRows
                 ? hinted.CellAt(col, row)
                 : -1;
    };
    const int32_t a = cellAt(k);
    const int32_t b = cellAt(k + 2);
    if (a >= 0 && b >= 0) {
      hinted.ForbidPair(a, b);
    }
  }
  const Puzzle& puzzle = hinted;
  // Hints are guesses, so the bound that is reported must not count them.
  report.startBound = plain.LowerBound(board, playerCol, playerRow);
  auto finish = [&]() {
    report.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return report;
  };
  // Hints play no part in this proof, so it stands with them too.
  const LockedBlock locked = FindLockedBlock(puzzle, board, playerCol, playerRow);
  if (locked.found) {
    report.verdict = Verdict::Unsolvable;
    report.lowerBound = kInfinite;
    report.reason = "the block at (" + std::to_string(locked.col) + ", " +
                    std::to_string(locked.row) + ") can never vanish";
    return finish();
  }
  if (hints && puzzle.LowerBound(board, playerCol, playerRow) >= kInfinite) {
    return finish();  // the hints leave no way to clear it
  }
  if (report.startBound >= kInfinite) {
    report.verdict = Verdict::Unsolvable;
    report.lowerBound = kInfinite;
    return finish();
  }
  report.lowerBound = report.startBound;

  SearchParams params;
  params.started = started;
  params.deadline = options.budgetSeconds > 0
                        ? started + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(options.budgetSeconds))
                        : Clock::time_point::max();
  const uint64_t budgetNodes =
      options.budgetNodes > 0 ? static_cast<uint64_t>(options.budgetNodes) : UINT64_MAX;
  auto nodesLeft = [&]() -> uint64_t {
    if (budgetNodes == UINT64_MAX) {
      return UINT64_MAX;
    }
    return budgetNodes > report.nodes ? budgetNodes - report.nodes : 0;
  };
  params.memoryBytes = options.budgetMb * 1024 * 1024 * 7 / 10;
  params.progress = options.progress;
  params.label = options.label;

  PairSearchParams pairs;
  pairs.started = started;
  pairs.memoryBytes = params.memoryBytes;
  pairs.progress = params.progress;
  pairs.showDeepest = options.showDeepest;
  pairs.lockedBelow = options.lockedBelow;
  pairs.subsetBlocks = options.subsetBlocks;
  pairs.label = params.label;
  Puzzle guided = puzzle;
  guided.GuideByLines();
  const PairSearchResult found = FindFirst(puzzle, guided, board, playerCol, playerRow, options,
                                           &pairs, params.deadline, &report.nodes);
  if (found.exhausted && !hints) {
    report.verdict = Verdict::Unsolvable;
    report.lowerBound = kInfinite;
    return finish();
  }
  if (!found.solved) {
    report.verdict = Verdict::NotFound;
    return finish();
  }
  report.moves = MovesForPushes(board, playerCol, playerRow, found.pushes);
  report.steps = static_cast<int32_t>(report.moves.size());
  report.verdict = Verdict::Found;

  // A second pass the same way with the bound weighted less, keeping only cheaper positions.
  if (options.improve) {
    pairs.regionKeys = false;  // this pass compares costs, so they must be exact
    pairs.weightBound = 2;
    pairs.weightBlocks = 0;
    pairs.tightWeight = 0;
    pairs.noise = 0;
    pairs.upperBound = report.steps;
    const double share = options.prove ? 0.4 : 1.0;
    if (options.budgetSeconds > 0) {
      const double left = std::chrono::duration<double>(params.deadline - Clock::now()).count();
      pairs.deadline = std::min(params.deadline, SecondsFromNow(left * share));
    } else {
      pairs.deadline = params.deadline;
    }
    pairs.nodeLimit = budgetNodes == UINT64_MAX
                          ? UINT64_MAX
                          : static_cast<uint64_t>(static_cast<double>(nodesLeft()) * share);
    const PairSearchResult better = SearchByPairs(puzzle, board, playerCol, playerRow, pairs);
    report.nodes += better.expanded;
    if (better.solved) {
      const std::string moves = MovesForPushes(board, playerCol, playerRow, better.pushes);
      if (moves.size() < report.moves.size()) {
        report.moves = moves;
        report.steps = static_cast<int32_t>(moves.size());
      }
    }
    // The searches walk the shortest way to each next push but take the pushes in the order
    // they found them; another order often walks less.
    report.moves =
        Polish(board, playerCol, playerRow, report.moves, options.budgetSeconds * 0.1,
               options.budgetNodes > 0 ? std::max<int64_t>(1, options.budgetNodes / 10) : 0);
    report.steps = static_cast<int32_t>(report.moves.size());
  }
  if (!options.prove || hints) {
    return finish();
  }
  // Then the fewest moves: A* by moves below the best solution so far.
  {
    SearchParams prove = params;
    prove.exactPlayer = true;
    prove.upperBound = report.steps;
    prove.nodeLimit = nodesLeft();
    Search search(puzzle, prove);
    const SearchResult proof = search.Run(board, playerCol, playerRow);
    report.nodes += proof.expanded;
    if (proof.solved && proof.cost < report.steps) {
      report.moves = MovesForPushes(board, playerCol, playerRow, proof.pushes);
      report.steps = static_cast<int32_t>(report.moves.size());
    }
    report.lowerBound = std::max(report.lowerBound, std::min(proof.lowerBound, report.steps));
    if (proof.exhausted) {
      report.lowerBound = report.steps;
    }
    report.verdict = report.lowerBound >= report.steps ? Verdict::Optimal : Verdict::Found;
  }
  return finish();
}

}  // namespace solver
