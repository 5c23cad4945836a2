// The moves LP at positions along a solution, for the proof's bounds (price_sets.h).
#include "price_sets.h"

#include <chrono>
#include <utility>

#include "moves_lp.h"
#include "solver/puzzle.h"
#include "solver/replay.h"

namespace solver {

std::vector<std::vector<double>> PriceSetsAlong(const Board& board, int32_t col, int32_t row,
                                                const std::string& moves, int32_t sets,
                                                std::FILE* log) {
  // Every LP on the start's cells: the bound reads prices by the start puzzle's numbering.
  const Puzzle puzzle(board);
  std::vector<std::vector<double>> prices;
  for (int32_t k = 0; k < sets; ++k) {
    const size_t made = moves.size() * static_cast<size_t>(k) / static_cast<size_t>(sets);
    const ReplayResult there = Replay(board, col, row, moves.substr(0, made));
    if (!there.legal || there.cleared) {
      continue;
    }
    const auto started = std::chrono::steady_clock::now();
    MovesLp lp = SolveMovesLp(puzzle, there.end.board, there.end.col, there.end.row);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (lp.solved) {
      if (log != nullptr) {
        std::fprintf(log, "  prices of the moves LP after %zu moves: %.1f moves left, %.1f s\n",
                     made, lp.value, seconds);
      }
      prices.push_back(std::move(lp.pushPrices));
    } else if (log != nullptr) {
      std::fprintf(log, "  no prices after %zu moves: %s\n", made, lp.reason.c_str());
    }
  }
  return prices;
}

}  // namespace solver
