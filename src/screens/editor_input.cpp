/*
 * Turns pointer, key and typed-text input into edits on the state's StageEditor, one call a pass.
 * EditorPass tries the pointer first, then the history keys, then the cursor keys, and a true
 * result from any of them ends the pass, so one press is not also laid as a symbol or read as a
 * command. The stroke button and last pointer position live in EditorScreen between passes. While
 * a name is being typed, ReadNameEntry takes the place of all the others and works on a draft.
 */
#include "screens/editor_input.h"

#include <cctype>

#include "board/share_code.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "screens/stage_theme.h"

namespace {

bool Either(KeyReader& keys, int32_t left, int32_t right) {
  return keys.Held(left) || keys.Held(right);
}

// The bytes of the last character of a UTF-8 text, lead byte and continuations together.
size_t LastCharacterSize(const std::string& text) {
  size_t size = 0;
  while (size < text.size()) {
    size += 1;
    const auto byte = static_cast<unsigned char>(text[text.size() - size]);
    // Continuation bytes have the form 10xxxxxx, so the walk back stops at the first byte that is
    // not one. For "é" (C3 A9) it counts A9, then C3, and gives 2; an empty text gives 0.
    if ((byte & 0xC0) != 0x80) break;
  }
  return size;
}

// A name keeps to one line of printable characters, no longer than a share code carries.
void AppendToName(std::string& name, const std::string& typed) {
  for (const char c : typed) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) continue;
    // At the bound, continuation bytes still go on, so a character begun just before it runs over
    // and is then taken off whole by the loop below.
    if (name.size() >= kMaxShareNameBytes && (byte & 0xC0) != 0x80) break;
    name += c;
  }
  // A character cut short at the bound is no character.
  while (name.size() > kMaxShareNameBytes) name.resize(name.size() - LastCharacterSize(name));
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool PaletteSlotAt(int32_t x, int32_t y, int32_t* slot) {
  // The first cell of the row is no slot; slot 0 covers x from kCellPixels to 2 * kCellPixels - 1.
  // On false, slot is left unwritten.
  if (y < 0 || y >= kCellPixels || x < kCellPixels) return false;
  const int32_t at = (x - kCellPixels) / kCellPixels;
  if (at >= kBrushCount) return false;
  *slot = at;
  return true;
}

bool ReadPointerEdits(GameState& state, const PointerLook& look) {
  StageEditor& editor = state.editor;
  EditorScreen& screen = state.editorScreen;
  const int32_t col = look.over ? look.x / kCellPixels : 0;
  const int32_t row = look.over ? look.y / kCellPixels : 0;
  // Only a pointer that has moved takes the cursor along; a mouse at rest would otherwise pull it
  // back from where the arrows put it.
  if (look.over && (look.x != screen.pointerX || look.y != screen.pointerY) &&
      IsEditableCell(col, row)) {
    editor.cursorCol = col;
    editor.cursorRow = row;
  }
  screen.pointerX = look.x;
  screen.pointerY = look.y;

  if (screen.strokeButton == 0) {
    int32_t slot = 0;
    // A press on the palette starts no stroke, so dragging on from there paints nothing.
    if (look.leftPressed && PaletteSlotAt(look.x, look.y, &slot)) {
      editor.brush = static_cast<Brush>(slot);
    } else if (look.leftPressed || look.rightPressed) {
      screen.strokeButton = look.leftPressed ? 1 : 2;
      BeginStroke(editor);
    }
  }
  if (screen.strokeButton == 0) return false;
  const bool left = screen.strokeButton == 1;
  // Painted before the release is checked, so a click that begins and ends within one pass still
  // sets its cell.
  if (look.over) PaintTo(editor, col, row, left ? editor.brush : Brush::Floor);
  if (left ? !look.leftHeld : !look.rightHeld) {
    EndStroke(editor);
    screen.strokeButton = 0;
  }
  return screen.strokeButton != 0;
}

bool ReadHistoryKeys(GameState& state) {
  KeyReader& keys = state.input;
  if (keys.Pressed(KeyZ)) {
    if (Either(keys, KeyLeftShift, KeyRightShift)) {
      RedoEdit(state.editor);
    } else {
      UndoEdit(state.editor);
    }
    return true;
  }
  if (keys.Pressed(KeyY) && Either(keys, kEditorKeyLeftControl, kEditorKeyRightControl)) {
    RedoEdit(state.editor);
    return true;
  }
  return false;
}

bool ReadCursorKeys(GameState& state) {
  KeyReader& keys = state.input;
  StageEditor& editor = state.editor;
  const struct {
    int32_t key, dx, dy;
  } arrows[] = {{KeyUp, 0, -1}, {KeyDown, 0, 1}, {KeyLeft, -1, 0}, {KeyRight, 1, 0}};
  int32_t held = 0;
  // The last match wins, so with several arrows down Right goes before Left, Left before Down, and
  // Down before Up. With none down, held stays 0.
  for (const auto& arrow : arrows) {
    if (keys.Held(arrow.key)) held = arrow.key;
  }
  const bool painting = keys.Held(KeySpace);
  if (painting && keys.Pressed(KeySpace)) SetCellUnderCursor(editor, editor.brush);
  // Space held without a step still counts as acting, so EditorPass reads no symbols or commands
  // while painting.
  if (!keys.Repeats(held)) return painting;
  for (const auto& arrow : arrows) {
    if (arrow.key != held) continue;
    MoveCursor(editor, arrow.dx, arrow.dy);
    // After the move, so the paint lands on the cell just reached; the one left behind was painted
    // earlier.
    if (painting) SetCellUnderCursor(editor, editor.brush);
  }
  return true;
}

void LaySymbols(GameState& state, const std::string& typed) {
  for (const char c : typed) {
    Brush brush{};
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes of non-ASCII text can be.
    if (BrushForSymbol(static_cast<char>(std::toupper(static_cast<unsigned char>(c))), &brush)) {
      state.editor.brush = brush;
      SetCellUnderCursor(state.editor, brush);
    }
  }
}

void ReadBrushAndThemeKeys(GameState& state) {
  KeyReader& keys = state.input;
  StageEditor& editor = state.editor;
  if (keys.Pressed(KeyTab)) {
    const bool back = Either(keys, KeyLeftShift, KeyRightShift);
    // Adding kBrushCount - 1 steps back by one without going negative: from brush 0 the remainder
    // is kBrushCount - 1, the last brush.
    const int32_t step = back ? kBrushCount - 1 : 1;
    editor.brush = static_cast<Brush>((static_cast<int32_t>(editor.brush) + step) % kBrushCount);
  }
  if (keys.Pressed(kEditorKeyT)) {
    // Themes run from 1 to 4: 3 goes to 4, and 4 % 4 + 1 wraps to 1.
    SetStageTheme(editor, editor.stage.theme % 4 + 1);
    StartMusicLoop(ThemeOfGroup(editor.stage.theme).music);
  }
}

void StartNameEntry(GameState& state) {
  EditorScreen& screen = state.editorScreen;
  screen.naming = true;
  screen.nameDraft = state.editor.stage.name;
  // The keys that end the entry count as held until they go up, so the N that began it and a
  // held Enter or Escape act on nothing.
  state.input.TakeAsHeld({KeyEnter, KeyEscape, KeyBackspace});
}

void ReadNameEntry(GameState& state, const std::string& typed) {
  EditorScreen& screen = state.editorScreen;
  KeyReader& keys = state.input;
  AppendToName(screen.nameDraft, typed);
  // Runs after the typed text is added, so Backspace can take off a character that came in the
  // same pass.
  if (keys.Repeats(keys.Held(KeyBackspace) ? KeyBackspace : 0) && !screen.nameDraft.empty()) {
    screen.nameDraft.resize(screen.nameDraft.size() - LastCharacterSize(screen.nameDraft));
  }
  if (keys.Pressed(KeyEnter)) {
    // Trimmed only here, since trimming the draft as it grows would swallow the space between two
    // words.
    SetStageName(state.editor, Trimmed(screen.nameDraft));
    screen.naming = false;
  } else if (keys.Pressed(KeyEscape)) {
    screen.naming = false;
  }
}
