// Draws once over the last picture of the play screen and relies on it staying visible while the
// sequence pauses and waits for a key.
#include "screens/stage_clear.h"

#include "board/stage_layouts.h"
#include "game/game_state.h"
#include "game/own_best.h"
#include "game/save_file.h"
#include "platform/platform.h"
#include "screens/stage_setup.h"
#include "screens/stage_theme.h"
#include "screens/texts.h"
#include "screens/undo.h"

namespace {

constexpr int32_t kStillStepsAfterClear = 2;
constexpr int32_t kResultMs = 1000;
// The panel's lines top to bottom: the counts 20 pixels apart (the best at 255), the additions'
// lines on the rows after them, and "Press Any Key" last, under every count. The classic panel
// has the prompt at 280; under an addition's line it takes the last row inside the frame.
constexpr int32_t kBestKnownY = 275;
constexpr int32_t kClassicPromptY = 280;
constexpr int32_t kPromptUnderAdditionsY = 298;

// The first stage of a new group starts its music; within a group the music runs on.
bool OpensNewGroup(const GameState& state, int32_t nextStage) {
  return nextStage <= StageCountOf(state) &&
         ThemeFor(state, nextStage).group != ThemeFor(state, nextStage - 1).group;
}

// Below the player's counts: the fewest moves known for the stage, and a word for a player who
// needed fewer. Whether it drew a line: nothing is known for some stages.
bool ShowBestKnown(const GameState& state) {
  const int32_t known = state.bestKnown[state.currentStage];
  if (known <= 0) {
    return false;
  }
  if (state.stepCount < known) {
    PrintFormatted(180, kBestKnownY, state.colYellow, TextOf(state.language, Text::BestKnownBeaten),
                   known);
  } else {
    PrintFormatted(180, kBestKnownY, state.colWhite, TextOf(state.language, Text::BestKnown),
                   known);
  }
  return true;
}

// The moves are those of the count shown; a count whose moves were not all kept keeps nothing.
void KeepAttemptIfBest(GameState& state) {
  if (state.pack) {
    return;  // the file holds the built-in stages' moves
  }
  if (state.attemptMoves.size() == static_cast<size_t>(state.stepCount)) {
    KeepOwnBest(state.ownBestMoves, state.currentStage, state.attemptMoves);
  }
}

}  // namespace

ClearResult RunClearSequence(GameState& state) {
  SaveData& save = state.saveData;
  int32_t& best = save.bestSteps[state.currentStage];

  PlaySoundOnce(state.sndConfirm);
  BlitImage(160, 160, state.image[ImgStageClearPanel], 1);
  // A best of 0 means never cleared; an equal count is no new best.
  if (state.stepCount < best || best == 0) {
    PrintText(260, 210, TextOf(state.language, Text::ClearNewBest), state.colYellow);
    best = state.stepCount;
  }
  PrintFormatted(180, 235, state.colWhite, TextOf(state.language, Text::ClearSteps),
                 state.stepCount);
  PrintFormatted(180, 255, state.colWhite, TextOf(state.language, Text::ClearBest), best);
  const bool additionLines = state.additions && ShowBestKnown(state);
  if (state.currentStage > save.clearedStage) {
    save.clearedStage = state.currentStage;
  }

  if (!WriteSaveFile(save, SavePathOf(state))) {
    ShutdownPlatform();
    return ClearResult::EndProgram;
  }
  // After the record, which matters more; in every mode, since it only writes a file.
  KeepAttemptIfBest(state);

  Pause(kResultMs);
  PrintText(260, additionLines ? kPromptUnderAdditionsY : kClassicPromptY,
            TextOf(state.language, Text::PressAnyKey), state.colWhite);
  WaitForAnyKey();
  // L switches the language on the title only; here it does not end the wait either.
  while (state.additions && IsKeyDown(KeyL) == 1 && WaitForAnyKey() == 0) {
  }

  ResetPlayer(state);
  ClearHistory(state);
  state.slideFramesLeft = kStillStepsAfterClear;
  const int32_t nextStage = state.currentStage + 1;
  if (OpensNewGroup(state, nextStage)) {
    StartMusicLoop(ThemeFor(state, nextStage).music);
  }
  state.currentStage = nextStage;
  state.introShown = 0;

  if (nextStage <= StageCountOf(state)) {
    LoadStage(state, nextStage);
    return ClearResult::NextStage;
  }
  ClearPlayfield(state);
  StartMusicLoop(kTitleMusic);
  return ClearResult::BackToSelect;
}
