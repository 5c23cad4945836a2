// The editor's saves into the player's own pack: a new pack, a stage added and one replaced, the
// solutions beside it, and every case where nothing may be written.
#include "game/own_pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/pack_writer.h"
#include "game/pack_file.h"
#include "game/stage_editor.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A blank stage with a pair of one colour on its first row.
PackStage Pair(int32_t colour, const std::string& name) {
  PackStage stage = BlankStage();
  stage.board.cell[3][1] = colour;
  stage.board.cell[6][1] = colour;
  stage.blockTotal = 2;
  stage.name = name;
  return stage;
}

class OwnPack : public testing::Test {
 protected:
  fs::path dir_ = MakeTempDir("tessarind-own-pack-");
  std::string pack_ = (dir_ / "packs" / "mine.txt").string();
  std::string solutions_ = (dir_ / "packs" / "mine.solutions.txt").string();
  void TearDown() override { fs::remove_all(dir_); }
};

TEST_F(OwnPack, ANewPackThenAStageAddedAndOneReplacedWithTheirSolutions) {
  const PackSaving first = SaveStageInPack(pack_, solutions_, Pair(Red, "One"), 0, "RRRR");
  ASSERT_TRUE(first.Saved()) << first.why;
  EXPECT_EQ(first.stageNumber, 1);
  const PackSaving second = SaveStageInPack(pack_, solutions_, Pair(Blue, "Two"), 0, "");
  ASSERT_TRUE(second.Saved()) << second.why;
  EXPECT_EQ(second.stageNumber, 2);
  const PackSaving again = SaveStageInPack(pack_, solutions_, Pair(Green, "One again"), 1, "");
  ASSERT_TRUE(again.Saved()) << again.why;
  EXPECT_EQ(again.stageNumber, 1);

  const PackReading reading = ReadStagePack(Read(pack_));
  ASSERT_TRUE(reading.Accepted());
  ASSERT_EQ(reading.pack.stages.size(), 2u);
  EXPECT_EQ(reading.pack.stages[0].name, "One again");
  EXPECT_EQ(reading.pack.stages[0].board.cell[3][1], Green);
  EXPECT_EQ(reading.pack.stages[1].name, "Two");
  EXPECT_EQ(again.pack->stages.size(), 2u);
  // Stage 1 changed without moves: its old line is gone rather than left naming another stage.
  EXPECT_EQ(Read(solutions_), "");
  ASSERT_TRUE(SaveStageInPack(pack_, solutions_, Pair(Green, "One again"), 1, "RRRR").Saved());
  EXPECT_EQ(Read(solutions_), "1 4 known RRRR\n");
}

TEST_F(OwnPack, NothingIsWrittenWhereTheStageOrThePackForbidsIt) {
  PackStage odd = Pair(Red, "");
  odd.board.cell[9][9] = Red;
  EXPECT_EQ(SaveStageInPack(pack_, solutions_, odd, 0, "").outcome,
            PackSaving::Outcome::Unplayable);
  EXPECT_FALSE(fs::exists(pack_));

  // A file the loader refuses is the player's to mend: it is never written over.
  fs::create_directories(dir_ / "packs");
  std::ofstream(pack_) << "title: broken\nno author\n";
  EXPECT_EQ(SaveStageInPack(pack_, solutions_, Pair(Red, ""), 0, "").outcome,
            PackSaving::Outcome::Unreadable);
  EXPECT_EQ(Read(pack_), "title: broken\nno author\n");

  StagePack full;
  full.title = "Full";
  full.author = "Someone";
  for (int32_t i = 0; i < kMaxPackStages; ++i) full.stages.push_back(Pair(Red, ""));
  const std::string text = WriteStagePack(full);
  std::ofstream(pack_, std::ios::trunc) << text;
  EXPECT_EQ(SaveStageInPack(pack_, solutions_, Pair(Blue, ""), 0, "").outcome,
            PackSaving::Outcome::Full);
  EXPECT_EQ(Read(pack_), text);
  EXPECT_TRUE(SaveStageInPack(pack_, solutions_, Pair(Blue, ""), 20, "").Saved());
}

// The editor writes the solutions file where the game reads it back, whatever the pack's name ends
// with: what S keeps is what the hint and the clear panel then find.
TEST_F(OwnPack, TheSolutionsFileIsWhereTheGameReadsIt) {
  for (const char* name : {"mine.txt", "mine.pack", "mine"}) {
    SCOPED_TRACE(name);
    const std::string pack = (dir_ / "packs" / name).string();
    ASSERT_TRUE(SaveStageInPack(pack, SolutionsPathOf(pack), Pair(Red, ""), 0, "RR").Saved());
    EXPECT_EQ(SolutionsPathOf(pack), (dir_ / "packs" / "mine.solutions.txt").string());
    const PackFile read = ReadPackFile(pack);
    ASSERT_NE(read.pack, nullptr);
    EXPECT_EQ(read.solutionsPath, SolutionsPathOf(pack));
    EXPECT_NE(Read(read.solutionsPath).find("RR"), std::string::npos);
    fs::remove(pack);
    fs::remove(read.solutionsPath);
  }
}

}  // namespace
