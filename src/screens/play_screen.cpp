// A pass: slide step, walk animation, arrow keys, R, Escape, frame cycle, drawing, clear test.
#include "screens/play_screen.h"

#include "board/move_rules.h"
#include "board/stage_catalogue.h"
#include "screens/playfield_drawing.h"
#include "screens/stage_clear.h"
#include "screens/stage_theme.h"
#include "shell/game_state.h"
#include "shell/platform.h"

namespace {

constexpr int32_t kFirstWalkPhase = 10;
constexpr int32_t kLastWalkPhase = 49;
constexpr int32_t kBannerX = 160;
constexpr int32_t kBannerY = 210;
constexpr int32_t kBannerMs = 1000;
// Left in the shared counter for the stage select screen, which reads it as its input cooldown.
constexpr int32_t kSelectCooldownAfterLeaving = 10;
constexpr int32_t kStillStepsAfterRestart = 2;

// Shown once per attempt; the pause keeps the whole picture with the banner on screen for a second
// and the next pass's clear removes it.
void ShowBannerOnce(GameState& state) {
  if (state.introShown != 0) {
    return;
  }
  BlitImage(kBannerX, kBannerY, state.image[ImgBanner1 + state.currentStage - 1], 1);
  Pause(kBannerMs);
  state.introShown = 1;
}

bool FrameCycleFails() { return PresentFrame() != 0 || PumpEvents() != 0 || ClearFrame() != 0; }

}  // namespace

void DrawHeader(const GameState& state) {
  BlitImage(0, 0, state.image[ImgHeaderStrip], 1);
  PrintFormatted(5, 5, state.colWhite, "STAGE %d \n", state.currentStage);
  PrintFormatted(95, 5, state.colWhite, "現在の歩数: %d 歩\n", state.stepCount);
}

PlayResult EnterPlay(GameState& state) {
  state.slideFramesLeft = 0;  // so the very first pass already reads the arrow keys
  state.introShown = 0;
  StartMusicLoop(ThemeFor(state.currentStage).music);
  LoadStage(state, state.currentStage);
  for (;;) {
    switch (PlayPass(state)) {
      case PassResult::NextPass:
        break;
      case PassResult::BackToSelect:
        return PlayResult::BackToSelect;
      case PassResult::EndProgram:
        return PlayResult::EndProgram;
    }
  }
}

PassResult PlayPass(GameState& state) {
  AdvanceSlide(state);
  state.walkPhase += 1;
  if (state.walkPhase > kLastWalkPhase) {
    state.walkPhase = kFirstWalkPhase;
  }
  if (state.slideFramesLeft == 0) {
    ReadMoveKeys(state);
  }

  // R is tested before Escape, so holding both restarts and never leaves.
  if (IsKeyDown(KeyR) == 1) {
    RestartAttempt(state);
    return PassResult::NextPass;
  }
  if (IsKeyDown(KeyEscape) == 1) {
    LeavePlay(state);
    return PassResult::BackToSelect;
  }

  if (FrameCycleFails()) {
    ShutdownPlatform();
    return PassResult::EndProgram;
  }
  DrawPlayfield(state);
  DrawHeader(state);
  ShowBannerOnce(state);

  if (state.blocksLeft != 0) {
    return PassResult::NextPass;
  }
  switch (RunClearSequence(state)) {
    case ClearResult::NextStage:
      return PassResult::NextPass;
    case ClearResult::BackToSelect:
      return PassResult::BackToSelect;
    case ClearResult::EndProgram:
      break;
  }
  return PassResult::EndProgram;
}

// The music and walkPhase carry on; the next two passes run a still slide step each, and the
// first of them ignores the arrow keys.
void RestartAttempt(GameState& state) {
  ResetPlayer(state);
  state.introShown = 0;
  state.slideFramesLeft = kStillStepsAfterRestart;
  LoadStage(state, state.currentStage);
}

void LeavePlay(GameState& state) {
  StartMusicLoop(kTitleMusic);
  ResetPlayer(state);
  state.slideFramesLeft = kSelectCooldownAfterLeaving;
  ClearPlayfield(state);
}
