// How the searches write a position down: blocks by colour, and the key it is stored under.
#pragma once

#include <cstdint>

#include "board/cell.h"
#include "solver/puzzle.h"

namespace solver {

// A position is stored as a key of whole 64-bit words: byte 0 the figure's cell (in a search by
// pushes, the lowest cell of the region the figure can walk to), bytes 1..7 the block count of
// each colour, then the cells of the blocks, colour by colour and ascending, then zeros.
constexpr int32_t kKeyHeader = 1 + kColourCount;

// Blocks of each colour on a board, in compact cells, and the occupant table.
struct Layout {
  uint8_t occupant[256] = {};
  uint8_t cells[kColourCount][64] = {};
  int32_t counts[kColourCount] = {};
};

// A key's blocks read back: each colour's cells (pointing into the key itself) and the occupant
// table they make.
struct KeyBlocks {
  uint8_t occupant[256];
  const uint8_t* cells[kColourCount];
  int32_t counts[kColourCount];
};

void ReadKeyBlocks(const uint8_t* key, KeyBlocks* out);

// Throws std::logic_error for more than 64 blocks of one colour.
Layout LayoutOfBoard(const Puzzle& puzzle, const Board& board);

// A colour's cells (ascending) after its block at `from` is pushed onto `to`: the block moves
// there (moves), or when `to` held its partner both are gone. Writes the new cells, still
// ascending, to `out` and returns their count.
int32_t CellsAfterPush(const uint8_t* cells, int32_t count, int32_t from, int32_t to, bool moves,
                       uint8_t* out);

}  // namespace solver
