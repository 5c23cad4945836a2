// The table of PairMoves: a breadth-first search over single moves, backwards from every way the
// pair can vanish.
#include "solver/pair_moves.h"

#include <utility>

namespace solver {

PairMoves::PairMoves(const Puzzle& puzzle) : cellCount_(puzzle.CellCount()) {
  const int32_t n = cellCount_;
  if (n < 3) {
    pairBase_.assign(static_cast<size_t>(n), 0);
    moves_.assign(static_cast<size_t>(n) * n * n + 1, kFar);
    return;
  }
  pairBase_.resize(static_cast<size_t>(n));
  std::vector<uint8_t> firstOf;
  std::vector<uint8_t> secondOf;
  for (int32_t a = 0; a < n; ++a) {
    pairBase_[a] = a * n - a * (a + 1) / 2 - a - 1;
    for (int32_t b = a + 1; b < n; ++b) {
      firstOf.push_back(static_cast<uint8_t>(a));
      secondOf.push_back(static_cast<uint8_t>(b));
    }
  }
  const size_t pairs = firstOf.size();
  moves_.assign(pairs * static_cast<size_t>(n), kFar);
  std::vector<uint32_t> queue;
  queue.reserve(pairs * static_cast<size_t>(n) / 2);
  auto index = [&](int32_t figure, int32_t a, int32_t b) {
    if (a > b) {
      std::swap(a, b);
    }
    return static_cast<uint32_t>((static_cast<size_t>(pairBase_[a]) + b) * n + figure);
  };
  auto reach = [&](uint32_t state, uint16_t steps) {
    if (moves_[state] == kFar) {
      moves_[state] = steps;
      queue.push_back(state);
    }
  };
  // One move to go: the figure behind one block with its partner just beyond it.
  for (int32_t x = 0; x < n; ++x) {
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t y = puzzle.Next(x, d);
      const int32_t z = y < 0 ? -1 : puzzle.Next(y, d);
      if (z >= 0) {
        reach(index(x, y, z), 1);
      }
    }
  }
  // Backwards: the move into (figure, a, b) came from the cell behind the figure, as a walk, or
  // as a push of a block that then stood on the figure's cell and now stands one cell ahead.
  for (size_t head = 0; head < queue.size(); ++head) {
    const uint32_t state = queue[head];
    const uint16_t steps = static_cast<uint16_t>(moves_[state] + 1);
    const int32_t figure = static_cast<int32_t>(state % static_cast<uint32_t>(n));
    const size_t pair = state / static_cast<uint32_t>(n);
    const int32_t a = firstOf[pair];
    const int32_t b = secondOf[pair];
    for (int32_t d = 0; d < kDirections; ++d) {
      const int32_t back = puzzle.Next(figure, Opposite(d));
      if (back < 0 || back == a || back == b) {
        continue;
      }
      reach(index(back, a, b), steps);
      const int32_t ahead = puzzle.Next(figure, d);
      if (ahead >= 0 && (ahead == a || ahead == b)) {
        reach(index(back, figure, ahead == a ? b : a), steps);
      }
    }
  }
}

const PairMoves& Puzzle::PairMovesTable() const {
  std::call_once(pairMoves_->once,
                 [&] { pairMoves_->table = std::make_unique<const PairMoves>(*this); });
  return *pairMoves_->table;
}

}  // namespace solver
