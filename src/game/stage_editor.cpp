/*
 * Edits a stage held in a StageEditor and keeps its history as whole copies of the stage. Painting
 * runs from BeginStroke, which saves a copy, through PaintTo, which lays cells, to EndStroke,
 * which keeps that copy or drops it. The other edits and undo and redo close an open stroke first,
 * so the copies stay in order. Changes to an open stage pass through Changed, which raises the
 * revision and forgets the known solution. A start column of 0 stands for no start throughout.
 */
#include "game/stage_editor.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "board/position.h"

namespace {

// The symbols of the pack format, in the order of the brushes.
constexpr std::string_view kBrushSymbols = ".#RBGYPUK@";

// The cast ties the order of Brush to the cell codes: each brush before Start must have the value
// of the code it lays. Start lays floor, since the figure's place is kept apart from the board.
int32_t CellOfBrush(Brush brush) {
  return brush == Brush::Start ? Empty : static_cast<int32_t>(brush);
}

bool HasStart(const PackStage& stage) { return stage.startCol != 0; }

// The brush on one cell; true when the stage changed. A start moves the figure there onto floor;
// anything but floor over the start leaves the stage without one.
bool Lay(PackStage& stage, int32_t col, int32_t row, Brush brush) {
  int32_t& cell = stage.board.cell[col][row];
  const bool startHere = HasStart(stage) && stage.startCol == col && stage.startRow == row;
  if (brush == Brush::Start) {
    // A false return tells PaintTo that nothing changed, so the stroke may still end without an
    // undo entry.
    if (startHere) return false;
    cell = Empty;
    stage.startCol = col;
    stage.startRow = row;
  } else {
    const int32_t code = CellOfBrush(brush);
    if (cell == code) return false;
    cell = code;
    if (startHere && code != Empty) {
      stage.startCol = 0;
      stage.startRow = 0;
    }
  }
  // Either branch may have covered or added a block, so the total is counted again from the board.
  stage.blockTotal = BlocksLeft(stage.board);
  return true;
}

void Changed(StageEditor& editor) {
  editor.revision += 1;
  editor.knownMoves.clear();
}

}  // namespace

// The symbol's position is the brush's value: "#" is at 1, Wall, and "@" at 9, Start. On false,
// *brush is left as it was.
bool BrushForSymbol(char symbol, Brush* brush) {
  const size_t at = kBrushSymbols.find(symbol);
  if (symbol == '\0' || at == std::string_view::npos) return false;
  *brush = static_cast<Brush>(at);
  return true;
}

// Indexes without a check, so brush must be one of the named values.
char SymbolOfBrush(Brush brush) { return kBrushSymbols[static_cast<size_t>(brush)]; }

bool IsEditableCell(int32_t col, int32_t row) {
  return col >= kFirstPlayCol && col <= kLastPlayCol && row >= kFirstPlayRow && row <= kLastPlayRow;
}

void OpenEditor(StageEditor& editor, const PackStage& stage) {
  // The editor is reset before stage is copied, so stage must not be the editor's own.
  editor = StageEditor{};
  editor.stage = stage;
  if (!IsEditableCell(stage.startCol, stage.startRow)) {
    editor.stage.startCol = 0;
    editor.stage.startRow = 0;
  }
  editor.stage.blockTotal = BlocksLeft(editor.stage.board);
  if (HasStart(editor.stage)) {
    editor.cursorCol = editor.stage.startCol;
    editor.cursorRow = editor.stage.startRow;
  }
}

void BeginStroke(StageEditor& editor) {
  // Closes a stroke still open, so that each stroke has exactly one copy in undo.
  EndStroke(editor);
  editor.stroking = true;
  editor.strokeChanged = false;
  editor.strokeCol = 0;
  editor.strokeRow = 0;
  // Saved before anything is painted; EndStroke takes it off again if the stroke changes nothing.
  editor.undo.push_back(editor.stage);
}

void PaintTo(StageEditor& editor, int32_t col, int32_t row, Brush brush) {
  if (!editor.stroking || !IsEditableCell(col, row)) return;
  // Every cell on the line from the last one painted, so that a quick drag leaves no gaps. A
  // start is one cell: the figure lands where the stroke ends.
  int32_t fromCol = editor.strokeCol == 0 || brush == Brush::Start ? col : editor.strokeCol;
  int32_t fromRow = editor.strokeCol == 0 || brush == Brush::Start ? row : editor.strokeRow;
  // Bresenham's line, with dy kept negative. From (2,2) to (5,3), dx is 3, dy is -1 and error
  // starts at 2; the cells laid are (2,2), (3,2), (4,3) and (5,3). Both ends are in the playfield,
  // so every cell between them is too.
  const int32_t dx = std::abs(col - fromCol);
  const int32_t dy = -std::abs(row - fromRow);
  const int32_t sx = fromCol < col ? 1 : -1;
  const int32_t sy = fromRow < row ? 1 : -1;
  int32_t error = dx + dy;
  while (true) {
    if (Lay(editor.stage, fromCol, fromRow, brush)) {
      editor.strokeChanged = true;
      Changed(editor);
    }
    if (fromCol == col && fromRow == row) break;
    const int32_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      fromCol += sx;
    }
    if (twice <= dx) {
      error += dx;
      fromRow += sy;
    }
  }
  // A point outside the playfield returns before this, so a pointer that leaves and comes back is
  // joined to the last cell painted inside.
  editor.strokeCol = col;
  editor.strokeRow = row;
  editor.cursorCol = col;
  editor.cursorRow = row;
}

void EndStroke(StageEditor& editor) {
  if (!editor.stroking) return;
  editor.stroking = false;
  // A stroke that changed nothing leaves nothing to undo, and does not forget what redo held.
  if (!editor.strokeChanged) {
    // The last copy is still the one BeginStroke pushed, because every other function that pushes
    // to undo ends the stroke first.
    editor.undo.pop_back();
  } else {
    editor.redo.clear();
  }
}

void SetCellUnderCursor(StageEditor& editor, Brush brush) {
  BeginStroke(editor);
  PaintTo(editor, editor.cursorCol, editor.cursorRow, brush);
  EndStroke(editor);
}

void MoveCursor(StageEditor& editor, int32_t dx, int32_t dy) {
  const int32_t col = editor.cursorCol + dx;
  const int32_t row = editor.cursorRow + dy;
  // A move that would leave the playfield is dropped whole, in both directions, rather than cut
  // short at the edge.
  if (IsEditableCell(col, row)) {
    editor.cursorCol = col;
    editor.cursorRow = row;
  }
}

namespace {

// For changes to the name or theme alone: only those two are compared, so a change to the board by
// itself would stay without an undo entry. Setting the same value again leaves history and
// revision as they were.
template <typename Change>
void EditWhole(StageEditor& editor, Change change) {
  EndStroke(editor);
  PackStage before = editor.stage;
  change(editor.stage);
  if (before.name == editor.stage.name && before.theme == editor.stage.theme) return;
  editor.undo.push_back(std::move(before));
  editor.redo.clear();
  Changed(editor);
}

}  // namespace

void SetStageName(StageEditor& editor, const std::string& name) {
  EditWhole(editor, [&](PackStage& stage) { stage.name = name; });
}

void SetStageTheme(StageEditor& editor, int32_t theme) {
  // A theme outside 1 to 4 is ignored without a word to the caller.
  if (theme < 1 || theme > 4) return;
  EditWhole(editor, [&](PackStage& stage) { stage.theme = theme; });
}

// stage must not refer into editor.undo, which may move its elements when it grows. An entry is
// added even when the new stage equals the old.
void ReplaceStage(StageEditor& editor, const PackStage& stage) {
  EndStroke(editor);
  editor.undo.push_back(editor.stage);
  editor.redo.clear();
  editor.stage = stage;
  if (!IsEditableCell(stage.startCol, stage.startRow)) {
    editor.stage.startCol = 0;
    editor.stage.startRow = 0;
  }
  editor.stage.blockTotal = BlocksLeft(editor.stage.board);
  Changed(editor);
}

bool UndoEdit(StageEditor& editor) {
  // An undo in the middle of a drag first turns the stroke into a finished edit, then takes all of
  // it back.
  EndStroke(editor);
  if (editor.undo.empty()) return false;
  editor.redo.push_back(std::move(editor.stage));
  editor.stage = std::move(editor.undo.back());
  editor.undo.pop_back();
  // The revision rises on undo as well, so it never returns to a number that stood for another
  // stage.
  Changed(editor);
  return true;
}

bool RedoEdit(StageEditor& editor) {
  EndStroke(editor);
  if (editor.redo.empty()) return false;
  // Pushes to undo without clearing redo, so several edits can be done again in a row.
  editor.undo.push_back(std::move(editor.stage));
  editor.stage = std::move(editor.redo.back());
  editor.redo.pop_back();
  Changed(editor);
  return true;
}

// The moves are not tried here, so the caller must offer only moves that clear the present stage.
// A tie keeps the older ones. Changed is not called, as it would erase what was just stored.
void OfferSolution(StageEditor& editor, const std::string& moves) {
  if (!moves.empty() && (editor.knownMoves.empty() || moves.size() < editor.knownMoves.size())) {
    editor.knownMoves = moves;
  }
}

bool IsPlayable(const PackStage& stage) {
  return CheckStageRules(stage.board, stage.startCol, stage.startRow).empty();
}

// Every cell outside the playfield becomes wall. The block total is not set here; OpenEditor and
// ReplaceStage count it themselves.
PackStage BlankStage() {
  PackStage stage;
  for (int32_t col = 0; col < kBoardColumns; ++col) {
    for (int32_t row = 0; row < kBoardRows; ++row) {
      stage.board.cell[col][row] = IsEditableCell(col, row) ? Empty : Wall;
    }
  }
  stage.startCol = kFirstPlayCol;
  stage.startRow = kFirstPlayRow;
  return stage;
}
