// The player's own best moves in Bestmoves.txt: what is read from it, when a clear replaces a
// stage's moves, that the other stages' lines survive, and the file after a clear in every mode.
#include "game/own_best.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/headless_session.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class OwnBestFile : public testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir("tessarind-own-best"); }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path() const { return (dir_ / "Bestmoves.txt").string(); }
  fs::path dir_;
  std::string moves_[kBestStepSlots];
};

TEST_F(OwnBestFile, ReadsEveryGoodLineAndPassesOverTheRest) {
  std::ofstream(Path()) << "1 RDDL\n"
                           "2 RDXL\n"   // not a move letter
                           "21 RR\n"    // no such stage
                           "3\n"        // no moves
                           "4 RR LL\n"  // more than one string
                           "some words\n"
                           "20 UUDD\n";
  moves_[7] = "left over";
  ReadOwnBest(moves_, Path().c_str());
  for (int32_t stage = 0; stage < kBestStepSlots; ++stage) {
    const std::string want = stage == 1 ? "RDDL" : stage == 20 ? "UUDD" : "";
    EXPECT_EQ(moves_[stage], want) << "stage " << stage;
  }
  ReadOwnBest(moves_, (dir_ / "missing.txt").c_str());
  EXPECT_EQ(moves_[1], "") << "a missing file holds nothing";
}

struct KeepCase {
  const char* name;
  const char* attempt;
  bool kept;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class KeepingAClear : public OwnBestFile, public testing::WithParamInterface<KeepCase> {};

// Stage 3 holds "RRDD" beside stages 1 and 5; the file is written only for a shorter string, and
// then with every stage's line.
TEST_P(KeepingAClear, ReplacesOnlyALongerBestAndKeepsTheOtherLines) {
  const KeepCase& c = GetParam();
  const std::string before = "1 UU\n3 RRDD\n5 LLL\n";
  std::ofstream(Path()) << before;
  ReadOwnBest(moves_, Path().c_str());
  EXPECT_EQ(KeepOwnBest(moves_, 3, c.attempt, Path().c_str()), c.kept);
  const std::string want3 = c.kept ? c.attempt : "RRDD";
  EXPECT_EQ(moves_[3], want3);
  EXPECT_EQ(ReadText(Path()), "1 UU\n3 " + want3 + "\n5 LLL\n");
}

INSTANTIATE_TEST_SUITE_P(
    Attempts, KeepingAClear,
    testing::Values(KeepCase{"shorter", "RDR", true}, KeepCase{"as_long", "DDRR", false},
                    KeepCase{"longer", "RRDDU", false}, KeepCase{"not_moves", "R D", false}),
    [](const testing::TestParamInfo<KeepCase>& p) { return std::string(p.param.name); });

TEST_F(OwnBestFile, AFileThatCannotBeWrittenKeepsTheBestInMemoryAndTheOldFile) {
  const std::string inMissingFolder = (dir_ / "missing" / "Bestmoves.txt").string();
  EXPECT_TRUE(KeepOwnBest(moves_, 2, "RD", inMissingFolder.c_str()));
  EXPECT_EQ(moves_[2], "RD");
  EXPECT_FALSE(fs::exists(inMissingFolder));

  // A folder where the file should be: neither it nor anything beside it is touched.
  fs::create_directory(Path());
  EXPECT_TRUE(KeepOwnBest(moves_, 4, "LL", Path().c_str()));
  EXPECT_TRUE(fs::is_directory(Path()));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1)
      << "no temporary file is left behind";
}

struct ClearCase {
  const char* name;
  const char* args;
  std::string before;  // Bestmoves.txt before stage 1's clear in 123 moves; "" for none
  std::string after;
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class AfterAClear : public testing::TestWithParam<ClearCase> {};

TEST_P(AfterAClear, TheFileHoldsTheShortestMovesOfEveryStage) {
  const ClearCase& c = GetParam();
  HeadlessSession session;
  if (!c.before.empty()) std::ofstream(session.Dir() / "Bestmoves.txt") << c.before;
  const SessionRun run = session.Run(ClearStage1(), c.args);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_EQ(session.ReadSave().bestSteps[1], kStage1Steps);
  EXPECT_EQ(ReadText(session.Dir() / "Bestmoves.txt"), c.after);
}

const std::string kStage1Line = std::string("1 ") + kStage1Moves + "\n";
// Not a clear of stage 1, but the file is trusted as far as its lengths go.
const std::string kShortLine = "1 DDRR\n";

INSTANTIATE_TEST_SUITE_P(
    Files, AfterAClear,
    testing::Values(ClearCase{"first_clear", "", "", kStage1Line},
                    ClearCase{"first_clear_classic", "--classic", "", kStage1Line},
                    ClearCase{"longer_replaced", "",
                              std::string("1 ") + kStage1Moves + "LR\n5 DD\n",
                              kStage1Line + "5 DD\n"},
                    ClearCase{"shorter_kept_classic", "--classic", kShortLine, kShortLine}),
    [](const testing::TestParamInfo<ClearCase>& p) { return std::string(p.param.name); });

}  // namespace
