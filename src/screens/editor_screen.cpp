// The editor is an addition: the stage select opens it only with the additions on, so nothing here
// runs in the classic game.
#include "screens/editor_screen.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "board/stage_layouts.h"
#include "game/game_state.h"
#include "game/own_pack.h"
#include "platform/platform.h"
#include "screens/play_screen.h"
#include "screens/playfield_drawing.h"
#include "screens/stage_setup.h"
#include "screens/stage_theme.h"
#include "screens/texts.h"

namespace {

// The palette stands on the top of the ring, a slot a brush from the second cell on; the
// name and the theme follow it, and the verdict and the keys run along the bottom of the ring.
constexpr int32_t kPaletteFirstX = kCellPixels;
constexpr int32_t kTopTextY = 8;
constexpr int32_t kThemeX = 12 * kCellPixels;
constexpr int32_t kNameX = 15 * kCellPixels;
constexpr int32_t kBottomTextY = 14 * kCellPixels + 8;
constexpr int32_t kNoteX = kCellPixels;
// The key list stands on the play header's strip, one strip a line.
constexpr int32_t kHelpX = 40;
constexpr int32_t kHelpY = 120;
constexpr int32_t kHelpLineHeight = 26;
constexpr int32_t kHelpTextInset = 5;
// The key that opened the editor may still be held: this many passes it edits nothing.
constexpr int32_t kCooldownOnOpen = 10;
constexpr int32_t kSelectCooldownAfterEditor = 10;
// About four seconds of passes for a note on the bottom line.
constexpr int32_t kNotePasses = 240;

// The pack symbol of a key and the brush it lays, in the order the keys are asked about.
struct SymbolKey {
  int32_t key;
  bool shifted;  // '#' and '@' are Shift with 3 and 2
  Brush brush;
};
constexpr int32_t kKeyR = 19;
constexpr int32_t kKeyB = 48;
constexpr int32_t kKeyG = 34;
constexpr int32_t kKeyP = 25;
constexpr int32_t kKeyU = 22;
constexpr int32_t kKeyK = 37;
constexpr int32_t kKeyT = 20;
constexpr int32_t kKeyS = 31;
constexpr int32_t kKey2 = 3;
constexpr int32_t kKey3 = 4;
constexpr int32_t kKeyPeriod = 52;
constexpr int32_t kKeyF1 = 59;
constexpr int32_t kKeyLeftControl = 29;
constexpr int32_t kKeyRightControl = 157;
const SymbolKey kSymbolKeys[] = {
    {kKeyPeriod, false, Brush::Floor}, {kKey3, true, Brush::Wall},    {kKeyR, false, Brush::Red},
    {kKeyB, false, Brush::Blue},       {kKeyG, false, Brush::Green},  {KeyY, false, Brush::Yellow},
    {kKeyP, false, Brush::Pink},       {kKeyU, false, Brush::Purple}, {kKeyK, false, Brush::Black},
    {kKey2, true, Brush::Start},
};

int32_t BrushImage(const GameState& state, const StageTheme& theme, Brush brush) {
  if (brush == Brush::Start) return state.assets.image[ImgDown1];
  return CellImageOf(state, theme, static_cast<int32_t>(brush));
}

// A cell framed by two corner brackets with a shadow, so that it shows on every tile.
void DrawFrame(const GameState& state, int32_t x, int32_t y) {
  PrintText(x + 1, y + 1, "「", state.assets.colour.black);
  PrintText(x, y, "「", state.assets.colour.white);
  PrintText(x + 17, y + 17, "」", state.assets.colour.black);
  PrintText(x + 16, y + 16, "」", state.assets.colour.white);
}

void DrawKeyList(const GameState& state) {
  const Text lines[] = {Text::EditorKeysCursor, Text::EditorKeysSymbols, Text::EditorKeysBrush,
                        Text::EditorKeysUndo,   Text::EditorKeysTheme,   Text::EditorKeysPlay,
                        Text::EditorKeysSave,   Text::EditorKeysLeave};
  int32_t y = kHelpY;
  for (const Text line : lines) {
    BlitImage(0, y, state.assets.image[ImgHeaderStrip], 1);
    PrintText(kHelpX, y + kHelpTextInset, TextOf(state.run.language, line),
              state.assets.colour.white);
    y += kHelpLineHeight;
  }
}

// A text on the ring, with a shadow so that it reads on every theme's wall.
void PrintOnRing(const GameState& state, int32_t x, int32_t y, const char* text) {
  PrintText(x + 1, y + 1, text, state.assets.colour.black);
  PrintText(x, y, text, state.assets.colour.white);
}

bool Either(KeyReader& keys, int32_t left, int32_t right) {
  return keys.Held(left) || keys.Held(right);
}

// The arrows move the cursor, repeating while held; Space held paints the brush on the way.
bool ReadCursorKeys(GameState& state) {
  KeyReader& keys = state.input;
  StageEditor& editor = state.editor;
  const struct {
    int32_t key, dx, dy;
  } arrows[] = {{KeyUp, 0, -1}, {KeyDown, 0, 1}, {KeyLeft, -1, 0}, {KeyRight, 1, 0}};
  int32_t held = 0;
  for (const auto& arrow : arrows) {
    if (keys.Held(arrow.key)) held = arrow.key;
  }
  const bool painting = keys.Held(KeySpace);
  if (painting && keys.Pressed(KeySpace)) SetCellUnderCursor(editor, editor.brush);
  if (!keys.Repeats(held)) return painting;
  for (const auto& arrow : arrows) {
    if (arrow.key != held) continue;
    MoveCursor(editor, arrow.dx, arrow.dy);
    if (painting) SetCellUnderCursor(editor, editor.brush);
  }
  return true;
}

// Z undoes and Shift+Z or Ctrl+Y redoes (Y alone lays yellow); Ctrl+Z undoes too.
bool ReadHistoryKeys(GameState& state) {
  KeyReader& keys = state.input;
  const bool control = Either(keys, kKeyLeftControl, kKeyRightControl);
  const bool shift = Either(keys, KeyLeftShift, KeyRightShift);
  if (keys.Pressed(KeyZ)) {
    if (shift) {
      RedoEdit(state.editor);
    } else {
      UndoEdit(state.editor);
    }
    return true;
  }
  if (control && keys.Pressed(KeyY)) {
    RedoEdit(state.editor);
    return true;
  }
  return control;  // Ctrl with any other key lays nothing
}

void ReadSymbolKeys(GameState& state) {
  KeyReader& keys = state.input;
  StageEditor& editor = state.editor;
  const bool shift = Either(keys, KeyLeftShift, KeyRightShift);
  for (const SymbolKey& symbol : kSymbolKeys) {
    if (symbol.shifted == shift && keys.Pressed(symbol.key)) {
      editor.brush = symbol.brush;
      SetCellUnderCursor(editor, symbol.brush);
    }
  }
  if (keys.Pressed(KeyTab)) {
    const int32_t step = shift ? kBrushCount - 1 : 1;
    editor.brush = static_cast<Brush>((static_cast<int32_t>(editor.brush) + step) % kBrushCount);
  }
  if (keys.Pressed(kKeyT)) {
    SetStageTheme(editor, editor.stage.theme % 4 + 1);
    StartMusicLoop(ThemeOfGroup(editor.stage.theme).music);
  }
}

// The brush of the palette slot at a picture pixel on the top row; false off the palette.
bool PaletteSlotAt(int32_t x, int32_t y, Brush* brush) {
  if (y < 0 || y >= kCellPixels || x < kPaletteFirstX) return false;
  const int32_t slot = (x - kPaletteFirstX) / kCellPixels;
  if (slot >= kBrushCount) return false;
  *brush = static_cast<Brush>(slot);
  return true;
}

// The left button paints the brush and the right one floor: a press starts a stroke, a drag paints
// every cell on its way, the release ends it. A click on the palette picks the brush, and the
// cursor follows the pointer over the playfield.
void ReadPointerEdits(GameState& state, const PointerLook& look) {
  StageEditor& editor = state.editor;
  EditorScreen& screen = state.editorScreen;
  const int32_t col = look.over ? look.x / kCellPixels : 0;
  const int32_t row = look.over ? look.y / kCellPixels : 0;
  if (look.over && (look.x != screen.pointerX || look.y != screen.pointerY) &&
      IsEditableCell(col, row)) {
    editor.cursorCol = col;
    editor.cursorRow = row;
  }
  screen.pointerX = look.x;
  screen.pointerY = look.y;

  if (screen.strokeButton == 0) {
    Brush picked{};
    if (look.leftPressed && PaletteSlotAt(look.x, look.y, &picked)) {
      editor.brush = picked;
    } else if (look.leftPressed || look.rightPressed) {
      screen.strokeButton = look.leftPressed ? 1 : 2;
      BeginStroke(editor);
    }
  }
  if (screen.strokeButton == 0) return;
  const bool left = screen.strokeButton == 1;
  const Brush brush = left ? editor.brush : Brush::Floor;
  if (look.over) PaintTo(editor, col, row, brush);
  if (left ? !look.leftHeld : !look.rightHeld) {
    EndStroke(editor);
    screen.strokeButton = 0;
  }
}

void Note(GameState& state, Text text, int32_t value) {
  state.editorScreen.note = TextOf(state.run.language, text);
  state.editorScreen.noteValue = value;
  state.editorScreen.notePasses = kNotePasses;
}

// The stage on the full play screen, as a set of its own that keeps no file: Escape or the clear
// comes back to the editor as it was, and a clear's moves become the stage's known solution when
// they are the fewest yet.
EditorPassResult TryStage(GameState& state) {
  StageEditor& editor = state.editor;
  if (!IsPlayable(editor.stage)) {
    Note(state, Text::EditorCannotPlay, 0);
    return EditorPassResult::NextPass;
  }
  StageSetRecords& trial = state.sets.trial;
  trial = StageSetRecords{};
  trial.keepsNothing = true;
  auto pack = std::make_shared<StagePack>();
  pack->stages.push_back(editor.stage);
  trial.pack = std::move(pack);
  trial.bestKnown[1] = static_cast<int32_t>(editor.knownMoves.size());
  trial.bestKnownMoves[1] = editor.knownMoves;
  const int32_t stageUnderCursor = state.play.stage;
  state.sets.trying = true;
  state.play.stage = 1;
  ResetPlayer(state);
  const PlayResult result = EnterPlay(state);
  state.sets.trying = false;
  state.play.stage = stageUnderCursor;
  if (result == PlayResult::EndProgram) return EditorPassResult::EndProgram;

  const std::string cleared = trial.ownBestMoves[1];
  trial = StageSetRecords{};
  if (!cleared.empty()) {
    OfferSolution(editor, cleared);
    Note(state, Text::EditorClearedFormat, static_cast<int32_t>(cleared.size()));
  }
  StartMusicLoop(ThemeOfGroup(editor.stage.theme).music);
  state.editorScreen.cooldownPasses = kCooldownOnOpen;
  state.input.RestartPointer();
  return EditorPassResult::NextPass;
}

// The stage select offers the pack saved into from now on, with the stage as saved; its progress
// is kept where a pack of that file name keeps it.
void OfferSavedPack(GameState& state, const std::shared_ptr<const StagePack>& pack) {
  const std::string savePath =
      "packs/" + std::filesystem::path(state.editorScreen.packPath).filename().string() + ".dat";
  std::vector<PackFile>& choices = state.sets.packChoices;
  const auto known = std::find_if(choices.begin(), choices.end(),
                                  [&](const PackFile& file) { return file.savePath == savePath; });
  if (known != choices.end()) {
    known->pack = pack;
  } else {
    choices.push_back(PackFile{pack, {}, savePath});
  }
}

// S writes the stage into its pack: over the stage it came from there, or as a new one after the
// others.
void SaveStage(GameState& state) {
  EditorScreen& screen = state.editorScreen;
  const PackSaving saving =
      SaveStageInPack(screen.packPath, SolutionsPathOf(screen.packPath), state.editor.stage,
                      screen.packStage, state.editor.knownMoves);
  if (saving.Saved()) {
    screen.packStage = saving.stageNumber;
    OfferSavedPack(state, saving.pack);
    Note(state, Text::EditorSavedFormat, saving.stageNumber);
    return;
  }
  std::fprintf(stderr, "tessarind: the stage was not saved: %s\n", saving.why.c_str());
  switch (saving.outcome) {
    case PackSaving::Outcome::Unplayable:
      Note(state, Text::EditorCannotPlay, 0);
      break;
    case PackSaving::Outcome::Full:
      Note(state, Text::EditorPackFull, 0);
      break;
    case PackSaving::Outcome::Unreadable:
      Note(state, Text::EditorPackUnreadable, 0);
      break;
    default:
      Note(state, Text::EditorNotSaved, 0);
      break;
  }
}

}  // namespace

PackStage StageToEdit(const GameState& state, int32_t stage) {
  const StageSetRecords& records = Records(state);
  if (records.pack && stage >= 1 && stage <= static_cast<int32_t>(records.pack->stages.size())) {
    return records.pack->stages[static_cast<size_t>(stage - 1)];
  }
  return BuiltInStage(stage >= 1 && stage <= kStageCount ? stage : 1);
}

void DrawEditor(const GameState& state) {
  const StageEditor& editor = state.editor;
  const StageTheme& theme = ThemeOfGroup(editor.stage.theme);
  DrawStageGround(state, theme);
  DrawStageCells(state, theme, editor.stage.board);
  if (editor.stage.startCol != 0) {
    BlitImage(editor.stage.startCol * kCellPixels, editor.stage.startRow * kCellPixels,
              state.assets.image[ImgDown1], 1);
  }

  for (int32_t i = 0; i < kBrushCount; ++i) {
    const int32_t x = kPaletteFirstX + i * kCellPixels;
    BlitImage(x, 0, BrushImage(state, theme, static_cast<Brush>(i)), 1);
    if (static_cast<Brush>(i) == editor.brush) DrawFrame(state, x, 0);
  }
  const char* themeFormat = TextOf(state.run.language, Text::EditorThemeFormat);
  PrintFormatted(kThemeX + 1, kTopTextY + 1, state.assets.colour.black, themeFormat,
                 editor.stage.theme);
  PrintFormatted(kThemeX, kTopTextY, state.assets.colour.white, themeFormat, editor.stage.theme);
  const std::string name = editor.stage.name.empty()
                               ? TextOf(state.run.language, Text::EditorNoName)
                               : editor.stage.name;
  PrintOnRing(state, kNameX, kTopTextY, name.c_str());

  DrawFrame(state, editor.cursorCol * kCellPixels, editor.cursorRow * kCellPixels);
  const EditorScreen& screen = state.editorScreen;
  if (screen.notePasses > 0) {
    const char* note = screen.note;
    PrintFormatted(kNoteX + 1, kBottomTextY + 1, state.assets.colour.black, note, screen.noteValue);
    PrintFormatted(kNoteX, kBottomTextY, state.assets.colour.yellow, note, screen.noteValue);
  } else if (!editor.knownMoves.empty()) {
    const char* known = TextOf(state.run.language, Text::EditorKnownFormat);
    const int32_t count = static_cast<int32_t>(editor.knownMoves.size());
    PrintFormatted(kNoteX + 1, kBottomTextY + 1, state.assets.colour.black, known, count);
    PrintFormatted(kNoteX, kBottomTextY, state.assets.colour.white, known, count);
  }
  const char* keysHint = TextOf(state.run.language, Text::EditorKeysHint);
  PrintOnRing(state, kPictureWidth - 8 - TextWidth(keysHint), kBottomTextY, keysHint);
}

EditorResult RunEditor(GameState& state, const PackStage& stage, const std::string& knownMoves,
                       const std::string& packPath, int32_t packStage) {
  OpenEditor(state.editor, stage);
  OfferSolution(state.editor, knownMoves);
  state.editorScreen = EditorScreen{};
  state.editorScreen.packPath = packPath;
  state.editorScreen.packStage = packStage;
  state.editorScreen.cooldownPasses = kCooldownOnOpen;
  state.input.RestartPointer();
  StartMusicLoop(ThemeOfGroup(state.editor.stage.theme).music);
  EditorPassResult result = EditorPassResult::NextPass;
  while ((result = EditorPass(state)) == EditorPassResult::NextPass) {
  }
  StartMusicLoop(kTitleMusic);
  state.select.cooldownPasses = kSelectCooldownAfterEditor;
  return result == EditorPassResult::EndProgram ? EditorResult::EndProgram
                                                : EditorResult::BackToSelect;
}

EditorResult RunStartingEditor(GameState& state) {
  const RunChoices& run = state.run;
  if (run.editPack.empty()) {
    return RunEditor(state, BlankStage(), "", kOwnPackPath, 0);
  }
  const bool inPack = run.editPackRead && run.editStage >= 1 &&
                      run.editStage <= static_cast<int32_t>(run.editPackRead->stages.size());
  return RunEditor(
      state,
      inPack ? run.editPackRead->stages[static_cast<size_t>(run.editStage - 1)] : BlankStage(), "",
      run.editPack, inPack ? run.editStage : 0);
}

EditorPassResult EditorPass(GameState& state) {
  if (!CycleFrame()) {
    ShutdownPlatform();
    return EditorPassResult::EndProgram;
  }
  DrawEditor(state);
  KeyReader& keys = state.input;
  if (keys.Held(kKeyF1)) DrawKeyList(state);

  EditorScreen& screen = state.editorScreen;
  if (screen.notePasses > 0) screen.notePasses -= 1;
  // Looked at in every pass, so that a press is told on the pass it comes.
  const PointerLook look = keys.LookAtPointer();
  if (screen.cooldownPasses > 0) {
    screen.cooldownPasses -= 1;
    // Keys still held from the screen before count as held, so they press nothing.
    keys.TakeAsHeld({KeyEscape, KeyEnter, KeyZ, KeySpace, KeyTab});
    return EditorPassResult::NextPass;
  }
  ReadPointerEdits(state, look);
  if (screen.strokeButton != 0) return EditorPassResult::NextPass;  // the keys wait for the stroke
  if (keys.Pressed(KeyEscape)) return EditorPassResult::BackToSelect;
  if (keys.Pressed(KeyEnter)) return TryStage(state);
  if (ReadHistoryKeys(state)) return EditorPassResult::NextPass;
  if (ReadCursorKeys(state)) return EditorPassResult::NextPass;
  ReadSymbolKeys(state);
  if (keys.Pressed(kKeyS)) SaveStage(state);
  return EditorPassResult::NextPass;
}
