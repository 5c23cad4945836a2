// Every text the game shows, in Japanese (the screens' own) and English, from one table.
#pragma once

#include <cstdint>

#include "game/language.h"

enum class Text {
  // The screens' own texts.
  PressAnyKey,       // the title's and the clear panel's prompt
  HeaderStage,       // printf format of the stage number, in the play screen's header
  HeaderSteps,       // printf format of the step count, beside it
  ClearNewBest,      // on the clear panel, when the count is a new best
  ClearSteps,        // printf format of the moves this clear took
  ClearBest,         // printf format of the stage's best
  TitleLanguageKey,  // on the title: L switches the language, named in both
  // What the keys of the key help do, each after its key's name: in play undo, hint, restart and
  // back to the stage select; on the stage select the two replays.
  ActionUndo,
  ActionHint,
  ActionRestart,
  ActionBack,
  ActionWatchBest,
  ActionWatchOwn,
  StuckNotice,  // the position can never be cleared; the keys that help follow
  // On the clear panel, printf formats of the best known count: reached or missed, and beaten.
  BestKnown,
  BestKnownBeaten,
  // The same for a count the solver proved the fewest: the fewest, and a clear in that many.
  FewestKnown,
  FewestReached,
  HintThinking,  // a hint's search is running; dots follow it
  HintNotFound,  // the hint's search ran out of budget first
  // The stage select screen's notes when W plays nothing.
  ReplayNeedsClear,
  ReplayNoBestKnown,
  ReplayNoOwnBest,
  ReplayUnplayable,
  // The replay's header (which moves it plays), its key line, running and paused, its speeds
  // (a quarter, a half, normal, twice, four times) and its note at the clear.
  ReplayOfBestKnown,
  ReplayOfFewest,  // the best known, where it is proven the fewest
  ReplayOfOwnBest,
  ReplayKeys,
  ReplayPausedKeys,
  ReplaySpeedQuarter,
  ReplaySpeedHalf,
  ReplaySpeedNormal,
  ReplaySpeedDouble,
  ReplaySpeedQuadruple,
  ReplayCleared,
  // The stage select screen's Tab: to the packs from the built-in stages, and on from a pack.
  SelectTabToPacks,
  SelectTabNext,
  // The stage select screen's key that opens the editor on the stage under the cursor.
  SelectEditKey,
  // The editor: its theme (a printf format), a stage with no name, the key that shows the keys,
  // and the lines of that list.
  EditorThemeFormat,
  EditorNoName,
  EditorKeysHint,
  EditorKeysCursor,
  EditorKeysSymbols,
  EditorKeysBrush,
  EditorKeysUndo,
  EditorKeysTheme,
  EditorKeysPlay,
  EditorKeysLeave,
  // Notes on the editor's bottom line: a stage that cannot be played, and a test play's clear (a
  // printf format of its moves).
  EditorCannotPlay,
  EditorClearedFormat,
  // Saving into the player's own pack: saved (a printf format of the stage's number there), the
  // pack full, its file unreadable, and a write that failed (stderr says more).
  EditorSavedFormat,
  EditorPackFull,
  EditorPackUnreadable,
  EditorNotSaved,
  EditorKeysSave,
  EditorKeysMouse,
  EditorKeysName,
  EditorKeysCode,
  // The name being typed, after its line's label; the share code copied (a printf format of its
  // length), or the clipboard unreachable; a code's stage opened; and a code that cannot be read:
  // none on the clipboard, of a newer version, cut short, mistyped, or no stage's code at all.
  EditorNaming,
  EditorCodeCopiedFormat,
  EditorNoClipboard,
  EditorCodeOpened,
  EditorCodeNone,
  EditorCodeNewer,
  EditorCodeCut,
  EditorCodeMistyped,
  EditorCodeNotAStage,
  // The verdict line: a search running (dots follow), a way found (a printf format of its moves),
  // the same while a shorter one is looked for, the fewest proven, a stage that can never be
  // cleared (the marked blocks make it so), nothing known within the budget, and the problems
  // the loader finds: no start, no block, a colour that cannot pair.
  VerdictThinking,
  VerdictClearableFormat,
  VerdictClearableThinkingFormat,
  VerdictFewestFormat,
  VerdictDead,
  VerdictUnknown,
  VerdictNoStart,
  VerdictNoBlocks,
  VerdictOddColour,
  // Under a clearable stage's count, a printf format of its difficulty band's name.
  VerdictBandFormat,
  // The generated sets on the stage select screen: the daily stage's title (a printf format of
  // its date), the endless set's, and the rows: printf formats of a band's name and then the best
  // count, no count yet, the stages cleared in the band, a stage being made, and one the generator
  // gave up on. Enter or E on a row still being made notes that it is not ready.
  DailyTitleFormat,
  EndlessTitle,
  GeneratedBestFormat,
  GeneratedNoBestFormat,
  EndlessRowFormat,
  GeneratedMakingFormat,
  GeneratedFailedFormat,
  GeneratedNotReady,
};

// UTF-8, drawn on one line.
const char* TextOf(Language language, Text text);

// The stage select screen's row of a stage (1..20): a printf format of its best count, which
// names the stage itself; a locked row shows no count.
const char* StageRowFormat(Language language, int32_t stage, bool unlocked);

// How wide the font draws a text: 8 pixels a character of ASCII, 16 every other.
int32_t TextWidth(const char* text);
