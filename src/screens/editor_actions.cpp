/*
 * Carries out the editor's commands on the whole stage and reports each result through EditorNote,
 * which the editor's drawing shows until its passes run out. A trial borrows the game's play
 * state: it fills a temporary one-stage record set, runs the play screen, then puts back what it
 * changed and offers any clear to the editor. Saving also refreshes the stage select's list of
 * packs, so the saved version is there without a reload. The share code commands check for failure
 * at each step before they touch the clipboard or the stage.
 */
#include "screens/editor_actions.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/share_code.h"
#include "game/game_state.h"
#include "game/own_pack.h"
#include "game/pack_file.h"
#include "platform/platform.h"
#include "screens/play_screen.h"
#include "screens/stage_setup.h"
#include "screens/stage_theme.h"

namespace {

// About four seconds of passes.
constexpr int32_t kNotePasses = 240;
// The key that ended play may still be held as the editor comes back.
constexpr int32_t kCooldownAfterTrial = 10;

// The stage select offers the pack saved into from now on, with the stage as saved; its progress
// is kept where a pack of that file name keeps it.
void OfferSavedPack(GameState& state, const std::shared_ptr<const StagePack>& pack) {
  // Built from the file name alone, so "levels/mine.txt" gives "packs/mine.txt.dat", and packs of
  // one name in different folders share an entry.
  const std::string savePath =
      "packs/" + std::filesystem::path(state.editorScreen.packPath).filename().string() + ".dat";
  std::vector<PackFile>& choices = state.sets.packChoices;
  const auto known = std::find_if(choices.begin(), choices.end(),
                                  [&](const PackFile& file) { return file.savePath == savePath; });
  if (known != choices.end()) {
    // Only the pack is swapped; the entry's other fields stay as they are.
    known->pack = pack;
  } else {
    choices.push_back(PackFile{pack, {}, savePath, SolutionsPathOf(state.editorScreen.packPath)});
  }
}

Text CodeProblemText(ShareCodeProblem problem) {
  switch (problem) {
    case ShareCodeProblem::Empty:
      return Text::EditorCodeNone;
    case ShareCodeProblem::UnknownVersion:
      return Text::EditorCodeNewer;
    case ShareCodeProblem::Truncated:
      return Text::EditorCodeCut;
    case ShareCodeProblem::BadChecksum:
      return Text::EditorCodeMistyped;
    default:
      return Text::EditorCodeNotAStage;
  }
}

}  // namespace

// Replaces the note on show and starts its count afresh; EditorPass takes one off in each pass.
// The value is kept for texts that are formats and has no effect on the others.
void EditorNote(GameState& state, Text text, int32_t value) {
  state.editorScreen.note = TextOf(state.run.language, text);
  state.editorScreen.noteValue = value;
  state.editorScreen.notePasses = kNotePasses;
}

// Swaps the trial set and stage 1 into the play state around EnterPlay. The flag and the stage
// number are put back before the result is looked at, so they are right on both ways out.
TrialResult TryStage(GameState& state) {
  StageEditor& editor = state.editor;
  if (!IsPlayable(editor.stage)) {
    EditorNote(state, Text::EditorCannotPlay);
    return TrialResult::BackInEditor;
  }
  StageSetRecords& trial = state.sets.trial;
  trial = StageSetRecords{};
  trial.keepsNothing = true;
  auto pack = std::make_shared<StagePack>();
  pack->stages.push_back(editor.stage);
  trial.pack = std::move(pack);
  // Slot 1 belongs to the trial pack's only stage. The moves hold one character a step, so their
  // length is the step count.
  trial.bestKnown[1] = static_cast<int32_t>(editor.knownMoves.size());
  trial.bestKnownMoves[1] = editor.knownMoves;
  const int32_t stageUnderCursor = state.play.stage;
  state.sets.trying = true;
  state.play.stage = 1;
  ResetPlayer(state);
  // Text entry is off during play, as an input method could otherwise take the keys that steer the
  // player.
  StopTextEntry();
  const PlayResult result = EnterPlay(state);
  state.sets.trying = false;
  state.play.stage = stageUnderCursor;
  if (result == PlayResult::EndProgram) return TrialResult::EndProgram;

  StartTextEntry();
  // Copied out before the reset on the next line, which empties the records it comes from.
  const std::string cleared = trial.ownBestMoves[1];
  trial = StageSetRecords{};
  if (!cleared.empty()) {
    OfferSolution(editor, cleared);
    EditorNote(state, Text::EditorClearedFormat, static_cast<int32_t>(cleared.size()));
  }
  StartMusicLoop(ThemeOfGroup(editor.stage.theme).music);
  // Together with the pointer's restart, this keeps input left over from play from editing the
  // stage.
  state.editorScreen.cooldownPasses = kCooldownAfterTrial;
  state.input.RestartPointer();
  return TrialResult::BackInEditor;
}

void SaveStage(GameState& state) {
  EditorScreen& screen = state.editorScreen;
  const PackSaving saving =
      SaveStageInPack(screen.packPath, SolutionsPathOf(screen.packPath), state.editor.stage,
                      screen.packStage, state.editor.knownMoves);
  if (saving.Saved()) {
    // Remembered so that the next save writes over this stage instead of adding another.
    screen.packStage = saving.stageNumber;
    OfferSavedPack(state, saving.pack);
    EditorNote(state, Text::EditorSavedFormat, saving.stageNumber);
    return;
  }
  // The full reason goes to stderr; the player sees only the short note chosen below.
  std::fprintf(stderr, "tessarind: the stage was not saved: %s\n", saving.why.c_str());
  switch (saving.outcome) {
    case PackSaving::Outcome::Unplayable:
      EditorNote(state, Text::EditorCannotPlay);
      break;
    case PackSaving::Outcome::Full:
      EditorNote(state, Text::EditorPackFull);
      break;
    case PackSaving::Outcome::Unreadable:
      EditorNote(state, Text::EditorPackUnreadable);
      break;
    default:
      EditorNote(state, Text::EditorNotSaved);
      break;
  }
}

void CopyShareCode(GameState& state) {
  const ShareCodeWriting writing = WriteShareCode(state.editor.stage);
  if (writing.problem != ShareCodeProblem::None) {
    EditorNote(state, Text::EditorCannotPlay);
    return;
  }
  if (CopyToClipboard(writing.code.c_str()) != 0) {
    EditorNote(state, Text::EditorNoClipboard);
    return;
  }
  EditorNote(state, Text::EditorCodeCopiedFormat, static_cast<int32_t>(writing.code.size()));
}

void PasteShareCode(GameState& state) {
  std::string text;
  if (ReadClipboard(&text) != 0) {
    EditorNote(state, Text::EditorCodeNone);
    return;
  }
  // Read in full before the editor is touched, so a bad code leaves the stage as it was.
  const ShareCodeReading reading = ReadShareCode(text);
  if (!reading.Read()) {
    EditorNote(state, CodeProblemText(reading.problem));
    return;
  }
  ReplaceStage(state.editor, reading.stage);
  EditorNote(state, Text::EditorCodeOpened);
}
