// The daily stage: a date's own seed and fixed choices, the band going round the week, so that
// every player (and the browser) gets the same stage on the same day.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "generator/generator.h"

namespace generator {

struct Date {
  int32_t year = 1970;
  int32_t month = 1;
  int32_t day = 1;
};

// "YYYY-MM-DD" of a day that exists (2026-02-30 does not), years 1970..9999; why not otherwise,
// one line, empty when read.
std::string ReadDate(std::string_view text, Date& date);

// Days since 1970-01-01.
int64_t DaysSinceEpoch(const Date& date);
// 1 Monday .. 7 Sunday.
int32_t Weekday(const Date& date);

// The choices of the date's stage: band 1 on Mondays up to 5 on Fridays, 4 on Saturdays and 3
// on Sundays, the band's own pairs, colours and room, a seed of the date alone.
Choices DailyChoices(const Date& date);

}  // namespace generator
