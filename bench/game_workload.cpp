#include "game_workload.h"

#include "bench_support.h"
#include "board/move_rules.h"
#include "board/stage_catalogue.h"
#include "screens/play_screen.h"
#include "screens/stage_select.h"
#include "screens/stage_theme.h"
#include "shell/asset_catalogue.h"
#include "shell/game_main.h"
#include "shell/game_state.h"
#include "shell/platform.h"
#include "shell/save_file.h"

namespace workload {
namespace {

constexpr int32_t kIconResource = 102;

// Times one start-up step.
class Phase {
 public:
  Phase(std::vector<std::pair<std::string, double>>* phases, const char* name)
      : phases_(phases), name_(name), start_(bench::WallNs()) {}
  ~Phase() {
    if (phases_ != nullptr) {
      phases_->emplace_back(name_, bench::Ms(bench::WallNs() - start_));
    }
  }
  Phase(const Phase&) = delete;
  Phase& operator=(const Phase&) = delete;

 private:
  std::vector<std::pair<std::string, double>>* phases_;
  const char* name_;
  int64_t start_;
};

}  // namespace

bool StartGame(GameState& state, std::vector<std::pair<std::string, double>>* phases) {
  {
    Phase phase(phases, "platform");
    SetWindowCaption("Tessarind");
    SetWindowIconResource(kIconResource);
    UseWindowedMode(1);
    if (StartPlatform() != 0) {
      return false;
    }
  }
  state = GameState{};
  {
    Phase phase(phases, "save_file");
    ReadSaveFile(state.saveData);
  }
  {
    Phase phase(phases, "assets");
    LoadAssets(state);
  }
  {
    Phase phase(phases, "board");
    SetInitialState(state);
  }
  {
    Phase phase(phases, "music");
    StartMusicLoop(kTitleMusic);
  }
  return true;
}

void EnterStage(GameState& state, int32_t stage) {
  state.currentStage = stage;
  state.slideFramesLeft = 0;
  state.introShown = 1;
  ResetPlayer(state);
  StartMusicLoop(ThemeFor(stage).music);
  LoadStage(state, stage);
}

bool SelectPass(GameState& state) {
  if (PresentFrame() != 0 || PumpEvents() != 0 || ClearFrame() != 0) {
    return false;
  }
  DrawStageSelect(state);
  for (const int32_t key : {KeyDown, KeyUp, KeyRight, KeyLeft, KeyEnter, KeyEscape}) {
    IsKeyDown(key);
  }
  return true;
}

}  // namespace workload
