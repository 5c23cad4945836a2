/*
 * Fills the daily and endless sets from background jobs and moves an endless band on after a
 * clear. A slot is first asked for and given a job, then answered; one that was asked for but has
 * neither job nor stage has failed. Showing a set asks for its stage, polling takes finished
 * answers, and the records the screens read are rebuilt from the slots and the progress. For an
 * endless stage the order is BeginEndlessStage, KeepGeneratedClear, then AdvanceEndless, which
 * relies on the count the clear has just raised.
 */
#include "game/generated_sets.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "generator/daily.h"
#include "generator/generator.h"
#include "generator/rating.h"
#include "platform/platform.h"

namespace {

// The page makes stages in a worker of its own, apart from the hint's and the verdict's.
constexpr const char* kGeneratorWorker = "generator_worker";
// "endless" in ASCII: the endless stages' seeds are apart from any a player gives the tool.
constexpr uint64_t kEndlessSeedBase = 0x656e646c657373ULL;

// Marks the slot as having no job once its job is dropped, so that a second call does nothing. The
// slot's other fields stay as they are.
void DropJob(GeneratedSlot& slot) {
  if (slot.job > 0) {
    DropBackgroundJob(slot.job);
  }
  slot.job = -1;
}

void Ask(GeneratedSlot& slot, uint64_t seed, int32_t band, int32_t index) {
  DropJob(slot);
  slot = GeneratedSlot{};
  slot.asked = true;
  slot.index = index;
  const std::vector<uint8_t> bytes = EncodeGeneratedQuestion({seed, band});
  slot.job = StartBackgroundJob(kGeneratorWorker, GeneratedWork, bytes.data(),
                                static_cast<int32_t>(bytes.size()));
  if (slot.job <= 0) {
    slot.job = -1;  // no work to be had: given up on, as the screen then says
  }
}

// Takes the slot's stage when its work has ended; whether it did.
bool TakeIfDone(GeneratedSlot& slot) {
  // True says that the job ended, not that there is a stage: after a failure made stays empty, and
  // the screen's records still need a refresh.
  if (slot.job <= 0 || IsBackgroundJobDone(slot.job) == 0) {
    return false;
  }
  std::vector<uint8_t> bytes;
  TakeBackgroundAnswer(slot.job, &bytes);  // a job lost gives no bytes: no stage
  slot.job = -1;
  slot.made = DecodeGeneratedAnswer(bytes.data(), bytes.size());
  return true;
}

// A second read would lose the clears that are held in memory but could not be written.
void ReadProgressOnce(GeneratedStages& generated) {
  if (!generated.progressRead) {
    generated.progress = ReadGeneratedProgress();
    generated.progressRead = true;
  }
}

// Indexes start at 0 and the names at 1: index 7 is shown as the band's name and 8.
std::string EndlessName(Language language, int32_t band, int32_t index) {
  const generator::BandName& name = generator::NameOfBand(band);
  std::string text = language == Language::English ? name.english : name.japanese;
  text.append(" ").append(std::to_string(index + 1));
  return text;
}

// A generated set's records as a pack: its stages once made (a stage not made yet stands as an
// empty one, which the screens neither play nor edit), the counts to beat, and the solutions the
// generator found as the best known, for the replays.
void RefreshDaily(GameState& state) {
  GeneratedStages& generated = state.sets.generated;
  StageSetRecords& records = state.sets.daily;
  // Built from nothing each time, so that nothing of an earlier stage lingers. The records count
  // stages from 1 and the pack's vector from 0: record 1 goes with stages[0].
  records = StageSetRecords{};
  auto pack = std::make_shared<StagePack>();
  pack->stages.resize(1);
  const auto best = generated.progress.dailyBest.find(generated.today);
  if (best != generated.progress.dailyBest.end()) {
    records.save.bestSteps[1] = best->second;
    records.save.clearedStage = 1;
  }
  if (generated.daily.made) {
    pack->stages[0] = generated.daily.made->stage;
    pack->stages[0].name = generated.today;
    records.bestKnown[1] = static_cast<int32_t>(generated.daily.made->moves.size());
    records.bestKnownMoves[1] = generated.daily.made->moves;
    records.bestKnownFewest[1] = generated.daily.made->fewest;
  }
  records.pack = std::move(pack);
}

void RefreshEndless(GameState& state) {
  GeneratedStages& generated = state.sets.generated;
  StageSetRecords& records = state.sets.endless;
  records = StageSetRecords{};
  auto pack = std::make_shared<StagePack>();
  pack->stages.resize(kEndlessBands);
  // Every band open at once: a progress that has passed the last row.
  records.save.clearedStage = kEndlessBands;
  for (int32_t band = 1; band <= kEndlessBands; ++band) {
    const GeneratedSlot& slot = generated.endless[band];
    if (!slot.made) {
      continue;
    }
    // Band 3, say, is stages[2] in the pack but index 3 in the slots and the records.
    PackStage& stage = pack->stages[static_cast<size_t>(band - 1)];
    stage = slot.made->stage;
    stage.name = EndlessName(state.run.language, band, slot.index);
    records.bestKnown[band] = static_cast<int32_t>(slot.made->moves.size());
    records.bestKnownMoves[band] = slot.made->moves;
    records.bestKnownFewest[band] = slot.made->fewest;
  }
  records.pack = std::move(pack);
}

void Refresh(GameState& state) {
  RefreshDaily(state);
  RefreshEndless(state);
}

void AskDaily(GameState& state) {
  GeneratedStages& generated = state.sets.generated;
  generator::Date date;
  // Without a date the slot ends up asked for, with neither job nor stage, which is what
  // GeneratedStageFailed looks for; later calls then stop here too.
  if (generated.daily.asked || !generator::ReadDate(generated.today, date).empty()) {
    generated.daily.asked = true;  // no date: nothing to make, and the screen says so
    return;
  }
  const generator::Choices choices = generator::DailyChoices(date);
  Ask(generated.daily, choices.seed, choices.band, 0);
}

// Asks for the band's first stage not cleared yet. As indexes start at 0, the count of clears is
// itself that index: after 7 clears, 0 to 6 are done and 7 is asked for.
void AskEndless(GameState& state, int32_t band) {
  GeneratedStages& generated = state.sets.generated;
  if (band < 1 || band > kEndlessBands || generated.endless[band].asked) {
    return;
  }
  const int32_t index = generated.progress.endlessCleared[static_cast<size_t>(band)];
  Ask(generated.endless[band], EndlessSeed(band, index), band, index);
}

// The slot behind a stage number of the set shown, or null when sets.trying is on, another set is
// shown or the band is outside 1..5. Callers take null as ready and not failed.
const GeneratedSlot* SlotUnder(const GameState& state, int32_t stage) {
  const GeneratedStages& generated = state.sets.generated;
  if (state.sets.trying) {
    return nullptr;
  }
  if (state.sets.shown == kDailySet) {
    return &generated.daily;
  }
  if (state.sets.shown == kEndlessSet && stage >= 1 && stage <= kEndlessBands) {
    return &generated.endless[stage];
  }
  return nullptr;
}

}  // namespace

GeneratedSlot::~GeneratedSlot() { DropJob(*this); }

GeneratedSlot::GeneratedSlot(GeneratedSlot&& other) noexcept
    : asked(other.asked), job(other.job), made(std::move(other.made)), index(other.index) {
  // The job has changed owner: if other kept its number, its destructor would drop the job this
  // slot now waits for.
  other.job = -1;
}

GeneratedSlot& GeneratedSlot::operator=(GeneratedSlot&& other) noexcept {
  // Moved onto itself, a slot would otherwise drop its own job.
  if (this != &other) {
    DropJob(*this);
    asked = other.asked;
    job = other.job;
    made = std::move(other.made);
    index = other.index;
    other.job = -1;
  }
  return *this;
}

uint64_t EndlessSeed(int32_t band, int32_t index) {
  return generator::StageSeed(kEndlessSeedBase + static_cast<uint64_t>(band), index);
}

// Needs today to be set already. Any set but kDailySet is shown as the endless one, where
// play.stage is the band and so is set before the stage is asked for.
void ShowGeneratedSet(GameState& state, int32_t set) {
  ReadProgressOnce(state.sets.generated);
  state.sets.shown = set;
  if (set == kDailySet) {
    state.play.stage = 1;
    AskDaily(state);
  } else {
    state.sets.shown = kEndlessSet;
    state.play.stage = state.sets.generated.endlessBand;
    AskEndless(state, state.play.stage);
  }
  PollGeneratedSets(state);
  // Needed even when the poll took nothing, since the progress may only just have been read.
  Refresh(state);
}

void PollGeneratedSets(GameState& state) {
  if (state.sets.shown != kDailySet && state.sets.shown != kEndlessSet) {
    return;
  }
  GeneratedStages& generated = state.sets.generated;
  bool changed = TakeIfDone(generated.daily);
  for (int32_t band = 1; band <= kEndlessBands; ++band) {
    // TakeIfDone stands before the || so that it runs for every band; after it, it would be
    // skipped once changed is true.
    changed = TakeIfDone(generated.endless[band]) || changed;
    TakeIfDone(generated.endlessNext[band]);
  }
  // play.stage indexes the bands directly, so it must be in range while the endless set is shown.
  // A failed slot stays asked, which keeps each pass from starting the same work again.
  if (state.sets.shown == kEndlessSet && !generated.endless[state.play.stage].asked) {
    AskEndless(state, state.play.stage);
    changed = true;
  }
  if (changed) {
    Refresh(state);
  }
}

bool GeneratedStageReady(const GameState& state, int32_t stage) {
  const GeneratedSlot* slot = SlotUnder(state, stage);
  return slot == nullptr || slot->made.has_value();
}

// A slot not asked for yet is neither ready nor failed.
bool GeneratedStageFailed(const GameState& state, int32_t stage) {
  const GeneratedSlot* slot = SlotUnder(state, stage);
  return slot != nullptr && slot->asked && slot->job <= 0 && !slot->made;
}

void BeginEndlessStage(GameState& state, int32_t band) {
  GeneratedStages& generated = state.sets.generated;
  generated.endlessBand = band;
  GeneratedSlot& next = generated.endlessNext[band];
  const int32_t index = generated.endless[band].index + 1;
  // Starting the same stage again leaves its successor's job or answer alone. With index 3 in
  // play, next has to be index 4.
  if (!next.asked || next.index != index) {
    Ask(next, EndlessSeed(band, index), band, index);
  }
}

// For any other set there is nothing to keep, and the answer is true. An endless clear raises the
// count even when the write fails.
bool KeepGeneratedClear(GameState& state) {
  GeneratedStages& generated = state.sets.generated;
  bool kept = true;
  if (state.sets.shown == kDailySet) {
    kept = KeepDailyClear(generated.progress, generated.today, state.play.stepCount);
  } else if (state.sets.shown == kEndlessSet) {
    kept = KeepEndlessClear(generated.progress, state.play.stage);
  }
  return kept;
}

bool AdvanceEndless(GameState& state, int32_t band) {
  GeneratedStages& generated = state.sets.generated;
  GeneratedSlot& now = generated.endless[band];
  GeneratedSlot& next = generated.endlessNext[band];
  // The count already holds the clear just kept: with index 3 in play it went from 3 to 4, which
  // is the index BeginEndlessStage asked for.
  const int32_t wanted = generated.progress.endlessCleared[static_cast<size_t>(band)];
  // The job may have ended since the last poll; taken here, its stage can be played at once.
  TakeIfDone(next);
  // A stage still being made moves over with its job. One that failed or has another index is
  // passed over, and the band is asked for anew.
  if (next.asked && next.index == wanted && (next.made || next.job > 0)) {
    now = std::move(next);
  } else {
    now = GeneratedSlot{};
    AskEndless(state, band);
  }
  // A slot moved from still has asked and index set. Clearing it also drops a job that was passed
  // over.
  next = GeneratedSlot{};
  Refresh(state);
  return now.made.has_value();
}
