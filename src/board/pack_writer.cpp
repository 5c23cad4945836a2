// Each stage's grid is as small as its cells allow: a row ends at its last cell that is not wall,
// and rows of wall below the last other cell are left out, since the loader makes every cell the
// grid leaves out a wall.
#include "board/pack_writer.h"

#include <algorithm>

#include "board/stage_layouts.h"

namespace {

void Field(std::string& text, const char* key, const std::string& value) {
  std::string line = value;
  for (char& c : line) {
    if (c == '\n') {
      c = ' ';
    }
  }
  text += std::string(key) + ": " + line + "\n";
}

char SymbolAt(const PackStage& stage, int32_t col, int32_t row) {
  if (col == stage.startCol && row == stage.startRow) {
    return '@';
  }
  const int32_t cell = stage.board.cell[col][row];
  // A cell no stage has is written as no symbol is, for the loader to refuse.
  return cell >= Empty && cell <= Black ? kCellSymbols[cell] : '?';
}

// The last column of a row that is not wall, or kFirstPlayCol - 1 for a row of wall.
int32_t RowEnd(const PackStage& stage, int32_t row) {
  for (int32_t col = kLastPlayCol; col >= kFirstPlayCol; --col) {
    if (SymbolAt(stage, col, row) != '#') {
      return col;
    }
  }
  return kFirstPlayCol - 1;
}

void Grid(std::string& text, const PackStage& stage) {
  int32_t lastRow = kFirstPlayRow;
  for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
    if (RowEnd(stage, row) >= kFirstPlayCol) {
      lastRow = row;
    }
  }
  for (int32_t row = kFirstPlayRow; row <= lastRow; ++row) {
    // A row of wall alone is one "#": an empty line would end the stage.
    const int32_t end = std::max(RowEnd(stage, row), kFirstPlayCol);
    for (int32_t col = kFirstPlayCol; col <= end; ++col) {
      text += SymbolAt(stage, col, row);
    }
    text += '\n';
  }
}

}  // namespace

std::string WriteStagePack(const StagePack& pack) {
  std::string text;
  Field(text, "title", pack.title);
  Field(text, "author", pack.author);
  if (!pack.description.empty()) {
    Field(text, "description", pack.description);
  }
  for (const PackStage& stage : pack.stages) {
    text += '\n';
    if (!stage.name.empty()) {
      Field(text, "name", stage.name);
    }
    text += "theme: " + std::to_string(stage.theme) + "\n";
    Grid(text, stage);
  }
  return text;
}
