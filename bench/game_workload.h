// The game's own operations, called the way the game calls them, for the benchmarks. Only the
// platform operations of platform.h are used, so the same workload runs on either platform.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct GameState;

namespace workload {

// The game's own start-up, up to the screen flow: the platform, the save file, the 65 images, the
// 3 sounds, the colours, the board and the title music. Each step's wall time in milliseconds, in
// order, when phases is not null.
bool StartGame(GameState& state, std::vector<std::pair<std::string, double>>* phases);

// A play stage set up as EnterPlay does, with the figure on its start cell and the stage banner
// already shown.
void EnterStage(GameState& state, int32_t stage);

// One pass of the stage select screen with no key held, once its input cooldown is over: frame
// cycle, the screen drawn, then the six keys it reads. False when a frame call fails.
bool SelectPass(GameState& state);

}  // namespace workload
