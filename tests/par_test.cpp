// Par: the best known counts the game ships as data, the mark on the stage select screen for a
// stage cleared in no more moves, and the best known count on the clear panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/best_known.h"
#include "support/headless_session.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(BestKnown, ReadsEachListedStageAndPassesOverWhatItCannotRead) {
  const fs::path dir = MakeTempDir("tessarind-par");
  fs::create_directories(dir / "Data");
  std::ofstream(dir / "Data" / "solutions.txt") << "1 81 best RDD\n"
                                                   "2 0 best R\n"    // no count
                                                   "25 40 best R\n"  // no such slot
                                                   "a line of words\n"
                                                   "20 816 best L\n";
  const fs::path previous = fs::current_path();
  fs::current_path(dir);  // asset paths are relative to the working directory
  int32_t known[kBestStepSlots];
  ReadBestKnown(known);
  EXPECT_EQ(known[1], 81);
  EXPECT_EQ(known[2], 0);
  EXPECT_EQ(known[20], 816);
  ReadBestKnown(known, "Data\\missing.txt");
  EXPECT_EQ(known[1], 0) << "a missing file knows nothing";
  fs::current_path(previous);
  fs::remove_all(dir);
}

const std::string kMarkRow1 = "295 130 \"★\" 255,255,0";  // right of stage 1's row
const std::string kMarkRow2 = "295 154 \"★\" 255,255,0";

// Stage 1 cleared in its best known count of moves is at par; stage 2 in one more than its best
// known count is not.
TEST(Par, TheStageSelectMarksOnlyStagesClearedInTheBestKnownCountOrFewer) {
  const auto par1 = static_cast<int32_t>(StoredSolution(1).size());
  const auto par2 = static_cast<int32_t>(StoredSolution(2).size());
  ASSERT_GT(par1, 0);
  ASSERT_GT(par2, 0);
  for (const bool classic : {false, true}) {
    HeadlessSession session(Assets::Real);
    session.WriteSave(SaveWith(2, {{1, par1}, {2, par2 + 1}}));
    const SessionRun run = session.Run({"100 press Space", "130 release Space", "900 close"},
                                       classic ? "--classic" : "");
    ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
    EXPECT_EQ(run.Has("PrintText", kMarkRow1), !classic) << (classic ? "classic" : "additions");
    EXPECT_FALSE(run.Has("PrintText", kMarkRow2));
  }
}

struct PanelCase {
  const char* name;
  const char* knownCount;  // in Data/solutions.txt for stage 1
  std::string line;        // the panel's line under its counts
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class ClearPanel : public testing::TestWithParam<PanelCase> {};

// Stage 1 cleared in 123 moves against a best known count of its own data file.
TEST_P(ClearPanel, ShowsTheBestKnownCountAndTellsAPlayerWhoBeatsIt) {
  HeadlessSession session;
  fs::create_directories(session.Dir() / "Data");
  std::ofstream(session.Dir() / "Data" / "solutions.txt")
      << "1 " << GetParam().knownCount << " best " << kStage1Moves << "\n";
  const SessionRun run = session.Run(ClearStage1());
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const size_t best = run.IndexOf("PrintFormatted",
                                  "180 255 255,255,255 \"ハイスコア　： %d 歩\\n\" 123 "
                                  "\"ハイスコア　： 123 歩\\n\"");
  ASSERT_LT(best + 1, run.trace.size());
  EXPECT_EQ(run.trace[best + 1].op + " " + run.trace[best + 1].args, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ClearPanel,
    testing::Values(PanelCase{"reached", "123",
                              "PrintFormatted 180 298 255,255,255 \"最短記録　　： %d 歩\\n\" 123 "
                              "\"最短記録　　： 123 歩\\n\""},
                    PanelCase{"beaten", "200",
                              "PrintFormatted 180 298 255,255,0 \"最短記録 %d 歩を更新！\\n\" 200 "
                              "\"最短記録 200 歩を更新！\\n\""}),
    [](const testing::TestParamInfo<PanelCase>& p) { return std::string(p.param.name); });

}  // namespace
