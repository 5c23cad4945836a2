// The entry routine: start-up, then the screens, until the program ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "board/stage_pack.h"
#include "game/editor_start.h"
#include "game/key_bindings.h"
#include "game/language.h"

struct GameState;

// What the settings file and the command line choose; each default is the game as it always was.
struct GameOptions {
  // Every addition to the classic game off (undo and redo, the key help, the stuck notice, the
  // par marks): the game exactly as it first was. What mends a fault or fits the platform stays
  // on.
  bool classic = false;
  Language language = Language::Japanese;
  // A stage pack to play instead of the built-in stages: its file as given, then, once
  // LoadPackOption has read it, the pack and where its progress is kept.
  std::string packPath;
  std::shared_ptr<const StagePack> pack;
  std::string packSavePath;
  std::string packSolutionsPath;  // the solutions file beside it, which the hint follows
  // A stage to play from its share code, as a pack of that one stage (instead of --pack).
  std::string stageCode;
  // --edit [PACK [N]]: start in the editor, on stage N (1 unless given) of PACK, or on a blank
  // stage of a pack not made yet, or with no PACK a blank stage for the player's own pack.
  EditorStart edit;
  // The daily stage's date, "YYYY-MM-DD" (--date); "" for today's on the machine's clock.
  std::string dailyDate;
  // The positions each verdict search of the editor may expand; 0 for the game's own budgets.
  int64_t verdictNodes = 0;
  // The settings file the run read ("" when none): the language chosen with L is kept there.
  std::string settingsPath{};
  int32_t windowScale = 1;
  bool fullscreen = false;
  KeyBindings keys = DefaultKeyBindings();
  int32_t musicVolume = 100;
  int32_t effectsVolume = 100;
};

// Returns the program's exit code: -1 when the platform cannot start, 0 on every other way out.
int32_t RunTessarind(const GameOptions& options = {});

// The same run on a state the caller owns, so that a test harness can watch it between passes.
int32_t RunTessarindOn(GameState& state, const GameOptions& options = {});

// How many arguments from argv[i] on make one of the options every program of the game takes:
// --classic, --lang CODE or --lang=CODE (CODE ja or en), --scale N, --fullscreen, --windowed,
// --settings FILE, --pack FILE, --stage CODE, --date YYYY-MM-DD (each with =VALUE too), --edit
// [PACK [N]]. 0 when
// argv[i] is none of them; a bad or missing value throws std::invalid_argument with a one-line
// reason.
int ParseGameOption(int argc, char** argv, int i, GameOptions& options);

// Reads the pack --pack named, before any window opens: every problem goes to stderr as
// FILE:LINE:COLUMN lines, and false means the pack is refused (or cannot be read) and the
// program must end. --stage CODE reads the code instead, as a pack of its one stage whose
// progress is kept under the code's checksum; a code that cannot be read is one line on stderr
// and false. --edit PACK reads the pack to edit, when the file is there, and refuses it as
// --pack would, or a stage it does not have. True, doing nothing, without any of them.
bool LoadPackOption(GameOptions& options);

// The file named by --settings FILE (or --settings=FILE) on the command line, "" when none.
std::string SettingsOptionIn(int argc, char** argv);

// Options from the settings file at path, each warning about it printed on stderr; the file is
// made with the commented defaults when create is set and it is missing. The command line's
// options go over these, for one run.
GameOptions OptionsFromSettingsFile(const std::string& path, bool create);

// The options of a player's run: the settings file (at --settings FILE, or the default path, made
// with its commented defaults when missing), the command line over it, and the pack --pack names.
// 0 when the game may start; otherwise the exit code, its one-line reason on stderr: 2 for a bad
// or unknown option, 1 for a pack that cannot be played.
int32_t ReadPlayerOptions(int argc, char** argv, GameOptions& options);

// Start-up in its fixed order, up to the screens: the window settings and the platform, the save
// file, every image and sound of the catalogue, the initial state and board, the title music.
// False when the platform cannot start; then nothing else was done. afterStep, when given, hears
// the name of each step as it ends ("platform", "save_file", "assets", "board", "music"): the
// benchmarks time them.
bool StartGame(GameState& state, const GameOptions& options,
               const std::function<void(const char* step)>& afterStep = {});
