// Start-up in its fixed order; the one GameState lives here for the whole run.
#include "app/game_main.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "board/share_code.h"
#include "game/asset_catalogue.h"
#include "game/best_known.h"
#include "game/game_state.h"
#include "game/own_best.h"
#include "game/pack_file.h"
#include "game/save_file.h"
#include "game/settings.h"
#include "platform/platform.h"
#include "screens/screen_flow.h"
#include "screens/stage_sets.h"
#include "screens/stage_setup.h"

namespace {

constexpr int32_t kIconResource = 102;

// No load result is examined: a missing file leaves the handle -1, which draws and plays nothing.
void LoadAssets(GameState& state) {
  for (int32_t i = 0; i < kImageCount; ++i) {
    state.assets.image[i] = LoadImageFile(kImagePaths[i]);
  }
  state.assets.vanishSound = LoadSoundFile(kSoundPaths[SndVanish], kSoundVoices);
  state.assets.cursorSound = LoadSoundFile(kSoundPaths[SndCursor], kSoundVoices);
  state.assets.confirmSound = LoadSoundFile(kSoundPaths[SndConfirm], kSoundVoices);
}

void SetInitialState(GameState& state) {
  state.figure.walkPhase = kFirstWalkPhase;
  ResetPlayer(state);
  state.assets.colour.white = PackColour(255, 255, 255);
  state.assets.colour.yellow = PackColour(255, 255, 0);
  state.assets.colour.grey = PackColour(176, 176, 176);
  state.assets.colour.black = PackColour(0, 0, 0);
  InitBoard(state);
}

// The packs Tab offers (none in the classic game), and the one --pack named shown first.
void ChoosePacks(GameState& state, const GameOptions& options) {
  state.sets.shown = -1;
  if (state.run.additions) {
    state.sets.packChoices = FindPacks();
  }
  if (!options.pack) {
    return;
  }
  auto named = std::find_if(
      state.sets.packChoices.begin(), state.sets.packChoices.end(),
      [&options](const PackFile& file) { return file.savePath == options.packSavePath; });
  if (named == state.sets.packChoices.end()) {
    named = state.sets.packChoices.insert(
        state.sets.packChoices.begin(),
        PackFile{options.pack, {}, options.packSavePath, options.packSolutionsPath});
  }
  ChooseStageSet(state, static_cast<int32_t>(named - state.sets.packChoices.begin()));
}

// Today on the machine's clock, in its own time zone: the daily stage changes at the player's
// midnight. "" when the clock gives no date.
std::string LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
    return "";
  }
  char text[48];  // room for any int, though a date has 10 characters
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return text;
}

// Each game key of an action the player moved is read through the action's new keys; an action
// the game reads on two keys (undo: Z and Backspace) has all its new keys on the first and none
// on the others.
void BindChangedKeys(const KeyBindings& keys) {
  for (size_t i = 0; i < kActionCount; ++i) {
    if (keys[i] == DefaultKeyBindings()[i]) {
      continue;
    }
    const std::vector<int32_t> gameKeys = GameKeysOf(static_cast<Action>(i));
    for (size_t k = 0; k < gameKeys.size(); ++k) {
      const int32_t count = k == 0 ? static_cast<int32_t>(keys[i].size()) : 0;
      BindKey(gameKeys[k], keys[i].data(), count);
    }
  }
}

}  // namespace

bool StartGame(GameState& state, const GameOptions& options,
               const std::function<void(const char* step)>& afterStep) {
  const auto done = [&afterStep](const char* step) {
    if (afterStep) {
      afterStep(step);
    }
  };
  SetWindowCaption("Tessarind");
  SetWindowIconResource(kIconResource);
  UseWindowedMode(options.fullscreen ? 0 : 1);
  // What the settings change reaches the platform only when it differs from the default, so that
  // a run without them makes exactly the calls it always made.
  if (options.windowScale != 1) {
    SetWindowScale(options.windowScale);
  }
  BindChangedKeys(options.keys);
  if (StartPlatform() != 0) {
    return false;
  }
  if (options.musicVolume != kFullVolume || options.effectsVolume != kFullVolume) {
    SetVolumes(options.musicVolume, options.effectsVolume);
  }
  done("platform");
  state.run.additions = !options.classic;
  state.run.language = options.language;
  state.run.keys = options.keys;
  state.run.settingsPath = options.settingsPath;
  state.run.edit = options.edit;
  state.run.edit.on = options.edit.on && !options.classic;
  state.run.verdictNodes = options.verdictNodes;
  ReadSaveFile(Records(state).save);
  ReadBestKnown(Records(state).bestKnown, Records(state).bestKnownMoves,
                Records(state).bestKnownFewest);
  ReadOwnBest(Records(state).ownBestMoves);
  ChoosePacks(state, options);
  state.sets.generated.today = options.dailyDate.empty() ? LocalDate() : options.dailyDate;
  done("save_file");
  LoadAssets(state);
  done("assets");
  SetInitialState(state);
  done("board");
  StartMusicLoop(kTitleMusic);
  done("music");
  return true;
}

int32_t RunTessarind(const GameOptions& options) {
  GameState state{};
  return RunTessarindOn(state, options);
}

int32_t RunTessarindOn(GameState& state, const GameOptions& options) {
  state = GameState{};
  if (!StartGame(state, options)) {
    return -1;
  }
  return RunScreenFlow(state);
}

namespace {

// The pack --edit names, read as --pack reads one; a file not there yet is a new pack.
bool LoadEditOption(GameOptions& options) {
  if (options.classic) {
    std::fprintf(stderr, "tessarind: --edit: the editor is an addition, off with --classic\n");
    return false;
  }
  if (options.edit.packPath.empty() || !std::filesystem::exists(options.edit.packPath)) {
    return true;
  }
  const PackFile file = ReadPackFile(options.edit.packPath);
  for (const std::string& message : file.messages) {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
  if (!file.pack) {
    return false;
  }
  if (options.edit.stage > static_cast<int32_t>(file.pack->stages.size()) + 1) {
    std::fprintf(stderr, "tessarind: --edit: %s has %zu stages; %d would leave a gap\n",
                 options.edit.packPath.c_str(), file.pack->stages.size(), options.edit.stage);
    return false;
  }
  options.edit.pack = file.pack;
  return true;
}

}  // namespace

bool LoadPackOption(GameOptions& options) {
  if (options.edit.on && !LoadEditOption(options)) {
    return false;
  }
  if (!options.stageCode.empty()) {
    if (!options.packPath.empty()) {
      std::fprintf(stderr, "tessarind: --stage and --pack cannot be played together\n");
      return false;
    }
    const ShareCodeReading reading = ReadShareCode(options.stageCode);
    if (!reading.Read()) {
      std::fprintf(stderr, "tessarind: --stage: %s\n", reading.what.c_str());
      return false;
    }
    auto pack = std::make_shared<StagePack>();
    pack->title = reading.stage.name;
    pack->stages.push_back(reading.stage);
    options.pack = std::move(pack);
    // A code ends in its checksum: the same stage, however its code was typed, keeps one record.
    const std::string code = WriteShareCode(reading.stage).code;
    options.packSavePath = "packs/stage-" + code.substr(code.size() - 7) + ".dat";
    return true;
  }
  if (options.packPath.empty()) {
    return true;
  }
  const PackFile file = ReadPackFile(options.packPath);
  for (const std::string& message : file.messages) {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
  options.pack = file.pack;
  options.packSavePath = file.savePath;
  options.packSolutionsPath = file.solutionsPath;
  return file.pack != nullptr;
}
