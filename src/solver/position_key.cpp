// The blocks of a board by colour, as the searches' keys hold them.
#include "solver/position_key.h"

#include <cstring>

namespace solver {

// Converts between a board, its Layout and the byte key, and works out one colour's cells after a
// push. Each colour's cells stay ascending throughout, so the same position gives the same bytes.
// What is read back points into the key, which must outlive it unchanged.
void ReadKeyBlocks(const uint8_t* key, KeyBlocks* out) {
  std::memset(out->occupant, 0, sizeof(out->occupant));
  const uint8_t* at = key + kKeyHeader;
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    out->counts[colour] = key[1 + colour];
    out->cells[colour] = at;
    for (int32_t k = 0; k < out->counts[colour]; ++k) {
      out->occupant[at[k]] = static_cast<uint8_t>(Red + colour);
    }
    at += out->counts[colour];
  }
}

void ReadKeyBounds(const Puzzle& puzzle, const uint8_t* key, KeyBounds* out) {
  ReadKeyBlocks(key, out);
  out->figure = key[0];
  // ReachBound gets the whole occupant table, so the blocks of all colours must be read first.
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    out->bounds[colour] =
        puzzle.ReachBound(out->occupant, out->figure, out->cells[colour], out->counts[colour]);
  }
}

Layout LayoutOfBoard(const Puzzle& puzzle, const Board& board) {
  Layout layout;
  // Rising cell numbers leave each colour's list ascending without a sort.
  for (int32_t c = 0; c < puzzle.CellCount(); ++c) {
    const int32_t code = board.cell[puzzle.ColOf(c)][puzzle.RowOf(c)];
    if (IsBlock(code)) {
      const int32_t colour = code - Red;
      layout.occupant[c] = static_cast<uint8_t>(code);
      layout.cells[colour][layout.counts[colour]++] = static_cast<uint8_t>(c);
    }
  }
  return layout;
}

void WriteStartKey(uint8_t* key, int32_t keyBytes, int32_t figure, const Layout& layout,
                   const uint8_t** keyCells) {
  const uint8_t* cells[kColourCount];
  for (int32_t colour = 0; colour < kColourCount; ++colour) {
    cells[colour] = layout.cells[colour];
  }
  // WriteKey fills this whenever keyCells is given, so it cannot be null then.
  int32_t counts[kColourCount];
  WriteKey(key, keyBytes, figure, cells, layout.counts, -1, nullptr, 0, keyCells, counts);
}

// Rounds up to whole words: 5 blocks after the 8-byte header make 13 bytes, so 16.
int32_t KeyBytesFor(const Layout& layout) { return (kKeyHeader + layout.Blocks() + 7) / 8 * 8; }

int32_t CellsAfterPush(const uint8_t* cells, int32_t count, int32_t from, int32_t to, bool moves,
                       uint8_t* out) {
  int32_t written = 0;
  for (int32_t j = 0; j < count; ++j) {
    // `to` is in the list only when the pair vanishes.
    if (cells[j] != from && cells[j] != to) {
      out[written++] = cells[j];
    }
  }
  if (moves) {
    // Insertion from the end: 3 7 9 with 3 pushed to 8 leaves 7 9, then 9 shifts, giving 7 8 9.
    int32_t at = written++;
    while (at > 0 && out[at - 1] > to) {
      out[at] = out[at - 1];
      --at;
    }
    out[at] = static_cast<uint8_t>(to);
  }
  return written;
}

}  // namespace solver
