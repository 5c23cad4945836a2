// Walk, push and vanish, with the step and block counters and the one-cell slide that gates moves.
#include "board/move_rules.h"

#include "shell/game_state.h"
#include "shell/platform.h"

namespace {

constexpr int32_t kSlideSteps = 4;
constexpr int32_t kSlidePixelsPerStep = kCellPixels / kSlideSteps;
constexpr int32_t kSlideStepMs = 40;
constexpr int32_t kPushPauseMs = 5;

}  // namespace

void InitBoard(GameState& state) {
  for (auto& column : state.board.cell) {
    for (int32_t& cell : column) {
      cell = Empty;
    }
  }
  for (int32_t x = 0; x < kBoardColumns; ++x) {
    state.board.cell[x][0] = Wall;
    state.board.cell[x][kLastPlayRow + 1] = Wall;
  }
  for (int32_t y = 0; y < kBoardRows; ++y) {
    state.board.cell[0][y] = Wall;
    state.board.cell[kLastPlayCol + 1][y] = Wall;
  }
}

void ClearPlayfield(GameState& state) {
  for (int32_t x = kFirstPlayCol; x <= kLastPlayCol; ++x) {
    for (int32_t y = kFirstPlayRow; y <= kLastPlayRow; ++y) {
      state.board.cell[x][y] = Empty;
    }
  }
}

// Leaves slideFramesLeft alone: every caller sets it to what its next screen expects.
void ResetPlayer(GameState& state) {
  state.playerCol = 1;
  state.playerRow = 1;
  state.facing = Down;
  state.spriteX = kCellPixels;
  state.spriteY = kCellPixels;
  state.slideDX = 0;
  state.slideDY = 0;
  state.stepCount = 0;
}

void AdvanceSlide(GameState& state) {
  if (state.slideFramesLeft == 0) {
    return;
  }
  state.slideFramesLeft -= 1;
  state.spriteX += state.slideDX;
  state.spriteY += state.slideDY;
  Pause(kSlideStepMs);
}

// Keys are sampled, not queued, and at most one direction acts per pass: the first key held in
// this order wins even when its move is blocked.
void ReadMoveKeys(GameState& state) {
  if (IsKeyDown(KeyDown) == 1) {
    TryMove(state, Down);
  } else if (IsKeyDown(KeyLeft) == 1) {
    TryMove(state, Left);
  } else if (IsKeyDown(KeyRight) == 1) {
    TryMove(state, Right);
  } else if (IsKeyDown(KeyUp) == 1) {
    TryMove(state, Up);
  }
}

void TryMove(GameState& state, int32_t facing) {
  state.facing = facing;  // the figure turns even when nothing else happens
  const MoveOutcome outcome = ApplyMove(state.board, state.playerCol, state.playerRow, facing);
  if (outcome == MoveOutcome::Blocked) {
    return;
  }
  if (outcome == MoveOutcome::Vanish) {
    state.blocksLeft -= 2;
  }
  state.stepCount += 1;
  if (outcome == MoveOutcome::Vanish) {
    PlaySoundOnce(state.sndVanish);
  }
  const CellStep step = StepFor(facing);
  state.slideDX = step.dx * kSlidePixelsPerStep;
  state.slideDY = step.dy * kSlidePixelsPerStep;
  state.slideFramesLeft = kSlideSteps;
  if (outcome != MoveOutcome::Walk) {
    Pause(kPushPauseMs);
  }
  state.playerCol += step.dx;
  state.playerRow += step.dy;
}
