// Stage packs written as text: every pack the tests know, and the built-in stages as a pack, read
// back as the same pack; a small stage shows how a grid is written.
#include "board/pack_writer.h"

#include <gtest/gtest.h>

#include "board/stage_layouts.h"
#include "support/known_stages.h"

namespace {

void ExpectReadBackTheSame(const std::string& label, const StagePack& pack) {
  const std::string text = WriteStagePack(pack);
  const PackReading reading = ReadStagePack(text);
  ASSERT_TRUE(reading.problems.empty())
      << label << ": " << DescribeProblem("written", reading.problems[0]) << "\n"
      << text;
  EXPECT_EQ(reading.pack.title, pack.title) << label;
  EXPECT_EQ(reading.pack.author, pack.author) << label;
  EXPECT_EQ(reading.pack.description, pack.description) << label;
  ASSERT_EQ(reading.pack.stages.size(), pack.stages.size()) << label;
  for (size_t i = 0; i < pack.stages.size(); ++i) {
    EXPECT_TRUE(SameStage(pack.stages[i], reading.pack.stages[i]))
        << label << " stage " << i + 1 << "\n"
        << text;
  }
}

TEST(PackWriter, EveryKnownPackReadsBackTheSame) {
  const auto packs = KnownPacks();
  ASSERT_GE(packs.size(), 4u) << "the shipped pack and the test packs the loader accepts";
  for (const auto& [file, pack] : packs) ExpectReadBackTheSame(file, pack);
}

TEST(PackWriter, TheBuiltInStagesAsAPackReadBackTheSame) {
  StagePack pack{"Built in", "Tessarind", "", {}};
  for (int32_t stage = 1; stage <= kStageCount; ++stage) {
    pack.stages.push_back(BuiltInStage(stage));
    pack.stages.back().name = "Stage " + std::to_string(stage);
  }
  ExpectReadBackTheSame("built-in", pack);
}

// Rows end at their last cell that is not wall, a row of wall inside the grid is one "#", the rows
// of wall below it are left out, and a line break in a text is written as a blank.
TEST(PackWriter, AGridIsWrittenAsSmallAsItsCellsAllow) {
  PackStage stage = BuiltInStage(1);
  for (auto& column : stage.board.cell) {
    for (int32_t& cell : column) cell = Wall;
  }
  for (const auto& [col, row, cell] : {std::tuple{1, 1, Red},
                                       {2, 1, Empty},
                                       {3, 1, Red},
                                       {2, 3, Empty},
                                       {4, 3, Blue},
                                       {1, 4, Blue}}) {
    stage.board.cell[col][row] = cell;
  }
  stage.startCol = 2;
  stage.startRow = 3;
  stage.theme = 2;
  stage.name = "Two\nlines";
  const StagePack pack{"A pack", "Me", "", {stage}};
  EXPECT_EQ(WriteStagePack(pack),
            "title: A pack\n"
            "author: Me\n"
            "\n"
            "name: Two lines\n"
            "theme: 2\n"
            "R.R\n"
            "#\n"
            "#@#B\n"
            "B\n");
}

}  // namespace
