// Par: the best known counts the game ships as data, the mark on the stage select screen for a
// stage cleared in no more moves, and the best known count on the clear panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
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
                                                   "3 4 optimal RRDD\n"
                                                   "20 816 best L\n";
  const fs::path previous = fs::current_path();
  fs::current_path(dir);  // asset paths are relative to the working directory
  int32_t known[kBestStepSlots];
  ReadBestKnown(known);
  EXPECT_EQ(known[1], 81);
  EXPECT_EQ(known[2], 0);
  EXPECT_EQ(known[20], 816);
  std::string moves[kBestStepSlots];
  bool fewest[kBestStepSlots];
  ReadBestKnown(known, moves, fewest);
  EXPECT_TRUE(fewest[3]) << "a count the solver proved";
  EXPECT_EQ(moves[3], "RRDD");
  EXPECT_FALSE(fewest[1] || fewest[20]) << "a best known count only";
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
                              "PrintFormatted 180 275 255,255,255 \"最短記録　　： %d 歩\\n\" 123 "
                              "\"最短記録　　： 123 歩\\n\""},
                    PanelCase{"beaten", "200",
                              "PrintFormatted 180 275 255,255,0 \"最短記録 %d 歩を更新！\\n\" 200 "
                              "\"最短記録 200 歩を更新！\\n\""}),
    [](const testing::TestParamInfo<PanelCase>& p) { return std::string(p.param.name); });

// A line of text the clear panel draws: its row and what it says.
struct PanelLine {
  int y = 0;
  std::string args;
};

// The texts drawn from the panel's frame to the wait for a key, in the order drawn.
std::vector<PanelLine> ClearPanelLines(const SessionRun& run) {
  std::vector<PanelLine> lines;
  const size_t panel = run.IndexOf("BlitImage", "160 160 Images\\stageclear.png 1");
  for (size_t i = panel + 1; i < run.trace.size() && run.trace[i].op != "WaitForAnyKey"; ++i) {
    if (run.trace[i].op == "PrintText" || run.trace[i].op == "PrintFormatted") {
      PanelLine line;
      int x = 0;
      std::istringstream(run.trace[i].args) >> x >> line.y;
      line.args = run.trace[i].args;
      lines.push_back(line);
    }
  }
  return lines;
}

struct PromptCase {
  const char* name;
  const char* options;
  const char* knownCount;  // for stage 1 in Data/solutions.txt; nullptr: no such file
  size_t lines;            // the texts drawn: new best, the two counts, the best known, prompt
  int promptY;
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class ClearPanelPrompt : public testing::TestWithParam<PromptCase> {};

// Every line goes below the one drawn before it, so "Press Any Key", drawn last, is under every
// count: under the best known count with the additions, where the classic panel has it without.
TEST_P(ClearPanelPrompt, ComesLastUnderEveryCount) {
  const PromptCase& c = GetParam();
  HeadlessSession session;
  if (c.knownCount != nullptr) {
    fs::create_directories(session.Dir() / "Data");
    std::ofstream(session.Dir() / "Data" / "solutions.txt")
        << "1 " << c.knownCount << " best " << kStage1Moves << "\n";
  }
  const SessionRun run = session.Run(ClearStage1(), c.options);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const std::vector<PanelLine> lines = ClearPanelLines(run);
  ASSERT_EQ(lines.size(), c.lines);
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_GT(lines[i].y, lines[i - 1].y) << lines[i].args << " under " << lines[i - 1].args;
  }
  EXPECT_NE(lines.back().args.find("\"Press Any Key\""), std::string::npos) << lines.back().args;
  EXPECT_EQ(lines.back().y, c.promptY);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, ClearPanelPrompt,
    testing::Values(PromptCase{"additions_with_a_best_known_count", "", "123", 5, 298},
                    PromptCase{"additions_beating_the_best_known_count", "", "200", 5, 298},
                    PromptCase{"additions_with_nothing_known", "", nullptr, 4, 280},
                    PromptCase{"classic", "--classic", "123", 4, 280}),
    [](const testing::TestParamInfo<PromptCase>& p) { return std::string(p.param.name); });

}  // namespace
