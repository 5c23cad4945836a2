/*
 * Reads a date's text, numbers its day from 1970, and draws the daily stage's choices from that
 * number: the seed directly, the band through the weekday. Only ReadDate checks a date; the rest
 * count on one it accepted.
 */
#include "generator/daily.h"

#include "generator/random.h"

namespace generator {

namespace {

bool IsLeap(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, as it indexes the table.
int32_t DaysIn(int32_t year, int32_t month) {
  constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Refuses signs and spaces too. Nothing guards against overflow, so callers pass short pieces,
// four digits at most.
bool Digits(std::string_view text, int32_t& value) {
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
    value = value * 10 + (c - '0');
  }
  return !text.empty();
}

constexpr int32_t kBandOfWeekday[7] = {1, 2, 3, 4, 5, 4, 3};

}  // namespace

// The refusal, built by appending: GCC 12 at -O3 takes a chain of + on strings for an overlapping
// copy (its bug 105329).
static std::string Refusal(std::string_view text, const std::string& what) {
  std::string why = "the date \"";
  why.append(text);
  why.append("\" ");
  why.append(what);
  return why;
}

std::string ReadDate(std::string_view text, Date& date) {
  // The length is tested first, so the indexing and slicing after it stay inside the text. A
  // refused text may still have changed the date.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      !Digits(text.substr(0, 4), date.year) || !Digits(text.substr(5, 2), date.month) ||
      !Digits(text.substr(8, 2), date.day)) {
    return Refusal(text, "is not of the form YYYY-MM-DD");
  }
  if (date.year < 1970) {
    return Refusal(text, "is before 1970");
  }
  if (date.month < 1 || date.month > 12) {
    return Refusal(text, "has no month " + std::to_string(date.month));
  }
  if (date.day < 1 || date.day > DaysIn(date.year, date.month)) {
    return Refusal(text, "does not exist: that month has " +
                             std::to_string(DaysIn(date.year, date.month)) + " days");
  }
  return "";
}

int64_t DaysSinceEpoch(const Date& date) {
  // Howard Hinnant's days_from_civil, in whole numbers.
  const int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  const int64_t era = y / 400;
  const int64_t yoe = y - era * 400;
  // Months count from March as 0, which puts the leap day at the year's end.
  const int64_t mp = (date.month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, era 4 and day 135080 within it give 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

int32_t Weekday(const Date& date) {
  // 1970-01-01 was a Thursday.
  return static_cast<int32_t>((DaysSinceEpoch(date) + 3) % 7) + 1;
}

Choices DailyChoices(const Date& date) {
  Choices choices;
  // Neighbouring dates differ by one here, and SplitMix turns that into the seed. Another constant
  // would change every day's stage.
  uint64_t state = 0x7E55A21D0000ull + static_cast<uint64_t>(DaysSinceEpoch(date));
  choices.seed = SplitMix(state);
  choices.band = kBandOfWeekday[Weekday(date) - 1];
  return WithBandDefaults(choices);
}

}  // namespace generator
