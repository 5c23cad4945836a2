// The editor is an addition: the stage select opens it only with the additions on, so nothing here
// runs in the classic game.
#include "screens/editor_screen.h"

#include <memory>
#include <string>

#include "board/stage_layouts.h"
#include "game/best_known.h"
#include "game/game_state.h"
#include "game/own_pack.h"
#include "game/pack_file.h"
#include "platform/platform.h"
#include "screens/editor_actions.h"
#include "screens/editor_input.h"
#include "screens/editor_verdict_line.h"
#include "screens/playfield_drawing.h"
#include "screens/stage_theme.h"
#include "screens/texts.h"

namespace {

// The palette stands on the top of the ring, a slot a brush from the second cell on; the
// name and the theme follow it, and the verdict and the keys run along the bottom of the ring.
constexpr int32_t kPaletteFirstX = kCellPixels;
constexpr int32_t kPaletteStripY = 3;
constexpr int32_t kTopTextY = 8;
constexpr int32_t kThemeX = 12 * kCellPixels;
constexpr int32_t kNameX = 15 * kCellPixels;
constexpr int32_t kBottomTextY = 14 * kCellPixels + 8;
constexpr int32_t kNoteX = kCellPixels;
// The key list stands on the play header's strip, one strip a line.
constexpr int32_t kHelpX = 40;
constexpr int32_t kHelpY = 80;
constexpr int32_t kHelpLineHeight = 26;
constexpr int32_t kHelpTextInset = 5;
// The key that opened the editor may still be held: this many passes it edits nothing.
constexpr int32_t kCooldownOnOpen = 10;
constexpr int32_t kSelectCooldownAfterEditor = 10;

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
  const Text lines[] = {Text::EditorKeysMouse, Text::EditorKeysCursor, Text::EditorKeysSymbols,
                        Text::EditorKeysBrush, Text::EditorKeysUndo,   Text::EditorKeysTheme,
                        Text::EditorKeysName,  Text::EditorKeysCode,   Text::EditorKeysPlay,
                        Text::EditorKeysSave,  Text::EditorKeysLeave};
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

}  // namespace

PackStage StageToEdit(const GameState& state, int32_t stage) {
  const StageSetRecords& records = Records(state);
  if (records.pack && stage >= 1 && stage <= static_cast<int32_t>(records.pack->stages.size())) {
    return records.pack->stages[static_cast<size_t>(stage - 1)];
  }
  return BuiltInStage(stage >= 1 && stage <= kStageCount ? stage : 1);
}

std::string KnownMovesToEdit(const GameState& state, int32_t stage) {
  if (stage < 1 || stage >= kBestStepSlots) return "";
  // The shorter of the two, by the editor's own rule. Without them a longer trial would pass for
  // the stage's first clear, and S would write it over the pack's line (or, with no trial at all,
  // drop the line).
  StageEditor known;
  OfferSolution(known, Records(state).bestKnownMoves[stage]);
  OfferSolution(known, Records(state).packKnownMoves[stage]);
  return known.knownMoves;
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

  // The play header's strip under the palette, so that the floor and wall slots stand out from
  // a ring of the same tiles.
  BlitImage(0, kPaletteStripY, state.assets.image[ImgHeaderStrip], 1);
  for (int32_t i = 0; i < kBrushCount; ++i) {
    const int32_t x = kPaletteFirstX + i * kCellPixels;
    BlitImage(x, 0, BrushImage(state, theme, static_cast<Brush>(i)), 1);
    if (static_cast<Brush>(i) == editor.brush) DrawFrame(state, x, 0);
  }
  const char* themeFormat = TextOf(state.run.language, Text::EditorThemeFormat);
  PrintFormatted(kThemeX + 1, kTopTextY + 1, state.assets.colour.black, themeFormat,
                 editor.stage.theme);
  PrintFormatted(kThemeX, kTopTextY, state.assets.colour.white, themeFormat, editor.stage.theme);
  const EditorScreen& screen = state.editorScreen;
  if (!screen.naming) {
    const std::string name = editor.stage.name.empty()
                                 ? TextOf(state.run.language, Text::EditorNoName)
                                 : editor.stage.name;
    PrintOnRing(state, kNameX, kTopTextY, name.c_str());
  }

  DrawFrame(state, editor.cursorCol * kCellPixels, editor.cursorRow * kCellPixels);
  if (screen.naming) {
    // The name being typed takes the bottom line, with a caret after it.
    const std::string line =
        std::string(TextOf(state.run.language, Text::EditorNaming)) + screen.nameDraft + "_";
    PrintOnRing(state, kNoteX, kBottomTextY, line.c_str());
    return;
  }
  if (screen.notePasses > 0) {
    const char* note = screen.note;
    PrintFormatted(kNoteX + 1, kBottomTextY + 1, state.assets.colour.black, note, screen.noteValue);
    PrintFormatted(kNoteX, kBottomTextY, state.assets.colour.yellow, note, screen.noteValue);
  } else {
    DrawEditorVerdict(state);
  }
  const char* keysHint = TextOf(state.run.language, Text::EditorKeysHint);
  // On the upper of the row's two lines, so that the verdict's second line runs under it.
  PrintOnRing(state, kPictureWidth - 8 - TextWidth(keysHint), kBottomTextY - 7, keysHint);
}

EditorResult RunEditor(GameState& state, const PackStage& stage, const std::string& knownMoves,
                       const std::string& packPath, int32_t packStage) {
  OpenEditor(state.editor, stage);
  OfferSolution(state.editor, knownMoves);
  state.editorScreen = EditorScreen{};
  state.editorScreen.packPath = packPath;
  state.editorScreen.packStage = packStage;
  const int64_t nodes = state.run.verdictNodes;
  state.editorScreen.verdict =
      std::make_unique<VerdictState>(nodes > 0 ? VerdictBudget{nodes, nodes} : VerdictBudget{});
  state.editorScreen.cooldownPasses = kCooldownOnOpen;
  state.input.RestartPointer();
  // Symbols and names are read as typed, by the keyboard's layout, while the editor is open.
  StartTextEntry();
  StartMusicLoop(ThemeOfGroup(state.editor.stage.theme).music);
  EditorPassResult result = EditorPassResult::NextPass;
  while ((result = EditorPass(state)) == EditorPassResult::NextPass) {
  }
  StopTextEntry();
  state.editorScreen.verdict.reset();  // drops a search still running
  StartMusicLoop(kTitleMusic);
  state.select.cooldownPasses = kSelectCooldownAfterEditor;
  return result == EditorPassResult::EndProgram ? EditorResult::EndProgram
                                                : EditorResult::BackToSelect;
}

EditorResult RunStartingEditor(GameState& state) {
  const EditorStart& edit = state.run.edit;
  if (edit.packPath.empty()) {
    return RunEditor(state, BlankStage(), "", kOwnPackPath, 0);
  }
  const bool inPack =
      edit.pack && edit.stage >= 1 && edit.stage <= static_cast<int32_t>(edit.pack->stages.size());
  // The stage's moves in the solutions file S writes: a trial is kept only when shorter.
  static_assert(kMaxPackStages < kBestStepSlots);
  std::string known[kBestStepSlots];
  if (inPack) ReadKnownMoves(known, SolutionsPathOf(edit.packPath));
  return RunEditor(state,
                   inPack ? edit.pack->stages[static_cast<size_t>(edit.stage - 1)] : BlankStage(),
                   inPack ? known[edit.stage] : "", edit.packPath, inPack ? edit.stage : 0);
}

EditorPassResult EditorPass(GameState& state) {
  if (!CycleFrame()) {
    ShutdownPlatform();
    return EditorPassResult::EndProgram;
  }
  UpdateEditorVerdict(state);
  DrawEditor(state);
  KeyReader& keys = state.input;
  EditorScreen& screen = state.editorScreen;
  // H as well as F1, which a browser keeps for its own help.
  if (!screen.naming && (keys.Held(KeyH) || keys.Held(kEditorKeyF1))) DrawKeyList(state);

  if (screen.notePasses > 0) screen.notePasses -= 1;
  // Looked at in every pass, so that a press is told on the pass it comes, and typed text read so
  // that none waits for a later pass.
  const PointerLook look = keys.LookAtPointer();
  std::string typed;
  ReadTypedText(&typed);
  if (screen.cooldownPasses > 0) {
    screen.cooldownPasses -= 1;
    // Keys still held from the screen before count as held, so they press nothing.
    keys.TakeAsHeld({KeyEscape, KeyEnter, KeyZ, KeySpace, KeyTab});
    return EditorPassResult::NextPass;
  }
  if (screen.naming) {
    ReadNameEntry(state, typed);
    return EditorPassResult::NextPass;
  }
  if (ReadPointerEdits(state, look)) return EditorPassResult::NextPass;  // keys wait for strokes
  if (keys.Pressed(KeyEscape)) return EditorPassResult::BackToSelect;
  if (keys.Pressed(KeyEnter)) {
    return TryStage(state) == TrialResult::EndProgram ? EditorPassResult::EndProgram
                                                      : EditorPassResult::NextPass;
  }
  if (ReadHistoryKeys(state)) return EditorPassResult::NextPass;
  if (ReadCursorKeys(state)) return EditorPassResult::NextPass;
  LaySymbols(state, typed);
  ReadBrushAndThemeKeys(state);
  if (keys.Pressed(kEditorKeyS)) SaveStage(state);
  if (keys.Pressed(kEditorKeyC)) CopyShareCode(state);
  if (keys.Pressed(kEditorKeyV)) PasteShareCode(state);
  if (keys.Pressed(kEditorKeyN)) StartNameEntry(state);
  return EditorPassResult::NextPass;
}
