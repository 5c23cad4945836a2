// Dates for the daily stage: real days read, impossible ones refused with a reason, weekdays
// right, and the band going round the week.
#include "generator/daily.h"

#include <gtest/gtest.h>

namespace {

TEST(DailyTest, ReadsRealDaysAndRefusesOthers) {
  struct Case {
    const char* text;
    const char* why;  // a part of the reason, "" when read
  };
  const Case cases[] = {
      {"2026-12-18", ""},
      {"2024-02-29", ""},
      {"2000-02-29", ""},
      {"2026-02-30", "does not exist"},
      {"2100-02-29", "does not exist"},
      {"2026-13-01", "no month"},
      {"2026-00-10", "no month"},
      {"2026-04-31", "does not exist"},
      {"2026-4-01", "YYYY-MM-DD"},
      {"26-04-01xx", "YYYY-MM-DD"},
      {"1969-12-31", "before 1970"},
      {"", "YYYY-MM-DD"},
  };
  for (const Case& c : cases) {
    generator::Date date;
    const std::string why = generator::ReadDate(c.text, date);
    if (std::string(c.why).empty()) {
      EXPECT_EQ(why, "") << c.text;
    } else {
      EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
    }
  }
}

TEST(DailyTest, WeekdaysAndBands) {
  struct Case {
    const char* text;
    int32_t weekday;  // 1 Monday
    int64_t days;
  };
  const Case cases[] = {
      {"1970-01-01", 4, 0},
      {"2000-03-01", 3, 11017},
      {"2026-12-18", 5, 20805},
      {"2026-12-20", 7, 20807},
  };
  for (const Case& c : cases) {
    generator::Date date;
    ASSERT_EQ(generator::ReadDate(c.text, date), "");
    EXPECT_EQ(generator::Weekday(date), c.weekday) << c.text;
    EXPECT_EQ(generator::DaysSinceEpoch(date), c.days) << c.text;
  }
  // A Monday to a Sunday: every band in the week, the hardest on Friday.
  int32_t seen[generator::kBandCount + 1] = {};
  for (int32_t day = 14; day <= 20; ++day) {
    generator::Date date{2026, 12, day};
    const generator::Choices choices = generator::DailyChoices(date);
    ++seen[choices.band];
    EXPECT_EQ(generator::CheckChoices(choices), "");
    EXPECT_NE(choices.seed, generator::DailyChoices(generator::Date{2026, 12, day + 7}).seed);
  }
  for (int32_t band = 1; band <= generator::kBandCount; ++band) {
    EXPECT_GE(seen[band], 1) << "band " << band;
  }
  EXPECT_EQ(generator::DailyChoices(generator::Date{2026, 12, 18}).band, 5);
}

}  // namespace
