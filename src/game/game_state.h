// The game's state, in parts by how long each lives: what the player chose for the run and the
// assets loaded for it (the whole run); the records of every stage set (read at start-up and as
// a set is shown, kept side by side); the stage in play, its position and history (from a stage's
// start to leaving it); the figure's animation (a few passes at a time); the stage select
// screen's own timers; and what the key reader remembers of the keys. The entry routine owns it
// from start to end; every operation of the game works on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/cell.h"
#include "board/position.h"
#include "board/stage_pack.h"
#include "game/asset_catalogue.h"
#include "game/editor_start.h"
#include "game/editor_verdict.h"
#include "game/figure_animation.h"
#include "game/generated_sets.h"
#include "game/hint_state.h"
#include "game/key_bindings.h"
#include "game/key_reader.h"
#include "game/language.h"
#include "game/pack_file.h"
#include "game/play_history.h"
#include "game/save_data.h"
#include "game/stage_editor.h"
#include "game/stuck_check.h"

// What the player chose for the run, at start-up; only the language changes later (L on the
// title).
struct RunChoices {
  // The additions to the classic game, all off with --classic: undo and redo with their history,
  // the key help, the stuck notice and the hint on the play screen, the par marks, the replays
  // and the stage packs offered.
  bool additions = false;
  // The language of every text the game shows; Japanese unless chosen otherwise.
  Language language = Language::Japanese;
  // The keys of each action, as the settings file moved them (empty: the action's own keys): the
  // key help names them.
  KeyBindings keys;
  // The settings file of the run ("" when none), where RememberLanguage keeps a language chosen.
  std::string settingsPath;
  // --edit: the run starts in the editor, on that stage of that pack.
  EditorStart edit;
  // The positions each of the editor's verdict searches may expand (0: the game's own budgets);
  // the headless runner's --verdict-nodes, so that tests of the screen need not wait on them.
  int64_t verdictNodes = 0;
};

// The colours texts are drawn in, packed by the platform.
struct Palette {
  int32_t white = 0;
  int32_t yellow = 0;
  int32_t grey = 0;
  int32_t black = 0;
};

// Loaded once at start-up; a handle of -1 (a missing file) draws or plays nothing.
struct GameAssets {
  int32_t image[kImageCount] = {};
  int32_t vanishSound = 0;
  int32_t cursorSound = 0;
  int32_t confirmSound = 0;
  Palette colour;
};

// The records of one stage set: the built-in twenty, or a stage pack.
struct StageSetRecords {
  std::shared_ptr<const StagePack> pack;  // null: the built-in stages
  std::string savePath;                   // where a pack's progress is kept ("": Savedata.dat)
  SaveData save{};
  // The fewest moves known for each stage (0: none known), the par, and those moves themselves
  // ("" when not known), for the replays of the stage select screen.
  int32_t bestKnown[kBestStepSlots] = {};
  std::string bestKnownMoves[kBestStepSlots];
  // Whether the solver proved each best known count the fewest there can be.
  bool bestKnownFewest[kBestStepSlots] = {};
  // The moves of the player's shortest clear of each stage ("" when none is kept), from
  // Bestmoves.txt beside the save file, which every mode keeps up to date.
  std::string ownBestMoves[kBestStepSlots];
  // A pack's: the moves its solutions file holds for each stage, which only the hint follows (the
  // pack's stages have no par and no replays of them).
  std::string packKnownMoves[kBestStepSlots];
  // A stage tried from the editor: its play writes no file, and the moves of its shortest clear
  // stay here, in ownBestMoves, for the editor to take.
  bool keepsNothing = false;
};

// Every stage set the stage select screen offers, each with its records, and the one shown.
struct StageSets {
  StageSetRecords builtIn;
  // The packs Tab goes through, and each one's records, read anew each time it is shown.
  std::vector<PackFile> packChoices;
  std::vector<StageSetRecords> packs;
  // The index of the pack shown, -1 for the built-in stages, kDailySet or kEndlessSet for a set
  // of generated stages.
  int32_t shown = -1;
  // The generated sets: their stages, made or being made, and the records they are shown with.
  GeneratedStages generated;
  StageSetRecords daily;
  StageSetRecords endless;
  // The stage the editor is trying, shown instead of every other set while it is played.
  StageSetRecords trial;
  bool trying = false;
};

// What a finger or the mouse has asked of play and the figure has not yet done: a walk to a
// tapped cell, a step of a swipe or of a tapped block, a swipe held at its end.
struct TouchMoves {
  std::string route;  // the walk's moves, a letter each, and how many are taken
  size_t taken = 0;
  // Where the walk's last step left the figure: a key or an undo that moved or turned it since
  // ends the walk there.
  int32_t col = 0;
  int32_t row = 0;
  int32_t facing = 0;
  int32_t stepFacing = 0;  // one step to take as soon as the figure can (0: none)
  int32_t heldFacing = 0;  // steps to take while a swipe is held at its end (0: none)
};

// The stage in play, from its start until the player leaves it: what an undo gives back (the
// position and its counters), and what the additions keep of it.
struct StagePlay {
  // The stage played, and the one under the stage select screen's cursor.
  int32_t stage = 0;
  Position position;
  int32_t stepCount = 0;
  int32_t blocksLeft = 0;
  // The moves of the attempt on screen, a letter (U, D, L, R) each, stepCount of them: kept in
  // every mode, so that a clear can keep the player's own best moves.
  std::string attemptMoves;
  PlayHistory history;
  StuckCheck stuckCheck;
  HintState hint;
  // A replay is playing the stage: its moves are not the player's and go into no history.
  bool replaying = false;
  // The stage's banner has been shown in this attempt.
  bool bannerShown = false;
  TouchMoves touch;
};

// The stage select screen's own timers.
struct SelectScreenTimers {
  // Passes the screen still waits before it reads keys: after an arrow, after Tab, and after the
  // screen it came from, whose key may still be held.
  int32_t cooldownPasses = 0;
  // A short note (why W did nothing) and the passes it stays.
  const char* note = nullptr;
  int32_t notePasses = 0;
};

// The editor screen's own timers, while it is open.
struct EditorScreen {
  // Passes the screen still waits before it reads keys, so that the key that opened it is no edit.
  int32_t cooldownPasses = 0;
  // A note on the bottom line (a printf format of one number) and the passes it stays.
  const char* note = nullptr;
  int32_t noteValue = 0;
  int32_t notePasses = 0;
  // The pack S saves into (the player's own, or the one --edit named) and where the stage stands
  // in it, once it was opened from there or saved (0: not there yet).
  std::string packPath;
  int32_t packStage = 0;
  // The stroke the pointer paints: 0 none, 1 the left button's (the brush), 2 the right's (floor).
  int32_t strokeButton = 0;
  // The verdict of the stage as it stands, and the revision it is for; a search starts once the
  // stage has stood still a moment, so a stroke's every cell starts none.
  std::unique_ptr<VerdictState> verdict;
  int32_t judgedRevision = -1;
  int32_t seenRevision = -1;
  int32_t stillPasses = 0;
  // The stage's name being typed (N), not yet the stage's.
  bool naming = false;
  std::string nameDraft;
  // Where the pointer was at the last look, so that only its moves move the cursor.
  int32_t pointerX = -1;
  int32_t pointerY = -1;
};

struct GameState {
  RunChoices run;
  GameAssets assets;
  StageSets sets;
  StagePlay play;
  FigureAnimation figure;
  SelectScreenTimers select;
  // The stage being made, while the editor is open.
  StageEditor editor;
  EditorScreen editorScreen;
  KeyReader input;
};

// The records of the stage set shown.
inline const StageSetRecords& Records(const GameState& state) {
  const StageSets& sets = state.sets;
  if (sets.trying) return sets.trial;
  if (sets.shown == kDailySet) return sets.daily;
  if (sets.shown == kEndlessSet) return sets.endless;
  return sets.shown < 0 ? sets.builtIn : sets.packs[static_cast<size_t>(sets.shown)];
}
inline StageSetRecords& Records(GameState& state) {
  return const_cast<StageSetRecords&>(Records(static_cast<const GameState&>(state)));
}
// Whether the set shown is one of generated stages.
inline bool ShowsGeneratedSet(const GameState& state) {
  return !state.sets.trying &&
         (state.sets.shown == kDailySet || state.sets.shown == kEndlessSet);
}
