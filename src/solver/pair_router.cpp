// The pair router: A* over two blocks and the figure, every other block standing still.
#include "solver/pair_router.h"

#include <algorithm>

namespace solver {

// Runs a bucketed A* whose states are the two block cells plus the figure's cell. Route lifts the
// pair off the occupant array and pops states by cost plus bound; for each, Walk measures the
// figure's way to the cells behind the blocks, and Add records or improves the states its pushes
// lead to and hands them to Queue. A push onto the partner creates no state, only a candidate
// finish, from which the parent links give the pushes back. The arrays, table and walk_ are
// scratch shared by these methods, so one router cannot run two routes at once.
bool PairRouter::Route(uint8_t* occupant, int32_t player, int32_t a, int32_t b, PairRoute* out) {
  const uint8_t code = occupant[a];
  occupant[a] = 0;
  occupant[b] = 0;
  // Taken after the pair is lifted, so the cells a and b count as free once the blocks have moved
  // off them; Walk takes out the pair's current cells itself.
  others_ = puzzle_.FreeBits(occupant);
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
    // No state left in the queue can beat best once the priority reaches it. The state limit is
    // tested only between buckets, and a finish found before it is still returned, though perhaps
    // not the cheapest.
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
      // Skips entries outdated by a cheaper way: a state queued at 4 + 5 = 9 and improved to cost
      // 3 is queued again at 8, so its entry in bucket 9 no longer matches.
      if (cost + puzzle_.PairCost(x, y) != static_cast<int32_t>(priority)) {
        continue;
      }
      occupant[x] = code;
      occupant[y] = code;
      Walk(x, y, p);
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
  // The figure ends where the last pushed block stood: push 43 is cell 10, direction 3, and 43 / 4
  // gives 10.
  out->endPlayer = bestPush / 4;
  out->pushes.clear();
  out->pushes.push_back(bestPush);
  for (uint32_t at = bestFrom; parents_[at] != UINT32_MAX; at = parents_[at]) {
    out->pushes.push_back(pushes_[at]);
  }
  std::reverse(out->pushes.begin(), out->pushes.end());
  return true;
}

void PairRouter::Walk(int32_t x, int32_t y, int32_t from) {
  GridBits free = others_;
  free.Clear(puzzle_.BitOf(x));
  free.Clear(puzzle_.BitOf(y));
  // Only the cells behind the two blocks are read, so the rings stop once all are found.
  GridBits wanted;
  for (const int32_t block : {x, y}) {
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t behind = puzzle_.Next(block, d);
      if (behind >= 0) {
        // Only these neighbour cells are reset; the rest of walk_ may hold values from earlier
        // calls and must not be read.
        walk_[behind] = -1;
        wanted.Set(puzzle_.BitOf(behind));
      }
    }
  }
  GridBits reach;
  reach.Set(puzzle_.BitOf(from));
  if (wanted.Has(puzzle_.BitOf(from))) {
    walk_[from] = 0;
    wanted.Clear(puzzle_.BitOf(from));
  }
  GridBits front = reach;
  for (int16_t steps = 1; wanted.Any(); ++steps) {
    front = front.StepWithin(free, reach);
    if (!front.Any()) {
      return;
    }
    reach.Add(front);
    GridBits hits;
    for (int32_t i = 0; i < GridBits::kWords; ++i) {
      hits.words[i] = front.words[i] & wanted.words[i];
      wanted.words[i] &= ~hits.words[i];
    }
    hits.ForEach([&](int32_t bit) { walk_[puzzle_.CellOfBit(bit)] = steps; });
  }
}

void PairRouter::Add(uint32_t state, int32_t cost, uint32_t parent, uint16_t push, int32_t bound) {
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
  // Must follow the write through slot: growing rebuilds the slots from states_ and leaves that
  // pointer dangling.
  table_.Added(states_);
  Queue(static_cast<uint32_t>(states_.size() - 1), cost + bound);
}

void PairRouter::Queue(uint32_t index, int32_t priority) {
  const size_t p = static_cast<size_t>(priority);
  if (p >= buckets_.size()) {
    buckets_.resize(p + 1);
  }
  buckets_[p].push_back(index);
}

}  // namespace solver
