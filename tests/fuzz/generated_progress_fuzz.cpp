// libFuzzer target: any file read as "Generated.txt". The reading ends without a crash, every fact
// it gives is in its range, and the file written from what was read (with one more endless clear,
// the write the game makes) reads back as the same progress, each line kept aside included.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/generated_progress.h"
#include "generator/daily.h"

namespace {

constexpr int32_t kMostDailyMoves = 99999;
constexpr int32_t kMostEndlessClears = 99999999;

// Under $TMPDIR (or /tmp); scripts/test.sh points it at a tmpfs, so that each write's fsync costs
// nothing over a hundred thousand runs.
std::string ScratchPath(const char* name) {
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string base = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  return base + "/tessarind-fuzz-" + std::to_string(getpid()) + "-" + name;
}

bool InRange(const GeneratedProgress& progress) {
  for (const auto& [date, moves] : progress.dailyBest) {
    generator::Date day;
    if (!generator::ReadDate(date, day).empty() || moves < 1 || moves > kMostDailyMoves) {
      return false;
    }
  }
  if (progress.endlessCleared[0] != 0) return false;
  for (int32_t band = 1; band <= kProgressBands; ++band) {
    const int32_t cleared = progress.endlessCleared[band];
    if (cleared < 0 || cleared > kMostEndlessClears) return false;
  }
  // A line kept aside is a whole line of the file, never a blank one.
  return std::none_of(progress.otherLines.begin(), progress.otherLines.end(),
                      [](const std::string& line) {
                        return line.empty() || line == "\r" || line.find('\n') != line.npos;
                      });
}

bool Same(const GeneratedProgress& a, const GeneratedProgress& b) {
  return a.dailyBest == b.dailyBest && a.endlessCleared == b.endlessCleared &&
         a.otherLines == b.otherLines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string input = ScratchPath("in.txt");
  static const std::string output = ScratchPath("out.txt");
  if (std::FILE* file = std::fopen(input.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  const GeneratedProgress read = ReadGeneratedProgress(input.c_str());
  if (!InRange(read)) std::abort();

  GeneratedProgress kept = read;
  const int32_t band = static_cast<int32_t>(size % kProgressBands) + 1;
  if (!KeepEndlessClear(kept, band, output.c_str())) std::abort();
  if (kept.endlessCleared[band] != std::min(read.endlessCleared[band] + 1, kMostEndlessClears)) {
    std::abort();
  }
  if (!Same(ReadGeneratedProgress(output.c_str()), kept)) std::abort();
  std::remove(input.c_str());
  std::remove(output.c_str());
  return 0;
}
