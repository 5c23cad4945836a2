/*
 * Draws the stage select's title and rows for the daily and the endless set, reading the state
 * without changing it. A row finds its band first, then the band's name, and puts that name into a
 * text chosen by whether the stage is ready, has failed or is still being made. The set shown
 * decides what a row's stage number means: the band itself in the endless set, a slot in the saved
 * records in the daily one.
 */
#include "screens/generated_select.h"

#include <cstdio>
#include <string>

#include "game/game_state.h"
#include "generator/daily.h"
#include "generator/rating.h"
#include "platform/platform.h"
#include "screens/texts.h"

namespace {

// A format of one text (the band's name) and at most one count, filled in.
std::string Formatted(const char* format, const char* name, int32_t count) {
  char line[160];
  // A longer result is cut to 159 bytes and the closing null. A count the format does not use is
  // ignored, so callers without one pass 0.
  std::snprintf(line, sizeof line, format, name, count);
  return line;
}

const char* BandNameIn(Language language, int32_t band) {
  if (band < 1 || band > generator::kBandCount) {
    return "";
  }
  const generator::BandName& name = generator::NameOfBand(band);
  return language == Language::English ? name.english : name.japanese;
}

// The band the row's stage is made in: an endless row's own, or the date's for the daily stage.
int32_t BandOfRow(const GameState& state, int32_t stage) {
  if (state.sets.shown == kEndlessSet) {
    return stage;
  }
  generator::Date date;
  // ReadDate returns an empty text on success. Otherwise band 0 is outside the range BandNameIn
  // accepts, so the row is drawn with an empty name.
  if (!generator::ReadDate(state.sets.generated.today, date).empty()) {
    return 0;
  }
  return generator::DailyChoices(date).band;
}

}  // namespace

void DrawGeneratedTitle(const GameState& state, int32_t y) {
  std::string title;
  if (state.sets.shown == kDailySet) {
    title = Formatted(TextOf(state.run.language, Text::DailyTitleFormat),
                      state.sets.generated.today.c_str(), 0);
  } else {
    title = TextOf(state.run.language, Text::EndlessTitle);
  }
  PrintText((kPictureWidth - TextWidth(title.c_str())) / 2, y, title.c_str(),
            state.assets.colour.black);
}

void DrawGeneratedRow(const GameState& state, int32_t stage, int32_t x, int32_t y) {
  const Language language = state.run.language;
  const char* band = BandNameIn(language, BandOfRow(state, stage));
  const Palette& colour = state.assets.colour;
  if (!GeneratedStageReady(state, stage)) {
    const Text text =
        GeneratedStageFailed(state, stage) ? Text::GeneratedFailedFormat : Text::GeneratedMakingFormat;
    PrintText(x, y, Formatted(TextOf(language, text), band, 0).c_str(), colour.grey);
    return;
  }
  std::string row;
  if (state.sets.shown == kEndlessSet) {
    const int32_t cleared =
        state.sets.generated.progress.endlessCleared[static_cast<size_t>(stage)];
    row = Formatted(TextOf(language, Text::EndlessRowFormat), band, cleared);
  } else {
    const int32_t best = Records(state).save.bestSteps[stage];
    row = Formatted(TextOf(language, best > 0 ? Text::GeneratedBestFormat
                                              : Text::GeneratedNoBestFormat),
                    band, best);
  }
  PrintText(x, y, row.c_str(), colour.white);
}
