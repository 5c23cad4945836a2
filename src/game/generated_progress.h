// "Generated.txt", beside the save file: the player's progress on generated stages, the fewest
// moves of each day's daily stage and how many endless stages were cleared in each band. Plain
// text, one fact a line, so that a player can read it; the save file is never touched by it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr const char* kGeneratedProgressPath = "Generated.txt";
constexpr int32_t kProgressBands = 5;  // difficulty bands 1..5

struct GeneratedProgress {
  // "YYYY-MM-DD" -> fewest moves of a clear that day (> 0)
  std::map<std::string, int32_t> dailyBest;
  // [band] stages cleared, index 1..5 used
  std::array<int32_t, kProgressBands + 1> endlessCleared{};
  // lines not understood, kept as they were
  std::vector<std::string> otherLines;
  // The file is there but could not be read (its mode, say): it is never written over, so that
  // what it holds is not lost; clears are kept for the run only.
  bool unreadable = false;
};

// A missing file is no progress; an unreadable or damaged line is kept aside in otherLines (never
// a crash, never lost on the next write).
GeneratedProgress ReadGeneratedProgress(const char* path = kGeneratedProgressPath);

// Keeps a clear of the daily stage of `date` in `moves` when it is the day's first or fewer than
// its best; then writes the file anew. Returns whether the file now holds it (false when the
// write failed: progress in memory is still updated). A date that is no real day, or moves
// outside 1..99999, change nothing and write nothing: false.
bool KeepDailyClear(GeneratedProgress& progress, const std::string& date, int32_t moves,
                    const char* path = kGeneratedProgressPath);

// One more endless stage cleared in `band` (1..5), then the file written anew; same return. The
// count stops at 99999999; another band changes nothing and writes nothing: false.
bool KeepEndlessClear(GeneratedProgress& progress, int32_t band,
                      const char* path = kGeneratedProgressPath);
