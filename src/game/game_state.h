// The one record of all run-time state. The entry routine owns it from start to end; every
// operation of the game works on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/cell.h"
#include "board/stage_pack.h"
#include "game/asset_catalogue.h"
#include "game/hint_state.h"
#include "game/key_bindings.h"
#include "game/language.h"
#include "game/pack_file.h"
#include "game/play_history.h"
#include "game/save_data.h"
#include "game/stuck_check.h"

// What the built-in stages keep while a pack is played in their place.
struct BuiltInRecords {
  SaveData save;
  int32_t bestKnown[kBestStepSlots];
  std::string bestKnownMoves[kBestStepSlots];
  std::string ownBestMoves[kBestStepSlots];
};

struct GameState {
  Board board;

  // Player and move state.
  int32_t playerCol;
  int32_t playerRow;
  int32_t facing;
  int32_t spriteX;
  int32_t spriteY;
  int32_t slideDX;
  int32_t slideDY;
  // Slide steps still to run on the play screen. The stage select screen reads the same counter
  // as its input cooldown: the two screens never run at once, and each leaves the value the other
  // starts from.
  int32_t slideFramesLeft;
  int32_t walkPhase;
  int32_t stepCount;
  int32_t blocksLeft;
  // The moves of the attempt on screen, a letter (U, D, L, R) each, stepCount of them: kept in
  // every mode, so that a clear can keep the player's own best moves.
  std::string attemptMoves;

  int32_t currentStage;
  int32_t introShown;

  int32_t image[kImageCount];
  int32_t sndVanish;
  int32_t sndCursor;
  int32_t sndConfirm;

  int32_t colWhite;
  int32_t colYellow;
  int32_t colGrey;
  int32_t colBlack;

  SaveData saveData;
  // The moves of the player's shortest clear of each stage ("" when none is kept), from
  // Bestmoves.txt beside the save file, which every mode keeps up to date.
  std::string ownBestMoves[kBestStepSlots];

  // The additions to the classic game, all off with --classic: undo and redo with their history,
  // the key help, the stuck notice and the hint on the play screen, the par marks, and the
  // replays.
  bool additions;
  // The language of every text the game shows; Japanese unless chosen otherwise.
  Language language;
  // The keys of each action, as the settings file moved them (empty: the action's own keys): the
  // key help names them.
  KeyBindings keys;
  // The settings file of the run ("" when none), where RememberLanguage keeps a language chosen.
  std::string settingsPath;
  PlayHistory history;
  StuckCheck stuckCheck;
  HintState hint;
  // The fewest moves known for each stage (0: none known), read at start-up: the par.
  int32_t bestKnown[kBestStepSlots];
  // Those moves themselves ("" when not known), for the replays of the stage select screen.
  std::string bestKnownMoves[kBestStepSlots];
  // A replay is playing the stage: its moves are not the player's and go into no history.
  bool replaying;
  // A short note on the stage select screen (why W did nothing) and the passes it stays.
  const char* selectNote;
  int32_t selectNotePasses;
  // A stage pack played instead of the built-in stages (null: the built-in twenty), and the
  // record its progress is kept in ("": Savedata.dat).
  std::shared_ptr<const StagePack> pack;
  std::string packSavePath;
  // The packs Tab goes through on the stage select screen, the one shown (-1: the built-in
  // stages), and the built-in stages' records while a pack is shown.
  std::vector<PackFile> packChoices;
  int32_t packChoice;
  std::shared_ptr<BuiltInRecords> builtInAway;
};
