// The texts the additions show, from one table, so that another language can be added beside the
// screens' own (Japanese).
#pragma once

enum class Text {
  PlayKeyHelp,  // the keys that matter in play
  StuckNotice,  // the position can never be cleared, and the keys that help
  // On the clear panel, printf formats of the best known count: reached or missed, and beaten.
  BestKnown,
  BestKnownBeaten,
  HintThinking,  // a hint's search is running; dots follow it
  HintNotFound,  // the hint's search ran out of budget first
  // The stage select screen's keys for the replays, and its notes when W plays nothing.
  SelectReplayKeys,
  ReplayNeedsClear,
  ReplayNoBestKnown,
  ReplayNoOwnBest,
  ReplayUnplayable,
  // The replay's header (which moves it plays), its key line, running and paused, its speeds
  // (a quarter, a half, normal, twice, four times) and its note at the clear.
  ReplayOfBestKnown,
  ReplayOfOwnBest,
  ReplayKeys,
  ReplayPausedKeys,
  ReplaySpeedQuarter,
  ReplaySpeedHalf,
  ReplaySpeedNormal,
  ReplaySpeedDouble,
  ReplaySpeedQuadruple,
  ReplayCleared,
};

// UTF-8, drawn on one line.
const char* TextOf(Text text);
