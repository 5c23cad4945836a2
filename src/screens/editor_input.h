// How the editor reads the player: the pointer's strokes, the cursor's keys, the pack symbols as
// they are typed (by the keyboard's layout, so "#" and "@" are wherever the keyboard has them),
// the history's keys, and the stage's name as it is typed.
#pragma once

#include <string>

#include "game/pointer_reader.h"

struct GameState;

// Keys of the editor's own that the platform's list does not name.
constexpr int32_t kEditorKeyT = 20;
constexpr int32_t kEditorKeyS = 31;
constexpr int32_t kEditorKeyN = 49;
constexpr int32_t kEditorKeyC = 46;
constexpr int32_t kEditorKeyV = 47;
constexpr int32_t kEditorKeyF1 = 59;
constexpr int32_t kEditorKeyLeftControl = 29;
constexpr int32_t kEditorKeyRightControl = 157;

// The brush of the palette slot at a picture pixel on the top row; false off the palette.
bool PaletteSlotAt(int32_t x, int32_t y, int32_t* slot);

// The left button paints the brush and the right one floor: a press starts a stroke, a drag
// paints every cell on its way, the release ends it. A click on the palette picks the brush, and
// the cursor follows the pointer over the playfield. True while a stroke goes on.
bool ReadPointerEdits(GameState& state, const PointerLook& look);

// Z undoes, Shift+Z or Ctrl+Y redoes (Y alone lays yellow), Ctrl+Z undoes too. True when it acted.
bool ReadHistoryKeys(GameState& state);

// The arrows move the cursor, repeating while held; Space paints the brush on the cursor's cell,
// and held, on every cell the cursor goes to. True when it acted.
bool ReadCursorKeys(GameState& state);

// Each pack symbol in typed (". # R B G Y P U K @", letters in either case) sets the cell under
// the cursor and becomes the brush; every other character is no edit.
void LaySymbols(GameState& state, const std::string& typed);

// Tab and Shift+Tab go through the brushes; T to the next theme, its music at once.
void ReadBrushAndThemeKeys(GameState& state);

// While the name is being typed: typed text goes on it, Backspace takes the last character off,
// Enter keeps it as the stage's name (an edit, undone as any) and Escape leaves it as it was.
void ReadNameEntry(GameState& state, const std::string& typed);
void StartNameEntry(GameState& state);
