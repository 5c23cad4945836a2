// Written whole after every clear of a generated stage, with the care the save file gets. The
// game's own facts go first in a fixed order; a line it does not understand (a player's note, a
// hand-edited or damaged line, a line of a later version) is kept aside and written back after
// them as it was, so that reading and writing the file never loses it.
#include "game/generated_progress.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "game/read_whole.h"
#include "game/safe_write.h"
#include "generator/daily.h"

namespace {

constexpr std::string_view kHeader = "# Tessarind: generated stages cleared";
constexpr int32_t kMostDailyMoves = 99999;
constexpr int32_t kMostEndlessClears = 99999999;
// A hundred years of daily clears take under a mebibyte (22 bytes a day). A larger file is no
// file the game wrote (a device, say, named as it): only its first mebibyte is read, and the
// lines past it, with the one it cuts, are dropped on the next write. Every other line is kept,
// NUL bytes and all.
constexpr size_t kLargestProgressFile = size_t{1} << 20;

// A count as the game writes it: digits alone, no leading zero, from lowest to highest. Eight
// digits at most, which cannot overflow.
std::optional<int32_t> ReadCount(std::string_view text, int32_t lowest, int32_t highest) {
  if (text.empty() || text.size() > 8 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

// "daily YYYY-MM-DD moves" or "endless band cleared", a single space between the words and
// nothing after: exactly what the game writes. A day read twice keeps its fewest moves and a band
// its most clears, since neither can go back.
bool ReadFact(std::string_view line, GeneratedProgress& progress) {
  // A space past the second stays in the count, which then reads as none.
  const size_t space1 = line.find(' ');
  const size_t space2 = space1 == std::string_view::npos ? space1 : line.find(' ', space1 + 1);
  if (space2 == std::string_view::npos) return false;
  const std::string_view kind = line.substr(0, space1);
  const std::string_view which = line.substr(space1 + 1, space2 - space1 - 1);
  const std::string_view count = line.substr(space2 + 1);
  if (kind == "daily") {
    generator::Date date;
    const std::optional<int32_t> moves = ReadCount(count, 1, kMostDailyMoves);
    if (!moves || !generator::ReadDate(which, date).empty()) return false;
    const auto [best, added] = progress.dailyBest.try_emplace(std::string(which), *moves);
    best->second = std::min(best->second, *moves);
    return true;
  }
  if (kind == "endless") {
    const std::optional<int32_t> band = ReadCount(which, 1, kProgressBands);
    const std::optional<int32_t> cleared = ReadCount(count, 0, kMostEndlessClears);
    if (!band || !cleared) return false;
    int32_t& kept = progress.endlessCleared[*band];
    kept = std::max(kept, *cleared);
    return true;
  }
  return false;
}

std::string FileText(const GeneratedProgress& progress) {
  std::string text(kHeader);
  text += '\n';
  for (const auto& [date, moves] : progress.dailyBest) {
    text.append("daily ").append(date).append(" ").append(std::to_string(moves)).append("\n");
  }
  for (int32_t band = 1; band <= kProgressBands; ++band) {
    text.append("endless ").append(std::to_string(band)).append(" ");
    text.append(std::to_string(progress.endlessCleared[band])).append("\n");
  }
  for (const std::string& line : progress.otherLines) {
    text.append(line).append("\n");
  }
  return text;
}

bool WriteProgress(const GeneratedProgress& progress, const char* path) {
  const std::string text = FileText(progress);
  return ReplaceFileWhole(path, text.data(), text.size(), "the progress on generated stages") ==
         ReplaceResult::Replaced;
}

}  // namespace

GeneratedProgress ReadGeneratedProgress(const char* path) {
  GeneratedProgress progress;
  std::string text;
  bool cut = false;
  if (!ReadFileStart(path, kLargestProgressFile, text, cut)) {
    const int error = errno;
    if (error != ENOENT) {
      std::fprintf(stderr,
                   "tessarind: %s: cannot read the progress on generated stages (%s); it is left "
                   "as it is\n",
                   path, std::strerror(error));
      progress.unreadable = true;
    }
    return progress;
  }
  if (cut) {
    text.resize(text.rfind('\n') + 1);  // npos + 1 is 0: no whole line at all
    std::fprintf(stderr,
                 "tessarind: %s: larger than %zu bytes; only the lines within them are read\n",
                 path, kLargestProgressFile);
  }
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line(text.data() + start, end - start);
    start = end + 1;
    // A line ended by CR LF (the file edited on Windows) is read as the game's own; a line kept
    // aside keeps its CR.
    std::string_view fact = line;
    if (!fact.empty() && fact.back() == '\r') fact.remove_suffix(1);
    if (fact.empty() || fact == kHeader || ReadFact(fact, progress)) continue;
    progress.otherLines.emplace_back(line);
  }
  return progress;
}

bool KeepDailyClear(GeneratedProgress& progress, const std::string& date, int32_t moves,
                    const char* path) {
  generator::Date day;
  // A clear the file could not hold as a fact is not kept: it would read back as a damaged line.
  if (moves < 1 || moves > kMostDailyMoves || !generator::ReadDate(date, day).empty()) {
    return false;
  }
  const auto [best, added] = progress.dailyBest.try_emplace(date, moves);
  best->second = std::min(best->second, moves);
  if (progress.unreadable) return false;
  // Written even when the day's best stands, so that an earlier write that failed is made good.
  return WriteProgress(progress, path);
}

bool KeepEndlessClear(GeneratedProgress& progress, int32_t band, const char* path) {
  if (band < 1 || band > kProgressBands) return false;
  // The count stops at the most the file holds rather than become a line it cannot read.
  int32_t& cleared = progress.endlessCleared[band];
  cleared = cleared >= kMostEndlessClears ? kMostEndlessClears : cleared + 1;
  if (progress.unreadable) return false;
  return WriteProgress(progress, path);
}
