// Start-up in its fixed order; the one GameState lives here for the whole run.
#include "shell/game_main.h"

#include "board/move_rules.h"
#include "screens/screen_flow.h"
#include "shell/asset_catalogue.h"
#include "shell/game_state.h"
#include "shell/platform.h"
#include "shell/save_file.h"

namespace {

constexpr int32_t kIconResource = 102;
constexpr int32_t kFirstWalkPhase = 10;

}  // namespace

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

int32_t RunTessarind() {
  GameState state{};
  return RunTessarindOn(state);
}

int32_t RunTessarindOn(GameState& state) {
  state = GameState{};
  SetWindowCaption("Tessarind");
  SetWindowIconResource(kIconResource);
  UseWindowedMode(1);
  if (StartPlatform() != 0) {
    return -1;
  }

  ReadSaveFile(state.saveData);
  LoadAssets(state);
  SetInitialState(state);
  StartMusicLoop(kTitleMusic);

  return RunScreenFlow(state);
}
