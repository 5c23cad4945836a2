#include "screens/stage_sets.h"

#include "game/best_known.h"
#include "game/game_state.h"
#include "game/generated_sets.h"
#include "game/save_file.h"
#include "screens/stage_setup.h"

void ChooseStageSet(GameState& state, int32_t choice) {
  StageSets& sets = state.sets;
  const auto count = static_cast<int32_t>(sets.packChoices.size());
  if (choice < 0 || choice >= count) {
    sets.shown = -1;
  } else {
    // A pack's progress is read anew from its own file each time it is shown. Its stages have no
    // par and no kept moves of the player's; the moves of its solutions file guide the hint.
    const PackFile& chosen = sets.packChoices[static_cast<size_t>(choice)];
    sets.packs.resize(sets.packChoices.size());
    StageSetRecords& records = sets.packs[static_cast<size_t>(choice)];
    records = StageSetRecords{};
    records.pack = chosen.pack;
    records.savePath = chosen.savePath;
    if (!chosen.solutionsPath.empty()) {
      ReadKnownMoves(records.packKnownMoves, chosen.solutionsPath);
    }
    sets.shown = choice;
    ReadSaveFile(records.save, SavePathOf(state));
    MakePackSaveFolder(records.savePath);
  }
  state.play.stage = 1;
}

void NextStageSet(GameState& state) {
  const int32_t shown = state.sets.shown;
  const auto packCount = static_cast<int32_t>(state.sets.packChoices.size());
  if (shown == kDailySet) {
    ShowGeneratedSet(state, kEndlessSet);
  } else if (shown == kEndlessSet) {
    ChooseStageSet(state, -1);
  } else if (shown + 1 < packCount) {
    ChooseStageSet(state, shown + 1);
  } else {
    ShowGeneratedSet(state, kDailySet);
  }
}
