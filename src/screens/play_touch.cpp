/*
 * Turns pointer gestures into at most one TryMove a pass. A tap or swipe leaves a route or a
 * single step in state.play.touch, and NextFacing draws on these once no slide is left, so one
 * made in mid-slide waits there. The figure's cell and facing are remembered after each step,
 * which shows whether something else has moved it since.
 */
#include "screens/play_touch.h"

#include <cstdlib>

#include "board/cell.h"
#include "board/move_string.h"
#include "board/walk_route.h"
#include "game/game_state.h"
#include "screens/play_screen.h"

namespace {

void StopWalk(TouchMoves& touch) {
  touch.route.clear();
  touch.taken = 0;
}

// Facing counts too: a key pressed against a wall only turns the figure, and that also ends the
// walk.
bool FigureWhereTheWalkLeftIt(const GameState& state) {
  const Position& at = state.play.position;
  const TouchMoves& touch = state.play.touch;
  return at.col == touch.col && at.row == touch.row && at.facing == touch.facing;
}

void RememberFigure(GameState& state) {
  TouchMoves& touch = state.play.touch;
  touch.col = state.play.position.col;
  touch.row = state.play.position.row;
  touch.facing = state.play.position.facing;
}

// A block beside the figure is pushed away from it; a floor cell is walked to; anything else
// (a wall, a block further off, the figure's own cell, the header) asks nothing.
void TakeTap(GameState& state, int32_t x, int32_t y) {
  const Position& at = state.play.position;
  const int32_t col = x / kCellPixels;
  const int32_t row = y / kCellPixels;
  if (col < kFirstPlayCol || col > kLastPlayCol || row < kFirstPlayRow || row > kLastPlayRow) {
    return;
  }
  TouchMoves& touch = state.play.touch;
  const int32_t dc = col - at.col;
  const int32_t dr = row - at.row;
  // The distances add up to 1 only directly beside the figure; a diagonal block gives 2.
  if (IsBlock(at.board.cell[col][row]) && std::abs(dc) + std::abs(dr) == 1) {
    touch.stepFacing = dc > 0 ? Right : dc < 0 ? Left : dr > 0 ? Down : Up;
    return;
  }
  touch.route = WalkRoute(at, col, row);
  // A route laid in mid-slide is compared with this in the next pass and would be dropped if it
  // were stale.
  RememberFigure(state);
}

// A single step goes before a held direction, and that before the route; 0 means no step.
int32_t NextFacing(GameState& state) {
  TouchMoves& touch = state.play.touch;
  if (touch.stepFacing != 0) {
    const int32_t facing = touch.stepFacing;
    touch.stepFacing = 0;
    return facing;
  }
  if (touch.heldFacing != 0) {
    return touch.heldFacing;
  }
  if (touch.taken < touch.route.size()) {
    return FacingOfLetter(touch.route[touch.taken++]);
  }
  return 0;
}

}  // namespace

void ReadPlayTouch(GameState& state) {
  TouchMoves& touch = state.play.touch;
  if (touch.taken < touch.route.size() && !FigureWhereTheWalkLeftIt(state)) {
    StopWalk(touch);
  }
  const Gesture gesture = state.input.LookForGesture();
  // Set anew in every pass, so letting go ends the repeat.
  touch.heldFacing = gesture.kind == GestureKind::Held ? gesture.facing : 0;
  if (gesture.kind == GestureKind::Tap) {
    StopWalk(touch);
    touch.stepFacing = 0;
    TakeTap(state, gesture.x, gesture.y);
  } else if (gesture.kind == GestureKind::Swipe) {
    StopWalk(touch);
    touch.stepFacing = gesture.facing;
  }
  if (state.figure.slideStepsLeft != 0) {
    return;  // the figure is still on its way; the step waits, as a held key's does
  }
  const int32_t facing = NextFacing(state);
  if (facing == 0) {
    return;
  }
  TryMove(state, facing);
  // Needed after a blocked move too, as TryMove has still turned the figure.
  RememberFigure(state);
}

void ForgetPlayTouch(GameState& state) {
  state.play.touch = TouchMoves{};
  state.input.RestartPointer();
}
