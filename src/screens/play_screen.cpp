// The play screen. A pass: slide step, walk animation, arrow keys, R, Escape, frame cycle,
// drawing, clear test. A move hands the board to the push rule once and keeps the counters, the
// sound and the one-cell slide that gates the next move.
#include "screens/play_screen.h"

#include <string>

#include "board/move_string.h"
#include "board/push_rule.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "screens/hint.h"
#include "screens/key_help.h"
#include "screens/play_additions.h"
#include "screens/playfield_drawing.h"
#include "screens/stage_clear.h"
#include "screens/stage_setup.h"
#include "screens/stage_theme.h"
#include "screens/stuck_notice.h"
#include "screens/texts.h"
#include "screens/undo.h"

namespace {

constexpr int32_t kBannerX = 160;
constexpr int32_t kBannerY = 210;
constexpr int32_t kBannerMs = 1000;
constexpr int32_t kPackBannerY = 227;
// The stage select screen's passes without keys, as the key that left play may still be held.
constexpr int32_t kSelectCooldownAfterLeaving = 10;
constexpr int32_t kStillStepsAfterRestart = 2;
// Right of the step count in the header strip, where nothing else is drawn.
constexpr int32_t kKeyHelpX = 308;
constexpr int32_t kPushPauseMs = 5;

// A pack's stage has no banner image of its own: its number and name on the header's strip,
// across the middle of the playfield.
void DrawPackBanner(const GameState& state) {
  BlitImage(0, kPackBannerY, state.assets.image[ImgHeaderStrip], 1);
  const PackStage& stage = Records(state).pack->stages[static_cast<size_t>(state.play.stage - 1)];
  const std::string title =
      "STAGE " + std::to_string(state.play.stage) + (stage.name.empty() ? "" : "  ") + stage.name;
  PrintText((kPictureWidth - TextWidth(title.c_str())) / 2, kPackBannerY + 5, title.c_str(),
            state.assets.colour.white);
}

// Shown once per attempt; the pause keeps the whole picture with the banner on screen for a second
// and the next pass's clear removes it.
void ShowBannerOnce(GameState& state) {
  if (state.play.bannerShown) {
    return;
  }
  if (Records(state).pack) {
    DrawPackBanner(state);
  } else {
    BlitImage(kBannerX, kBannerY, state.assets.image[ImgBanner1 + state.play.stage - 1], 1);
  }
  Pause(kBannerMs);
  state.play.bannerShown = true;
}

}  // namespace

void DrawKeyHelp(const GameState& state) {
  if (state.play.stuckCheck.stuck) {
    PrintText(kKeyHelpX, 5, StuckNoticeText(state).c_str(), state.assets.colour.yellow);
  } else if (HasHintNotice(state)) {
    DrawHintNotice(state, kKeyHelpX, 5);
  } else {
    PrintText(kKeyHelpX, 5, PlayKeyHelp(state).c_str(), state.assets.colour.white);
  }
}

void DrawHeader(const GameState& state) {
  BlitImage(0, 0, state.assets.image[ImgHeaderStrip], 1);
  PrintFormatted(5, 5, state.assets.colour.white, TextOf(state.run.language, Text::HeaderStage),
                 state.play.stage);
  PrintFormatted(95, 5, state.assets.colour.white, TextOf(state.run.language, Text::HeaderSteps),
                 state.play.stepCount);
}

PlayResult EnterPlay(GameState& state) {
  BeginPlay(state);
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

void BeginPlay(GameState& state) {
  ClearHistory(state);
  CancelHint(state);
  state.figure.slideStepsLeft = 0;  // so the very first pass already reads the arrow keys
  state.play.bannerShown = false;
  StartMusicLoop(ThemeFor(state, state.play.stage).music);
  LoadStage(state, state.play.stage);
  AdditionsOnNewAttempt(state);
}

PassResult PlayPass(GameState& state) {
  AdvanceSlide(state);
  AdvanceWalk(state.figure);
  if (state.figure.slideStepsLeft == 0) {
    ReadMoveKeys(state);
  }
  AdditionsReadKeys(state);

  // R is tested before Escape, so holding both restarts and never leaves.
  if (state.input.Held(KeyR)) {
    AdditionsBeforeRestart(state);
    RestartAttempt(state);
    AdditionsOnNewAttempt(state);
    return PassResult::NextPass;
  }
  ReleaseRestart(state);
  if (state.input.Held(KeyEscape)) {
    CancelHint(state);
    LeavePlay(state);
    return PassResult::BackToSelect;
  }

  if (!CycleFrame()) {
    ShutdownPlatform();
    return PassResult::EndProgram;
  }
  DrawPlayfield(state);
  DrawHeader(state);
  DrawAdditions(state);
  ShowBannerOnce(state);

  if (state.play.blocksLeft != 0) {
    return PassResult::NextPass;
  }
  switch (RunClearSequence(state)) {
    case ClearResult::NextStage:
      AdditionsOnNewAttempt(state);
      return PassResult::NextPass;
    case ClearResult::BackToSelect:
      return PassResult::BackToSelect;
    case ClearResult::EndProgram:
      break;
  }
  return PassResult::EndProgram;
}

void AdvanceSlide(GameState& state) {
  if (state.figure.slideStepsLeft == 0) {
    return;
  }
  state.figure.slideStepsLeft -= 1;
  state.figure.spriteX += state.figure.slideDX;
  state.figure.spriteY += state.figure.slideDY;
  Pause(kSlideStepMs);
}

// Keys are sampled, not queued, and at most one direction acts per pass: the first key held in
// this order wins even when its move is blocked.
void ReadMoveKeys(GameState& state) {
  KeyReader& keys = state.input;
  if (keys.Held(KeyDown)) {
    TryMove(state, Down);
  } else if (keys.Held(KeyLeft)) {
    TryMove(state, Left);
  } else if (keys.Held(KeyRight)) {
    TryMove(state, Right);
  } else if (keys.Held(KeyUp)) {
    TryMove(state, Up);
  }
}

void TryMove(GameState& state, int32_t facing) {
  const StepTaken taken = Step(state.play.position, facing);
  state.play.position.facing = facing;  // the figure turns even when nothing else happens
  if (taken.outcome == MoveOutcome::Blocked) {
    return;
  }
  const MoveOutcome outcome = taken.outcome;
  state.play.attemptMoves.push_back(LetterOfFacing(facing));
  if (outcome == MoveOutcome::Vanish) {
    state.play.blocksLeft -= 2;
  }
  state.play.stepCount += 1;
  if (outcome == MoveOutcome::Vanish) {
    PlaySoundOnce(state.assets.vanishSound);
  }
  const CellStep step = StepFor(facing);
  state.figure.slideDX = step.dx * kSlidePixelsPerStep;
  state.figure.slideDY = step.dy * kSlidePixelsPerStep;
  state.figure.slideStepsLeft = kSlideSteps;
  if (outcome != MoveOutcome::Walk) {
    Pause(kPushPauseMs);
  }
  AdditionsAfterMove(state, taken);
}

// The music and walkPhase carry on; the next two passes run a still slide step each, and the
// first of them ignores the arrow keys.
void RestartAttempt(GameState& state) {
  ResetPlayer(state);
  state.play.bannerShown = false;
  state.figure.slideStepsLeft = kStillStepsAfterRestart;
  LoadStage(state, state.play.stage);
}

void LeavePlay(GameState& state) {
  StartMusicLoop(kTitleMusic);
  ResetPlayer(state);
  ClearHistory(state);
  state.select.cooldownPasses = kSelectCooldownAfterLeaving;
  ClearPlayfield(state);
}
