// The push prices of the moves LP (moves_lp.h) at positions along a known solution, each a bound
// for the proof (solver/push_prices.h). Prices from one position lose their grip as the blocks
// move away from where its LP sent them; a proof below a known solution spends most of its time
// near that solution's positions, so prices from a few of them are max'ed in.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "board/cell.h"

namespace solver {

// `sets` LPs: at the start and at the positions after k * |moves| / sets moves, k = 1 ..
// sets - 1, each solved on the start's cells. An LP that fails is left out; each is told on
// `log` where given (one line: where, its value, its seconds), since a whole stage's takes
// seconds.
std::vector<std::vector<double>> PriceSetsAlong(const Board& board, int32_t col, int32_t row,
                                                const std::string& moves, int32_t sets,
                                                std::FILE* log);

}  // namespace solver
