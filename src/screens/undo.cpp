// The history holds moves, not boards: a move is undone by the board layer's step back, which
// walks the figure back and puts the block it pushed, or the pair that vanished, where it stood.
// Only a restart keeps a whole position, since it throws one away.
#include "screens/undo.h"

#include "board/move_string.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "screens/stage_setup.h"
#include "screens/stuck_notice.h"

namespace {

void DropRedo(PlayHistory& history) { history.entries.resize(history.current); }

// A slide cut short: the figure is drawn on its cell at once.
void EndSlide(GameState& state) {
  state.figure.slideStepsLeft = 0;
  state.figure.slideDX = 0;
  state.figure.slideDY = 0;
  state.figure.spriteX = state.play.position.col * kCellPixels;
  state.figure.spriteY = state.play.position.row * kCellPixels;
}

void TakeBackMove(GameState& state, const StepTaken& step) {
  StepBack(state.play.position, step);
  state.play.blocksLeft += step.outcome == MoveOutcome::Vanish ? 2 : 0;
  state.play.stepCount -= 1;
  if (!state.play.attemptMoves.empty()) {
    state.play.attemptMoves.pop_back();
  }
}

void MakeMoveAgain(GameState& state, const StepTaken& step) {
  Step(state.play.position, step.facing);
  state.play.blocksLeft -= step.outcome == MoveOutcome::Vanish ? 2 : 0;
  state.play.stepCount += 1;
  state.play.attemptMoves.push_back(LetterOfFacing(step.facing));
}

void BringBack(GameState& state, const AttemptBeforeRestart& attempt) {
  state.play.position = attempt.position;
  state.play.stepCount = attempt.stepCount;
  state.play.blocksLeft = attempt.blocksLeft;
  state.play.attemptMoves = attempt.attemptMoves;
}

}  // namespace

void ClearHistory(GameState& state) {
  state.play.history = PlayHistory{};
  state.input.StopRepeat();  // an undo key still held acts anew on what comes next
}

void RecordMove(GameState& state, const StepTaken& step) {
  PlayHistory& history = state.play.history;
  history.restartHeld = false;  // R still held after this move restarts anew: another entry
  DropRedo(history);
  history.entries.push_back({step, nullptr});
  history.current = history.entries.size();
}

void RecordRestart(GameState& state) {
  PlayHistory& history = state.play.history;
  if (history.restartHeld) {
    return;
  }
  history.restartHeld = true;
  DropRedo(history);
  auto before = std::make_shared<AttemptBeforeRestart>(AttemptBeforeRestart{
      state.play.position, state.play.stepCount, state.play.blocksLeft, state.play.attemptMoves});
  history.entries.push_back({{}, std::move(before)});
  history.current = history.entries.size();
}

void ReleaseRestart(GameState& state) { state.play.history.restartHeld = false; }

bool UndoMove(GameState& state) {
  PlayHistory& history = state.play.history;
  if (history.current == 0) {
    return false;
  }
  const HistoryEntry& entry = history.entries[history.current - 1];
  if (entry.restart) {
    BringBack(state, *entry.restart);
  } else {
    TakeBackMove(state, entry.step);
  }
  history.current -= 1;
  history.restartHeld = false;
  EndSlide(state);
  return true;
}

bool RedoMove(GameState& state) {
  PlayHistory& history = state.play.history;
  if (history.current == history.entries.size()) {
    return false;
  }
  const HistoryEntry& entry = history.entries[history.current];
  if (entry.restart) {
    ResetPlayer(state);
    LoadStage(state, state.play.stage);
  } else {
    MakeMoveAgain(state, entry.step);
  }
  history.current += 1;
  history.restartHeld = false;
  EndSlide(state);
  return true;
}

void ReadUndoKeys(GameState& state) {
  KeyReader& keys = state.input;
  int32_t key = 0;
  if (keys.Held(KeyZ) || keys.Held(KeyBackspace)) {
    key = KeyZ;
  } else if (keys.Held(KeyY)) {
    key = KeyY;
  }
  if (!keys.Repeats(key)) {
    return;
  }
  const bool changed = key == KeyZ ? UndoMove(state) : RedoMove(state);
  if (changed) {
    CheckStuck(state);
  }
}

int32_t PathLength(const PlayHistory& history) {
  int32_t moves = 0;
  for (size_t i = 0; i < history.current; ++i) {
    moves = history.entries[i].restart ? 0 : moves + 1;
  }
  return moves;
}
