// What the bound and the tests of dead positions say about a whole Board.
#include <stdexcept>

#include "solver/lower_bound.h"
#include "solver/position_key.h"
#include "solver/puzzle.h"
#include "solver/solver.h"

namespace solver {

// Judges whole Boards: whether one is dead, a lower bound for clearing it, and which blocks make
// it dead. Each check first turns the Board into a Layout of compact cells, then passes its
// occupant codes and per-colour cell lists to the Puzzle's tests. A bound of kInfinite means the
// blocks can never be cleared. IsDead gives -1 as the figure's cell, so its answer does not depend
// on where the figure stands.
bool Puzzle::IsDead(const Board& board) const {
  const Layout layout = LayoutOfBoard(*this, board);
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    if (ColourBound(layout.cells[colour], layout.counts[colour]) >= kInfinite) {
      return true;
    }
  }
  return NeverClears(layout.occupant, -1);
}

int32_t Puzzle::LowerBound(const Board& board, int32_t col, int32_t row, bool withPairMoves) const {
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
  return MoveBound(*this, layout.occupant, CellAt(col, row), bounds, cells, layout.counts,
                   withPairMoves);
}

// The temporary Puzzle lasts until the call returns; the result holds only columns and rows, so it
// does not depend on it.
DeadBlocks FindDeadBlocks(const Board& board, int32_t playerCol, int32_t playerRow) {
  return FindDeadBlocks(Puzzle(board), board, playerCol, playerRow);
}

DeadBlocks FindDeadBlocks(const Puzzle& puzzle, const Board& board, int32_t playerCol,
                          int32_t playerRow) {
  int32_t player = -1;
  // A negative column leaves player at -1, and the frozen test then treats every open cell as
  // within the figure's reach.
  if (playerCol >= 0) {
    player = puzzle.CellAt(playerCol, playerRow);
    if (player < 0) {
      throw std::invalid_argument("the figure stands in a wall");
    }
  }
  const Layout layout = LayoutOfBoard(puzzle, board);
  DeadBlocks result;
  // Names the blocks on the cells where `marked` holds.
  auto blame = [&](const char* reason, auto marked) {
    result.dead = true;
    result.reason = reason;
    for (int32_t c = 0; c < puzzle.CellCount(); ++c) {
      if (layout.occupant[c] != 0 && marked(c)) {
        result.blocks.emplace_back(puzzle.ColOf(c), puzzle.RowOf(c));
      }
    }
    return result;
  };
  // The first test that succeeds returns, so the result carries one reason and the blocks for that
  // reason alone.
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    if (puzzle.ColourBound(layout.cells[colour], layout.counts[colour]) >= kInfinite) {
      // Colours count from 0 but block codes start at Red, so colour 0 is matched against occupant
      // code Red.
      const int32_t code = Red + colour;
      return blame("a colour's blocks can never all be paired, even on the bare walls",
                   [&](int32_t c) { return layout.occupant[c] == code; });
    }
  }
  uint8_t frozen[256] = {};
  if (puzzle.FrozenBlocks(layout.occupant, player, frozen) > 0) {
    return blame("blocks that can never be pushed nor hit by a partner",
                 [&](int32_t c) { return frozen[c] != 0; });
  }
  if (const int32_t code = puzzle.UnpairedColour(layout.occupant, player); code != 0) {
    return blame("a colour's blocks can never all be paired from where each can still go",
                 [&](int32_t c) { return layout.occupant[c] == code; });
  }
  // No test succeeded, which does not prove that the board can be cleared.
  return result;
}

}  // namespace solver
