// Shift is read only once W is down, so a pass in which W is up reads one key more than the
// classic game, and draws one line more.
#include "screens/replay_start.h"

#include <cstdint>
#include <string>

#include "game/game_state.h"
#include "platform/platform.h"
#include "screens/key_help.h"
#include "screens/replay_screen.h"
#include "screens/texts.h"

namespace {

// About two seconds of stage select passes.
constexpr int32_t kNotePasses = 120;
// Inside the panel, under the last row.
constexpr int32_t kLineX = 75;
constexpr int32_t kLineY = 405;

bool ShiftDown(KeyReader& keys) { return keys.Held(KeyLeftShift) || keys.Held(KeyRightShift); }

}  // namespace

void NoteOnSelect(GameState& state, Text text) {
  state.select.note = TextOf(state.run.language, text);
  state.select.notePasses = kNotePasses;
}

ReplayStartEnd ReplayUnderCursor(GameState& state) {
  const int32_t stage = state.play.stage;
  const bool own = ShiftDown(state.input);
  if (Records(state).save.bestSteps[stage] <= 0) {
    NoteOnSelect(state, Text::ReplayNeedsClear);
    return ReplayStartEnd::BackToSelect;
  }
  const std::string& moves =
      own ? Records(state).ownBestMoves[stage] : Records(state).bestKnownMoves[stage];
  if (moves.empty()) {
    NoteOnSelect(state, own ? Text::ReplayNoOwnBest : Text::ReplayNoBestKnown);
    return ReplayStartEnd::BackToSelect;
  }
  state.select.notePasses = 0;
  const Text header = own                                     ? Text::ReplayOfOwnBest
                      : Records(state).bestKnownFewest[stage] ? Text::ReplayOfFewest
                                                              : Text::ReplayOfBestKnown;
  switch (RunReplay(state, moves, header)) {
    case ReplayEnd::BackToSelect:
      break;
    case ReplayEnd::Refused:
      NoteOnSelect(state, Text::ReplayUnplayable);
      break;
    case ReplayEnd::EndProgram:
      return ReplayStartEnd::EndProgram;
  }
  return ReplayStartEnd::BackToSelect;
}

void DrawReplayLine(GameState& state) {
  if (state.select.notePasses > 0) {
    state.select.notePasses -= 1;
    PrintText(kLineX, kLineY, state.select.note, state.assets.colour.yellow);
  } else {
    PrintText(kLineX, kLineY, SelectReplayKeys(state).c_str(), state.assets.colour.white);
  }
}

bool OnReplayLine(int32_t x, int32_t y) {
  constexpr int32_t kLineWidth = 490;  // to the panel's right edge
  constexpr int32_t kLineHeight = 20;
  return x >= kLineX && x < kLineX + kLineWidth && y >= kLineY - 2 && y < kLineY + kLineHeight;
}
