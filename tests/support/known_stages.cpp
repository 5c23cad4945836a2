/*
 * Gathers stages from the built-in set and from pack files on disk into one labelled list, and
 * compares two stages. KnownStages takes the built-in ones first, then the stages KnownPacks has
 * read, pack by pack. A pack that ReadStagePack does not accept is skipped silently, so it
 * shortens the list instead of failing. SameStage reports just the first difference it meets.
 */
#include "support/known_stages.h"

#include <algorithm>
#include <filesystem>

#include "board/position.h"
#include "board/stage_layouts.h"
#include "support/headless_session.h"

std::vector<std::pair<std::string, StagePack>> KnownPacks() {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"/packs", "/tests/packs"}) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TESSARIND_SOURCE_DIR) + folder)) {
      const std::string name = entry.path().filename().string();
      // A solutions file ends in .txt too: "a.solutions.txt" passes the first test and is dropped
      // by the second.
      if (name.ends_with(".txt") && !name.ends_with(".solutions.txt")) {
        files.push_back(entry.path());
      }
    }
  }
  // Directory iteration has no set order; sorting whole paths keeps the list the same on each run,
  // with /packs before /tests/packs.
  std::sort(files.begin(), files.end());
  std::vector<std::pair<std::string, StagePack>> packs;
  for (const auto& file : files) {
    const PackReading reading = ReadStagePack(ReadText(file));
    if (reading.Accepted()) {
      packs.emplace_back(file.filename().string(), reading.pack);
    }
  }
  return packs;
}

std::vector<KnownStage> KnownStages() {
  std::vector<KnownStage> stages;
  for (int32_t stage = 1; stage <= kStageCount; ++stage) {
    stages.push_back({"built-in " + std::to_string(stage), BuiltInStage(stage)});
  }
  for (const auto& [file, pack] : KnownPacks()) {
    for (size_t i = 0; i < pack.stages.size(); ++i) {
      // Labels count from 1, so index 0 of a pack is its stage 1.
      stages.push_back({file + " " + std::to_string(i + 1), pack.stages[i]});
    }
  }
  return stages;
}

testing::AssertionResult SameStage(const PackStage& expected, const PackStage& actual) {
  for (const PackStage* stage : {&expected, &actual}) {
    for (int32_t col = 0; col <= kLastPlayCol + 1; ++col) {
      for (int32_t row = 0; row <= kLastPlayRow + 1; ++row) {
        // The loops run from 0 to one past the last playable cell, so the border around the
        // playfield is checked on all four sides.
        const bool outside =
            col < kFirstPlayCol || col > kLastPlayCol || row < kFirstPlayRow || row > kLastPlayRow;
        if (outside && stage->board.cell[col][row] != Wall) {
          return testing::AssertionFailure() << "no wall at (" << col << ", " << row << ")";
        }
      }
    }
  }
  if (!SameBoard(expected.board, actual.board)) {
    return testing::AssertionFailure() << "another playfield";
  }
  if (expected.startCol != actual.startCol || expected.startRow != actual.startRow) {
    return testing::AssertionFailure()
           << "the start (" << actual.startCol << ", " << actual.startRow << ") for ("
           << expected.startCol << ", " << expected.startRow << ")";
  }
  if (expected.theme != actual.theme || expected.name != actual.name ||
      expected.blockTotal != actual.blockTotal) {
    return testing::AssertionFailure()
           << "theme " << actual.theme << ", name \"" << actual.name << "\", " << actual.blockTotal
           << " blocks for theme " << expected.theme << ", \"" << expected.name << "\", "
           << expected.blockTotal;
  }
  return testing::AssertionSuccess();
}
