// How the searches write a position down: blocks by colour, and the key it is stored under.
#pragma once

#include <cstdint>
#include <cstring>

#include "board/cell.h"
#include "solver/puzzle.h"

namespace solver {

// A position is stored as a key of whole 64-bit words: byte 0 the figure's cell (in a search by
// pushes, the lowest cell of the region the figure can walk to), bytes 1..7 the block count of
// each colour, then the cells of the blocks, colour by colour and ascending, then zeros.
constexpr int32_t kKeyHeader = 1 + kColourCount;
// The words of the longest key, which the searches keep on the stack.
constexpr int32_t kMostKeyWords = 64;
static_assert(kKeyHeader + kMostCells <= kMostKeyWords * 8);

// Blocks left in a key: what a search's goal test asks, rather than trust a bound of 0.
inline int32_t BlocksInKey(const uint8_t* key) {
  int32_t blocks = 0;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    blocks += key[1 + colour];
  }
  return blocks;
}

// Blocks of each colour on a board, in compact cells, and the occupant table.
struct Layout {
  uint8_t occupant[256] = {};
  uint8_t cells[kColourCount][kMostCells] = {};
  int32_t counts[kColourCount] = {};

  int32_t Blocks() const {
    int32_t blocks = 0;
    for (const int32_t count : counts) {
      blocks += count;
    }
    return blocks;
  }
};

// A key's blocks read back: each colour's cells (pointing into the key itself) and the occupant
// table they make.
struct KeyBlocks {
  uint8_t occupant[256];
  const uint8_t* cells[kColourCount];
  int32_t counts[kColourCount];
};

void ReadKeyBlocks(const uint8_t* key, KeyBlocks* out);

// A key read back with what the searches by pairs and the proof ask of a position first: where
// the figure stands, and each colour's bound from there (Puzzle::ReachBound).
struct KeyBounds : KeyBlocks {
  int32_t figure;
  int32_t bounds[kColourCount];
};

void ReadKeyBounds(const Puzzle& puzzle, const uint8_t* key, KeyBounds* out);

// Writes the key of a position with the figure on `figure` and each colour's cells as in
// `cells` and `counts`, except colour `moved` (-1 for none), which has the cells `group`. Where
// keyCells and keyCounts are given they receive each colour's cells in the new key.
inline void WriteKey(uint8_t* key, int32_t keyBytes, int32_t figure, const uint8_t* const* cells,
                     const int32_t* counts, int32_t moved, const uint8_t* group, int32_t groupCount,
                     const uint8_t** keyCells = nullptr, int32_t* keyCounts = nullptr) {
  std::memset(key, 0, static_cast<size_t>(keyBytes));
  key[0] = static_cast<uint8_t>(figure);
  uint8_t* write = key + kKeyHeader;
  for (int32_t c = 0; c < kColourCount; ++c) {
    const bool isMoved = c == moved;
    const int32_t n = isMoved ? groupCount : counts[c];
    key[1 + c] = static_cast<uint8_t>(n);
    std::memcpy(write, isMoved ? group : cells[c], static_cast<size_t>(n));
    if (keyCells != nullptr) {
      keyCells[c] = write;
      keyCounts[c] = n;
    }
    write += n;
  }
}

// Each colour's cells in a key (pointing into it) and their counts, as WriteKey's keyCells.
inline void CellsOfKey(const uint8_t* key, const uint8_t** cells, int32_t* counts) {
  const uint8_t* at = key + kKeyHeader;
  for (int32_t c = 0; c < kColourCount; ++c) {
    counts[c] = key[1 + c];
    cells[c] = at;
    at += counts[c];
  }
}

Layout LayoutOfBoard(const Puzzle& puzzle, const Board& board);

// The key of a board's start, the figure on `figure`; keyCells as for WriteKey.
void WriteStartKey(uint8_t* key, int32_t keyBytes, int32_t figure, const Layout& layout,
                   const uint8_t** keyCells = nullptr);

// The bytes of every key for the layout's blocks, in whole words: at most kMostKeyWords of them,
// since a key holds a byte per block and a board holds at most kMostCells blocks.
int32_t KeyBytesFor(const Layout& layout);

// A colour's cells (ascending) after its block at `from` is pushed onto `to`: the block moves
// there (moves), or when `to` held its partner both are gone. Writes the new cells, still
// ascending, to `out` and returns their count.
int32_t CellsAfterPush(const uint8_t* cells, int32_t count, int32_t from, int32_t to, bool moves,
                       uint8_t* out);

}  // namespace solver
