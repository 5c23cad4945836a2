/*
 * Puts the play screen's extras behind one switch: with run.additions off, these functions do
 * nothing.
 */
#include "screens/play_additions.h"

#include "board/position.h"
#include "game/game_state.h"
#include "screens/hint.h"
#include "screens/play_screen.h"
#include "screens/play_touch.h"
#include "screens/stuck_notice.h"
#include "screens/undo.h"

void AdditionsOnNewAttempt(GameState& state) {
  if (state.run.additions) {
    ForgetPlayTouch(state);
    CheckStuck(state);
  }
}

void AdditionsReadKeys(GameState& state) {
  if (state.run.additions) {
    // Undo goes first, so that UpdateHint sees the position it leaves and drops an outdated mark
    // or search before reading H.
    ReadUndoKeys(state);
    UpdateHint(state);
    ReadPlayTouch(state);
  }
}

void AdditionsBeforeRestart(GameState& state) {
  if (state.run.additions) {
    RecordRestart(state);
    CancelHint(state);
  }
}

void AdditionsAfterMove(GameState& state, const StepTaken& taken) {
  if (!state.run.additions) {
    return;
  }
  // Moves of a replay are not recorded, but the position they lead to is still checked for being
  // stuck.
  if (!state.play.replaying) {
    RecordMove(state, taken);
  }
  CheckStuck(state);
}

void DrawAdditions(const GameState& state) {
  if (state.run.additions) {
    DrawStuckMarks(state);
    DrawHintMarks(state);
    DrawKeyHelp(state);
  }
}
