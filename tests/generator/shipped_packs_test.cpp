// Every pack in packs/ (the generated sampler among them) loads, and every solution beside it
// clears its stage under the game's rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/stage_pack.h"
#include "generator/solutions_text.h"
#include "solver/replay.h"

namespace {

// Walks the packs folder, loads each pack and replays each line of the solutions file beside it on
// the stage that line names. ReadText gives empty text for a file it cannot open, so a missing
// solutions file yields no lines and shows up as too few solved stages.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ShippedPacksTest, EveryPackLoadsAndItsSolutionsClearIt) {
  const std::filesystem::path dir = std::filesystem::path(TESSARIND_SOURCE_DIR) / "packs";
  int32_t packs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // A solutions file ends in .txt as well, so the extension alone would send it to the pack
    // reader.
    if (entry.path().extension() != ".txt" || name.find(".solutions.") != std::string::npos) {
      continue;
    }
    ++packs;
    const PackReading reading = ReadStagePack(ReadText(entry.path()));
    ASSERT_TRUE(reading.Accepted()) << name;
    EXPECT_TRUE(reading.problems.empty()) << name;
    std::istringstream lines(ReadText(generator::SolutionsPathFor(entry.path().string())));
    std::string line;
    size_t solved = 0;
    while (std::getline(lines, line)) {
      const auto record = generator::ReadSolutionLine(line);
      ASSERT_TRUE(record) << name << ": " << line;
      const std::string& moves = record->moves;
      // Stage numbers start at 1 and the vector at 0. Both bounds are asserted before the index is
      // formed, since a stage of 0 would wrap round to a huge index.
      ASSERT_GE(record->stage, 1);
      ASSERT_LE(static_cast<size_t>(record->stage), reading.pack.stages.size()) << name;
      EXPECT_EQ(moves.size(), static_cast<size_t>(record->count)) << name << " " << record->stage;
      const PackStage& played = reading.pack.stages[static_cast<size_t>(record->stage - 1)];
      const solver::ReplayResult replay =
          solver::Replay(played.board, played.startCol, played.startRow, moves);
      EXPECT_TRUE(replay.legal && replay.cleared)
          << name << " stage " << record->stage << ": " << replay.failure;
      ++solved;
    }
    EXPECT_EQ(solved, reading.pack.stages.size()) << name << ": a solution for every stage";
  }
  // Without a minimum, a folder with no packs would pass with nothing checked.
  EXPECT_GE(packs, 2);
}

}  // namespace
