// Draws once over the last picture of the play screen and relies on it staying visible while the
// sequence pauses and waits for a key.
#include "screens/stage_clear.h"

#include <string>

#include "board/stage_layouts.h"
#include "game/game_state.h"
#include "game/generated_sets.h"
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

// Below the player's counts: the fewest moves known for the stage (or proven: the fewest there
// can be), and a word for a player who needed fewer, or as few as the proven fewest. Whether it drew a line: nothing is known for some stages.
bool ShowBestKnown(const GameState& state) {
  const int32_t known = Records(state).bestKnown[state.play.stage];
  if (known <= 0) {
    return false;
  }
  if (state.play.stepCount < known) {
    PrintFormatted(180, kBestKnownY, state.assets.colour.yellow,
                   TextOf(state.run.language, Text::BestKnownBeaten), known);
  } else if (Records(state).bestKnownFewest[state.play.stage]) {
    // A count proven the fewest: a clear in that many found a shortest way.
    const bool reached = state.play.stepCount == known;
    PrintFormatted(180, kBestKnownY, reached ? state.assets.colour.yellow : state.assets.colour.white,
                   TextOf(state.run.language, reached ? Text::FewestReached : Text::FewestKnown),
                   known);
  } else {
    PrintFormatted(180, kBestKnownY, state.assets.colour.white,
                   TextOf(state.run.language, Text::BestKnown), known);
  }
  return true;
}

// The moves are those of the count shown; a count whose moves were not all kept keeps nothing.
void KeepAttemptIfBest(GameState& state) {
  StageSetRecords& records = Records(state);
  if (records.keepsNothing) {
    std::string& kept = records.ownBestMoves[state.play.stage];
    if (state.play.attemptMoves.size() == static_cast<size_t>(state.play.stepCount) &&
        (kept.empty() || state.play.attemptMoves.size() < kept.size())) {
      kept = state.play.attemptMoves;
    }
    return;
  }
  if (records.pack) {
    return;  // the file holds the built-in stages' moves
  }
  if (state.play.attemptMoves.size() == static_cast<size_t>(state.play.stepCount)) {
    KeepOwnBest(Records(state).ownBestMoves, state.play.stage, state.play.attemptMoves);
  }
}

// No stage follows: the stage select screen, with the title's music.
ClearResult BackToSelect(GameState& state) {
  ClearPlayfield(state);
  StartMusicLoop(kTitleMusic);
  // The stage select screen waits as many passes before it reads keys as the next stage would
  // have stood still.
  state.select.cooldownPasses = kStillStepsAfterClear;
  return ClearResult::BackToSelect;
}

// After an endless stage, the band's next one at once when it is made (its music where its theme
// differs), and its next set in the making; otherwise the stage select screen, whose row says it
// is being made.
ClearResult NextEndlessStage(GameState& state) {
  const int32_t band = state.play.stage;
  const int32_t groupBefore = ThemeFor(state, band).group;
  state.play.bannerShown = false;
  if (AdvanceEndless(state, band)) {
    if (ThemeFor(state, band).group != groupBefore) {
      StartMusicLoop(ThemeFor(state, band).music);
    }
    BeginEndlessStage(state, band);
    LoadStage(state, band);
    return ClearResult::NextStage;
  }
  return BackToSelect(state);
}

}  // namespace

ClearResult RunClearSequence(GameState& state) {
  SaveData& save = Records(state).save;
  int32_t& best = save.bestSteps[state.play.stage];

  PlaySoundOnce(state.assets.confirmSound);
  BlitImage(160, 160, state.assets.image[ImgStageClearPanel], 1);
  // A best of 0 means never cleared; an equal count is no new best.
  if (state.play.stepCount < best || best == 0) {
    PrintText(260, 210, TextOf(state.run.language, Text::ClearNewBest), state.assets.colour.yellow);
    best = state.play.stepCount;
  }
  PrintFormatted(180, 235, state.assets.colour.white, TextOf(state.run.language, Text::ClearSteps),
                 state.play.stepCount);
  PrintFormatted(180, 255, state.assets.colour.white, TextOf(state.run.language, Text::ClearBest),
                 best);
  const bool additionLines = state.run.additions && ShowBestKnown(state);
  if (state.play.stage > save.clearedStage) {
    save.clearedStage = state.play.stage;
  }

  // A generated stage's clear goes to its own file, and a failed write there (told on stderr)
  // costs only that record: the save file is not the generated stages'.
  if (ShowsGeneratedSet(state)) {
    KeepGeneratedClear(state);
  } else if (!Records(state).keepsNothing && !WriteSaveFile(save, SavePathOf(state))) {
    ShutdownPlatform();
    return ClearResult::EndProgram;
  }
  // After the record, which matters more; in every mode, since it only writes a file.
  KeepAttemptIfBest(state);

  Pause(kResultMs);
  PrintText(260, additionLines ? kPromptUnderAdditionsY : kClassicPromptY,
            TextOf(state.run.language, Text::PressAnyKey), state.assets.colour.white);
  WaitForAnyKey();
  // L switches the language on the title only; here it does not end the wait either.
  while (state.run.additions && state.input.Held(KeyL) && WaitForAnyKey() == 0) {
  }

  ResetPlayer(state);
  ClearHistory(state);
  state.figure.slideStepsLeft = kStillStepsAfterClear;
  if (ShowsGeneratedSet(state) && state.sets.shown == kEndlessSet) {
    return NextEndlessStage(state);
  }
  const int32_t nextStage = state.play.stage + 1;
  if (OpensNewGroup(state, nextStage)) {
    StartMusicLoop(ThemeFor(state, nextStage).music);
  }
  state.play.stage = nextStage;
  state.play.bannerShown = false;

  if (nextStage <= StageCountOf(state)) {
    LoadStage(state, nextStage);
    return ClearResult::NextStage;
  }
  return BackToSelect(state);
}
