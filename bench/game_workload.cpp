/*
 * Runs the game's own start-up, stage entry and stage select routines on a GameState the caller
 * owns. StartGame comes first, because it replaces the whole state.
 */
#include "game_workload.h"

#include "app/game_main.h"
#include "bench_support.h"
#include "game/asset_catalogue.h"
#include "game/game_state.h"
#include "game/save_file.h"
#include "platform/platform.h"
#include "screens/play_screen.h"
#include "screens/stage_select.h"
#include "screens/stage_setup.h"
#include "screens/stage_theme.h"

namespace workload {

bool StartGame(GameState& state, std::vector<std::pair<std::string, double>>* phases) {
  state = GameState{};
  int64_t stepStart = bench::WallNs();
  return ::StartGame(state, GameOptions{}, [&](const char* step) {
    const int64_t now = bench::WallNs();
    if (phases != nullptr) {
      phases->emplace_back(step, bench::Ms(now - stepStart));
    }
    // The clock reading taken before the entry is stored starts the next step, so steps follow one
    // another without gaps and the first counts from just before the game's start-up call.
    stepStart = now;
  });
}

void EnterStage(GameState& state, int32_t stage) {
  state.play.stage = stage;
  ResetPlayer(state);
  BeginPlay(state);
  state.play.bannerShown = 1;
}

bool SelectPass(GameState& state) {
  state.figure.slideStepsLeft = 0;  // the input cooldown is over
  return StageSelectPass(state) != SelectPassResult::Play;
}

}  // namespace workload
