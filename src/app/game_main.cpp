// Start-up in its fixed order; the one GameState lives here for the whole run.
#include "app/game_main.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/asset_catalogue.h"
#include "game/best_known.h"
#include "game/game_state.h"
#include "game/own_best.h"
#include "game/pack_file.h"
#include "game/save_file.h"
#include "platform/platform.h"
#include "screens/screen_flow.h"
#include "screens/stage_sets.h"
#include "screens/stage_setup.h"

namespace {

constexpr int32_t kIconResource = 102;
constexpr int32_t kFirstWalkPhase = 10;

// No load result is examined: a missing file leaves the handle -1, which draws and plays nothing.
void LoadAssets(GameState& state) {
  for (int32_t i = 0; i < kImageCount; ++i) {
    state.image[i] = LoadImageFile(kImagePaths[i]);
  }
  state.sndVanish = LoadSoundFile(kSoundPaths[SndVanish], kSoundVoices);
  state.sndCursor = LoadSoundFile(kSoundPaths[SndCursor], kSoundVoices);
  state.sndConfirm = LoadSoundFile(kSoundPaths[SndConfirm], kSoundVoices);
}

void SetInitialState(GameState& state) {
  state.walkPhase = kFirstWalkPhase;
  ResetPlayer(state);
  state.colWhite = PackColour(255, 255, 255);
  state.colYellow = PackColour(255, 255, 0);
  state.colGrey = PackColour(176, 176, 176);
  state.colBlack = PackColour(0, 0, 0);
  InitBoard(state);
}

// The packs Tab offers (none in the classic game), and the one --pack named shown first.
void ChoosePacks(GameState& state, const GameOptions& options) {
  state.packChoice = -1;
  if (state.additions) {
    state.packChoices = FindPacks();
  }
  if (!options.pack) {
    return;
  }
  auto named = std::find_if(
      state.packChoices.begin(), state.packChoices.end(),
      [&options](const PackFile& file) { return file.savePath == options.packSavePath; });
  if (named == state.packChoices.end()) {
    named = state.packChoices.insert(state.packChoices.begin(),
                                     PackFile{options.pack, {}, options.packSavePath});
  }
  ChooseStageSet(state, static_cast<int32_t>(named - state.packChoices.begin()));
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
  UseWindowedMode(1);
  if (StartPlatform() != 0) {
    return false;
  }
  done("platform");
  state.additions = !options.classic;
  state.hint.waitForAnswer = options.hintAnswersAtNextPass;
  state.language = options.language;
  ReadSaveFile(state.saveData);
  ReadBestKnown(state.bestKnown, state.bestKnownMoves);
  ReadOwnBest(state.ownBestMoves);
  ChoosePacks(state, options);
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

int ParseGameOption(int argc, char** argv, int i, GameOptions& options) {
  const std::string_view argument = argv[i];
  if (argument == "--classic") {
    options.classic = true;
    return 1;
  }
  if (argument == "--pack" || argument.rfind("--pack=", 0) == 0) {
    if (argument == "--pack" && i + 1 >= argc) {
      throw std::invalid_argument("--pack needs a stage pack's file");
    }
    options.packPath = argument == "--pack" ? argv[i + 1] : std::string(argument.substr(7));
    return argument == "--pack" ? 2 : 1;
  }
  std::string_view code;
  int used = 0;
  if (argument == "--lang") {
    if (i + 1 >= argc) {
      throw std::invalid_argument("--lang needs a language: ja or en");
    }
    code = argv[i + 1];
    used = 2;
  } else if (argument.rfind("--lang=", 0) == 0) {
    code = argument.substr(7);
    used = 1;
  } else {
    return 0;
  }
  const std::optional<Language> language = LanguageOfCode(code);
  if (!language) {
    throw std::invalid_argument("unknown language \"" + std::string(code) +
                                "\" for --lang: ja or en");
  }
  options.language = *language;
  return used;
}

bool LoadPackOption(GameOptions& options) {
  if (options.packPath.empty()) {
    return true;
  }
  const PackFile file = ReadPackFile(options.packPath);
  for (const std::string& message : file.messages) {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
  options.pack = file.pack;
  options.packSavePath = file.savePath;
  return file.pack != nullptr;
}
