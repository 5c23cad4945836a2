// The two sets of generated stages the stage select screen offers beside the built-in stages and
// the packs: the daily stage, one a date and the same for every player, and the endless set, a
// stage at a time in each difficulty band. Each stage is made as background work
// (generated_work.h), asked for only once the player looks at its set, and the band's next one
// while its stage is played, so that the screens never wait for the generator. What the player
// has cleared is kept in its own file (generated_progress.h); the save file is never touched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/generated_progress.h"
#include "game/generated_work.h"

struct GameState;

// The stage select screen's index of each generated set, beside the packs' 0, 1, ... and the
// built-in stages' -1.
constexpr int32_t kDailySet = -2;
constexpr int32_t kEndlessSet = -3;
constexpr int32_t kEndlessBands = kProgressBands;

// One generated stage: not asked for yet, being made, made, or given up on.
struct GeneratedSlot {
  GeneratedSlot() = default;
  ~GeneratedSlot();
  GeneratedSlot(const GeneratedSlot&) = delete;
  GeneratedSlot& operator=(const GeneratedSlot&) = delete;
  GeneratedSlot(GeneratedSlot&& other) noexcept;
  GeneratedSlot& operator=(GeneratedSlot&& other) noexcept;

  bool asked = false;
  int32_t job = -1;  // the work making it, -1 once answered (or never started)
  std::optional<GeneratedStage> made;
  int32_t index = 0;  // an endless stage's number in its band, from 0
};

struct GeneratedStages {
  // The daily stage's date, "YYYY-MM-DD", from the clock or --date; "" when the clock gave none.
  std::string today;
  GeneratedProgress progress;
  bool progressRead = false;
  GeneratedSlot daily;
  // Each band's stage to play, and the one after it; index 0 unused.
  GeneratedSlot endless[kEndlessBands + 1];
  GeneratedSlot endlessNext[kEndlessBands + 1];
  // The band last played, where the cursor comes back to.
  int32_t endlessBand = 1;
};

// The seed of an endless stage: the same band and number give the same stage to every player.
uint64_t EndlessSeed(int32_t band, int32_t index);

// Shows a generated set (kDailySet or kEndlessSet): reads the progress the first time, asks for
// the set's stage under the cursor when it is not made yet, and sets the set's records.
void ShowGeneratedSet(GameState& state, int32_t set);
// Once a pass of the stage select screen: takes every finished stage, asks for the endless band's
// stage under the cursor, and brings the records shown up to date. Never waits.
void PollGeneratedSets(GameState& state);
// Whether the generated stage under the cursor is made (and may be played or edited); true for
// every stage that is not generated.
bool GeneratedStageReady(const GameState& state, int32_t stage);
// Whether the generator gave up on the stage under the cursor (no date, or no stage made).
bool GeneratedStageFailed(const GameState& state, int32_t stage);
// The player starts the endless band's stage: its next one is asked for now.
void BeginEndlessStage(GameState& state, int32_t band);
// Keeps the clear just made of the generated stage in play: the day's best, or one more of the
// band; false when the file could not be written (the clear still counts for this run).
bool KeepGeneratedClear(GameState& state);
// After an endless clear: the band's next stage in its place. True when it is made and can be
// played at once; otherwise it is being made, and the stage select screen shows so.
bool AdvanceEndless(GameState& state, int32_t band);
