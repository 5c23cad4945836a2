// The stage editor's model: the stage being made, the cell under the cursor, the brush, and the
// edits that undo and redo take back and do again. Plain operations with no drawing and no keys,
// so the editor screen, the tests and a pointer all edit alike.
//
// A stroke is one edit: a press of the paint button and the drag that follows it, or one cell set
// from the keyboard. Undo takes back a whole stroke, as far back as the editor was opened.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/stage_pack.h"

// What a brush lays on a cell: a cell code (floor, wall or a block colour), or the figure's start.
enum class Brush : int32_t {
  Floor,
  Wall,
  Red,
  Blue,
  Green,
  Yellow,
  Pink,
  Purple,
  Black,
  Start,
};
constexpr int32_t kBrushCount = 10;

// The brush for a symbol of the pack format (". # R B G Y P U K @"), so that a maker types what a
// pack holds; false for any other character.
bool BrushForSymbol(char symbol, Brush* brush);
char SymbolOfBrush(Brush brush);

struct StageEditor {
  PackStage stage;  // startCol 0: no start yet
  int32_t cursorCol = kFirstPlayCol;
  int32_t cursorRow = kFirstPlayRow;
  Brush brush = Brush::Wall;
  // Bumped by every change to the stage, so that whoever judges the stage sees a new one.
  int32_t revision = 0;
  // The shortest moves known to clear the stage as it stands ("" when none): a change forgets
  // them, as they may no longer clear it.
  std::string knownMoves;

  // Strokes taken back and those to do again: each the whole stage before it.
  std::vector<PackStage> undo;
  std::vector<PackStage> redo;
  bool stroking = false;
  bool strokeChanged = false;
  int32_t strokeCol = 0;  // the last cell the stroke painted
  int32_t strokeRow = 0;
};

// Opens the editor on a copy of stage, with no history. An unnamed start (startCol 0) or a start
// outside the playfield reads as none.
void OpenEditor(StageEditor& editor, const PackStage& stage);

// Whether (col, row) is a cell of the playfield that can be edited.
bool IsEditableCell(int32_t col, int32_t row);

// A stroke: Begin, Paint as the pointer moves (every cell on the line from the last one gets the
// brush), End. Painting outside the playfield paints nothing and breaks no stroke.
void BeginStroke(StageEditor& editor);
void PaintTo(StageEditor& editor, int32_t col, int32_t row, Brush brush);
void EndStroke(StageEditor& editor);

// One cell set from the keyboard, as a stroke of its own.
void SetCellUnderCursor(StageEditor& editor, Brush brush);
// The cursor moves by (dx, dy) and stops at the playfield's edge.
void MoveCursor(StageEditor& editor, int32_t dx, int32_t dy);

// The name and the theme are edits too, undone as the cells are.
void SetStageName(StageEditor& editor, const std::string& name);
void SetStageTheme(StageEditor& editor, int32_t theme);

// The whole stage replaced by another (a share code's), as one edit.
void ReplaceStage(StageEditor& editor, const PackStage& stage);

// False when there is nothing to take back (or do again).
bool UndoEdit(StageEditor& editor);
bool RedoEdit(StageEditor& editor);

// Keeps moves as the stage's known solution when none is known or they are fewer.
void OfferSolution(StageEditor& editor, const std::string& moves);

// Whether the stage can be played at all: a start, blocks, and every colour in pairs.
bool IsPlayable(const PackStage& stage);

// A blank stage: floor inside a wall ring, the figure at the top-left floor cell.
PackStage BlankStage();
