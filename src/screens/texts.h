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
};

// UTF-8, drawn on one line.
const char* TextOf(Text text);
