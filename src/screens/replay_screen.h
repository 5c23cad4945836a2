// The replay screen: a stage played by a stored move string at the pace of play, which the
// player can pause, speed up, slow down and stop. It writes nothing: no save, no own best, no
// undo history.
#pragma once

#include <string>

#include "screens/texts.h"

struct GameState;

enum class ReplayEnd {
  BackToSelect,  // the clear (after its note) or Escape: the stage select screen follows
  Refused,       // the moves do not clear the stage from its start: nothing was played
  EndProgram,    // a frame call failed; ShutdownPlatform has been called
};

// Plays moves on currentStage from its start; header names what is played (one of the texts
// ReplayOfBestKnown, ReplayOfFewest and ReplayOfOwnBest). Leaves currentStage as it was.
ReplayEnd RunReplay(GameState& state, const std::string& moves, Text header);
