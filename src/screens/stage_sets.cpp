#include "screens/stage_sets.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/game_state.h"
#include "game/save_file.h"
#include "screens/stage_setup.h"

namespace {

void PutBuiltInAside(GameState& state) {
  if (state.pack || state.builtInAway) {
    return;
  }
  auto away = std::make_shared<BuiltInRecords>();
  away->save = state.saveData;
  std::copy(std::begin(state.bestKnown), std::end(state.bestKnown), away->bestKnown);
  std::copy(std::begin(state.bestKnownMoves), std::end(state.bestKnownMoves), away->bestKnownMoves);
  std::copy(std::begin(state.ownBestMoves), std::end(state.ownBestMoves), away->ownBestMoves);
  state.builtInAway = away;
}

void BringBuiltInBack(GameState& state) {
  if (!state.builtInAway) {
    return;
  }
  const BuiltInRecords& away = *state.builtInAway;
  state.saveData = away.save;
  std::copy(std::begin(away.bestKnown), std::end(away.bestKnown), state.bestKnown);
  std::copy(std::begin(away.bestKnownMoves), std::end(away.bestKnownMoves), state.bestKnownMoves);
  std::copy(std::begin(away.ownBestMoves), std::end(away.ownBestMoves), state.ownBestMoves);
  state.builtInAway.reset();
}

}  // namespace

void ChooseStageSet(GameState& state, int32_t choice) {
  const auto count = static_cast<int32_t>(state.packChoices.size());
  if (choice < 0 || choice >= count) {
    state.pack.reset();
    state.packSavePath.clear();
    BringBuiltInBack(state);
    state.packChoice = -1;
  } else {
    PutBuiltInAside(state);
    const PackFile& chosen = state.packChoices[static_cast<size_t>(choice)];
    state.pack = chosen.pack;
    state.packSavePath = chosen.savePath;
    state.packChoice = choice;
    state.saveData = {};
    ReadSaveFile(state.saveData, SavePathOf(state));
    MakePackSaveFolder(state.packSavePath);
    // A pack's stages have no known solutions and no kept moves of the player's.
    std::fill(std::begin(state.bestKnown), std::end(state.bestKnown), 0);
    for (std::string& moves : state.bestKnownMoves) moves.clear();
    for (std::string& moves : state.ownBestMoves) moves.clear();
  }
  state.currentStage = 1;
}

void NextStageSet(GameState& state) { ChooseStageSet(state, state.packChoice + 1); }
