// The editor's model: painting with a stroke and from the keyboard, the start, and undo and redo
// of whole strokes as far back as the editor was opened.
#include "game/stage_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/position.h"

namespace {

// The playfield's rows as pack symbols, start included, for readable expectations.
std::vector<std::string> Rows(const PackStage& stage, int32_t rows, int32_t cols) {
  std::vector<std::string> out;
  for (int32_t row = kFirstPlayRow; row < kFirstPlayRow + rows; ++row) {
    std::string line;
    for (int32_t col = kFirstPlayCol; col < kFirstPlayCol + cols; ++col) {
      const bool start = stage.startCol == col && stage.startRow == row;
      line += start ? '@' : ".#RBGYPUK"[stage.board.cell[col][row]];
    }
    out.push_back(line);
  }
  return out;
}

StageEditor Blank() {
  StageEditor editor;
  OpenEditor(editor, BlankStage());
  return editor;
}

TEST(StageEditor, ADragPaintsEveryCellOnItsLineAsOneEdit) {
  StageEditor editor = Blank();
  BeginStroke(editor);
  PaintTo(editor, 2, 1, Brush::Wall);
  PaintTo(editor, 6, 3, Brush::Wall);  // a quick drag: the cells between are painted too
  PaintTo(editor, 6, 3, Brush::Wall);
  EndStroke(editor);
  EXPECT_EQ(Rows(editor.stage, 4, 7),
            (std::vector<std::string>{"@#.....", "..##...", "....##.", "......."}));
  EXPECT_EQ(editor.undo.size(), 1u);

  ASSERT_TRUE(UndoEdit(editor));
  EXPECT_TRUE(SameBoard(editor.stage.board, BlankStage().board));
  EXPECT_FALSE(UndoEdit(editor));
  ASSERT_TRUE(RedoEdit(editor));
  EXPECT_EQ(Rows(editor.stage, 2, 4), (std::vector<std::string>{"@#..", "..##"}));
  EXPECT_FALSE(RedoEdit(editor));
}

TEST(StageEditor, TheKeyboardSetsTheCellUnderTheCursorWithThePacksSymbols) {
  StageEditor editor = Blank();
  const struct {
    int32_t dx, dy;
    char symbol;
  } keys[] = {{1, 0, 'R'}, {1, 0, 'R'}, {0, 1, '#'}, {-1, 0, 'K'}, {-5, 0, '@'}, {0, -9, 'K'}};
  for (const auto& key : keys) {
    MoveCursor(editor, key.dx, key.dy);
    Brush brush{};
    ASSERT_TRUE(BrushForSymbol(key.symbol, &brush));
    SetCellUnderCursor(editor, brush);
  }
  // The cursor stops at the edge, so the start takes the black block's cell and the last K
  // lands on the start, leaving the stage without one.
  EXPECT_EQ(Rows(editor.stage, 2, 4), (std::vector<std::string>{".RR.", ".K#."}));
  EXPECT_EQ(editor.stage.startCol, 0);
  EXPECT_EQ(editor.stage.blockTotal, 3);
  EXPECT_EQ(editor.undo.size(), 6u);

  Brush brush{};
  EXPECT_FALSE(BrushForSymbol('x', &brush));
  EXPECT_FALSE(BrushForSymbol('\0', &brush));
  for (char symbol : std::string(".#RBGYPUK@")) {
    ASSERT_TRUE(BrushForSymbol(symbol, &brush));
    EXPECT_EQ(SymbolOfBrush(brush), symbol);
  }
}

TEST(StageEditor, StrokesThatChangeNothingLeaveNoEditAndKeepRedo) {
  StageEditor editor = Blank();
  SetCellUnderCursor(editor, Brush::Red);  // over the start: the start goes
  MoveCursor(editor, 3, 2);
  SetCellUnderCursor(editor, Brush::Start);
  ASSERT_TRUE(UndoEdit(editor));
  const int32_t revision = editor.revision;

  BeginStroke(editor);
  PaintTo(editor, 1, 1, Brush::Red);   // red already
  PaintTo(editor, 0, 5, Brush::Wall);  // outside the playfield
  EndStroke(editor);
  SetStageTheme(editor, 9);  // no such theme
  SetStageName(editor, "");  // the name it has
  EXPECT_EQ(editor.revision, revision);
  EXPECT_EQ(editor.undo.size(), 1u);
  ASSERT_TRUE(RedoEdit(editor));
  EXPECT_EQ(editor.stage.startCol, 4);
  EXPECT_EQ(editor.stage.startRow, 3);

  // A real edit forgets what redo held.
  SetStageName(editor, "First steps");
  EXPECT_FALSE(RedoEdit(editor));
  ASSERT_TRUE(UndoEdit(editor));
  EXPECT_EQ(editor.stage.name, "");
  EXPECT_GT(editor.revision, revision);
}

TEST(StageEditor, OpensACopyWithItsBlocksCountedAndNoHistory) {
  PackStage stage = BlankStage();
  stage.board.cell[3][3] = Blue;
  stage.board.cell[5][3] = Blue;
  stage.startCol = 0;  // a pack's start outside the playfield reads as none
  stage.startRow = 40;
  stage.blockTotal = 99;
  StageEditor editor;
  SetCellUnderCursor(editor, Brush::Wall);
  OpenEditor(editor, stage);
  EXPECT_TRUE(editor.undo.empty());
  EXPECT_EQ(editor.stage.blockTotal, 2);
  EXPECT_EQ(editor.stage.startCol, 0);
  EXPECT_EQ(editor.stage.startRow, 0);
}

// A trial's clear becomes the stage's known solution only where it is the first known or the
// shortest: a clear as long as the known one leaves the known one standing.
TEST(StageEditor, AClearIsKeptAsTheKnownSolutionOnlyWhenShorter) {
  const struct {
    const char* what;
    const char* known;
    const char* cleared;
    const char* kept;
  } cases[] = {
      {"shorter", "RLRRRR", "RRRR", "RRRR"}, {"longer", "RRRR", "RLRRRR", "RRRR"},
      {"as long", "RRRR", "RRLR", "RRRR"},   {"none known", "", "RLRRRR", "RLRRRR"},
      {"no clear", "RRRR", "", "RRRR"},
  };
  for (const auto& c : cases) {
    StageEditor editor = Blank();
    OfferSolution(editor, c.known);
    OfferSolution(editor, c.cleared);
    EXPECT_EQ(editor.knownMoves, c.kept) << c.what;
  }
}

}  // namespace
