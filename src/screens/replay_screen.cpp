// A replay makes its moves through the play screen's own TryMove, so that every push, vanish and
// sound is the game's own, and runs the slide itself, since its pace is the player's to choose.
// At normal speed a move is made in a pass with no slide left and followed by four slide steps of
// 40 ms, exactly as when a player holds an arrow key.
#include "screens/replay_screen.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "board/cell.h"
#include "board/move_string.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "screens/play_screen.h"
#include "screens/playfield_drawing.h"
#include "screens/stage_setup.h"
#include "screens/stage_theme.h"
#include "solver/replay.h"

namespace {

// The passes the clear's note stays before the stage select screen returns: about 1.5 s.
constexpr int32_t kClearNotePasses = 90;
// The key line sits in a second header strip over the bottom row of the wall ring.
constexpr int32_t kHeaderX = 308;
constexpr int32_t kBottomStripY = 454;
constexpr int32_t kBottomTextY = 459;
constexpr int32_t kSpeedX = 8;
constexpr int32_t kKeysX = 110;
constexpr int32_t kClearNoteX = 180;
constexpr int32_t kClearNoteY = 224;

struct Speed {
  Text label;
  int32_t slideStepsPerPass;
  int32_t pauseMs;  // after each pass's slide steps
};

const Speed kSpeeds[] = {
    {Text::ReplaySpeedQuarter, 1, 4 * kSlideStepMs}, {Text::ReplaySpeedHalf, 1, 2 * kSlideStepMs},
    {Text::ReplaySpeedNormal, 1, kSlideStepMs},      {Text::ReplaySpeedDouble, 2, kSlideStepMs},
    {Text::ReplaySpeedQuadruple, 4, kSlideStepMs},
};
constexpr size_t kNormalSpeed = 2;

struct Replay {
  const std::string& moves;
  Text header;
  size_t next = 0;
  size_t speed = kNormalSpeed;
  bool paused = false;
  int32_t clearNotePasses = kClearNotePasses;
};

bool Finished(const GameState& state, const Replay& replay) {
  return replay.next == replay.moves.size() && state.figure.slideStepsLeft == 0;
}

// False when the move was blocked after all, which a checked string never is.
bool MakeNextMove(GameState& state, Replay& replay) {
  const int32_t stepsBefore = state.play.stepCount;
  TryMove(state, FacingOfLetter(replay.moves[replay.next]));
  replay.next += 1;
  return state.play.stepCount != stepsBefore;
}

void SlideSteps(GameState& state, int32_t steps) {
  for (; steps > 0 && state.figure.slideStepsLeft > 0; --steps) {
    state.figure.slideStepsLeft -= 1;
    state.figure.spriteX += state.figure.slideDX;
    state.figure.spriteY += state.figure.slideDY;
  }
}

// One pass's progress: a move when no slide is left, else slide steps and their pause; above
// normal speed the next move follows in the pass its slide ends.
bool Advance(GameState& state, Replay& replay) {
  if (replay.paused || Finished(state, replay)) {
    return true;
  }
  if (state.figure.slideStepsLeft == 0) {
    return MakeNextMove(state, replay);
  }
  const Speed& speed = kSpeeds[replay.speed];
  SlideSteps(state, speed.slideStepsPerPass);
  Pause(speed.pauseMs);
  if (speed.slideStepsPerPass > 1 && state.figure.slideStepsLeft == 0 &&
      replay.next < replay.moves.size()) {
    return MakeNextMove(state, replay);
  }
  return true;
}

// Each acts when its key goes down, not while it is held.
void ReadSpeedKeys(KeyReader& keys, Replay& replay) {
  if (keys.Pressed(KeySpace)) {
    replay.paused = !replay.paused;
  }
  if (keys.Pressed(KeyLeft) && replay.speed > 0) {
    replay.speed -= 1;
  }
  if (keys.Pressed(KeyRight) && replay.speed + 1 < std::size(kSpeeds)) {
    replay.speed += 1;
  }
}

void Draw(const GameState& state, const Replay& replay) {
  DrawPlayfield(state);
  DrawHeader(state);
  PrintText(kHeaderX, 5, TextOf(state.run.language, replay.header), state.assets.colour.white);
  BlitImage(0, kBottomStripY, state.assets.image[ImgHeaderStrip], 1);
  PrintText(kSpeedX, kBottomTextY, TextOf(state.run.language, kSpeeds[replay.speed].label),
            state.assets.colour.white);
  PrintText(kKeysX, kBottomTextY,
            TextOf(state.run.language, replay.paused ? Text::ReplayPausedKeys : Text::ReplayKeys),
            replay.paused ? state.assets.colour.yellow : state.assets.colour.white);
  if (Finished(state, replay)) {
    PrintText(kClearNoteX, kClearNoteY, TextOf(state.run.language, Text::ReplayCleared),
              state.assets.colour.yellow);
  }
}

void LeaveReplay(GameState& state) {
  state.play.replaying = false;
  LeavePlay(state);
}

}  // namespace

ReplayEnd RunReplay(GameState& state, const std::string& moves, Text header) {
  ResetPlayer(state);
  LoadStage(state, state.play.stage);
  const solver::ReplayResult check = solver::Replay(
      state.play.position.board, state.play.position.col, state.play.position.row, moves);
  if (!check.legal || !check.cleared || check.steps != static_cast<int32_t>(moves.size())) {
    ClearPlayfield(state);
    return ReplayEnd::Refused;
  }
  state.play.replaying = true;
  state.figure.slideStepsLeft = 0;
  PlaySoundOnce(state.assets.confirmSound);
  StartMusicLoop(ThemeFor(state, state.play.stage).music);

  Replay replay{moves, header};
  // Held already, so a key still down from the stage select screen does nothing.
  state.input.TakeAsHeld({KeySpace, KeyLeft, KeyRight});
  for (;;) {
    if (state.input.Held(KeyEscape)) {
      LeaveReplay(state);
      return ReplayEnd::BackToSelect;
    }
    ReadSpeedKeys(state.input, replay);
    if (!Advance(state, replay)) {
      LeaveReplay(state);
      return ReplayEnd::Refused;
    }
    if (!replay.paused) {
      AdvanceWalk(state.figure);
    }
    if (!CycleFrame()) {
      state.play.replaying = false;
      ShutdownPlatform();
      return ReplayEnd::EndProgram;
    }
    Draw(state, replay);
    if (Finished(state, replay) && --replay.clearNotePasses <= 0) {
      LeaveReplay(state);
      return ReplayEnd::BackToSelect;
    }
  }
}
