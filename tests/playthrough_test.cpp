// The stages played through the real game loop with the solver's solutions
// (Data/solutions.txt): each stage from a save that unlocks it, and all twenty in order
// from no save at all, with the music changing at the group boundaries.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless_session.h"

namespace {

struct Solution {
  int32_t count;
  std::string moves;
};

// Stage number to its best known solution; empty when the file is not there.
std::map<int32_t, Solution> Solutions() {
  std::map<int32_t, Solution> solutions;
  std::ifstream file(std::string(TESSARIND_SOURCE_DIR) + "/Data/solutions.txt");
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    int32_t stage = 0;
    Solution solution;
    std::string kind;
    if (line.empty() || line[0] == '#') continue;
    if (words >> stage >> solution.count >> kind >> solution.moves) solutions[stage] = solution;
  }
  return solutions;
}

// From the stage select screen's first readable pass: the cursor from stage 1 to `stage`, Enter.
int64_t ChooseStage(std::vector<std::string>& script, int64_t ms, int32_t stage) {
  std::vector<std::string> keys;
  if (stage > 10) keys.push_back("Right");
  for (int32_t n = stage > 10 ? 11 : 1; n < stage; ++n) keys.push_back("Down");
  for (const std::string& key : keys) {
    for (const std::string& line : Tap(ms, key)) script.push_back(line);
    ms += 200;  // an arrow holds the keys for four passes of 30 ms and a frame each
  }
  for (const std::string& line : Tap(ms, "Enter")) script.push_back(line);
  return ms;
}

constexpr int64_t kBannerMs = 1200;  // the banner's second, and the still slide steps before it
constexpr int64_t kResultsMs = 1500;

class EachStage : public testing::TestWithParam<int32_t> {};

TEST_P(EachStage, IsClearedByItsSolutionWhichBecomesItsBest) {
  const int32_t stage = GetParam();
  const std::map<int32_t, Solution> solutions = Solutions();
  if (!solutions.count(stage)) GTEST_SKIP() << "no solution for stage " << stage << " yet";
  const Solution& solution = solutions.at(stage);

  HeadlessSession session;
  session.WriteSave(SaveWith(stage - 1, {}));
  std::vector<std::string> script = Tap(100, "Space");
  const int64_t entered = ChooseStage(script, 800, stage);
  const int64_t cleared = AppendMoves(script, entered + kBannerMs, solution.moves);
  for (const std::string& line : Tap(cleared + kResultsMs, "Space")) script.push_back(line);
  const SessionRun run = session.Run(script, "--idle-ms 3000");

  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(run.Has("BlitImage", "160 160 Images\\stageclear.png 1")) << "stage " << stage;
  const SaveData saved = session.ReadSave();
  EXPECT_EQ(saved.clearedStage, stage);
  EXPECT_EQ(saved.bestSteps[stage], solution.count);
}

INSTANTIATE_TEST_SUITE_P(Stages, EachStage, testing::Range(1, 21),
                         [](const testing::TestParamInfo<int32_t>& p) {
                           return "Stage" + std::to_string(p.param);
                         });

TEST(Playthrough, AllTwentyInOrderFromNoSaveWithTheMusicOfEachGroup) {
  const std::map<int32_t, Solution> solutions = Solutions();
  if (solutions.size() < 20) GTEST_SKIP() << "solutions for " << solutions.size() << " stages";

  HeadlessSession session;
  std::vector<std::string> script = TitleThenEnter();
  int64_t ms = kFirstMoveMs;
  for (int32_t stage = 1; stage <= 20; ++stage) {
    ms = AppendMoves(script, ms, solutions.at(stage).moves);
    for (const std::string& line : Tap(ms + kResultsMs, "Space")) script.push_back(line);
    ms += kResultsMs + kBannerMs;
  }
  // Back on the stage select screen after stage 20: Escape quits.
  for (const std::string& line : Tap(ms, "Escape")) script.push_back(line);
  const SessionRun run = session.Run(script);

  EXPECT_EQ(run.exitStatus, 0);
  SaveData expected = SaveWith(20, {});
  for (int32_t stage = 1; stage <= 20; ++stage) {
    expected.bestSteps[stage] = solutions.at(stage).count;
  }
  const SaveData saved = session.ReadSave();
  EXPECT_EQ(saved.clearedStage, 20);
  for (int32_t stage = 1; stage <= 20; ++stage) {
    EXPECT_EQ(saved.bestSteps[stage], expected.bestSteps[stage]) << "stage " << stage;
  }

  std::vector<std::string> music;
  for (const TraceLine& line : run.Calls("StartMusicLoop")) music.push_back(line.args);
  EXPECT_EQ(music,
            (std::vector<std::string>{"\"Sounds\\5_village01.mp3\"", "\"Sounds\\5_village10.mp3\"",
                                      "\"Sounds\\5_village08.mp3\"", "\"Sounds\\6_dangeon22.mp3\"",
                                      "\"Sounds\\4_field08.mp3\"", "\"Sounds\\5_village01.mp3\""}))
      << "one piece per group, started when its first stage opens";
}

}  // namespace

namespace {

struct Boundary {
  int32_t stage;
  const char* musicAfter;  // started once the results are dismissed; empty for none
};

void PrintTo(const Boundary& b, std::ostream* os) { *os << "stage " << b.stage; }

class ClearingAStage : public testing::TestWithParam<Boundary> {};

TEST_P(ClearingAStage, ChangesTheMusicOnlyWhereANewGroupBegins) {
  const Boundary& b = GetParam();
  const std::map<int32_t, Solution> solutions = Solutions();
  if (!solutions.count(b.stage)) GTEST_SKIP() << "no solution for stage " << b.stage << " yet";

  HeadlessSession session;
  session.WriteSave(SaveWith(b.stage - 1, {}));
  std::vector<std::string> script = Tap(100, "Space");
  const int64_t entered = ChooseStage(script, 800, b.stage);
  const int64_t cleared = AppendMoves(script, entered + kBannerMs, solutions.at(b.stage).moves);
  for (const std::string& line : Tap(cleared + kResultsMs, "Space")) script.push_back(line);
  const SessionRun run = session.Run(script, "--idle-ms 3000");

  const size_t panel = run.IndexOf("BlitImage", "160 160 Images\\stageclear.png 1");
  const size_t key = run.IndexOf("WaitForAnyKey", "", panel);
  ASSERT_LT(key, run.trace.size()) << "stage " << b.stage << " was not cleared";
  std::vector<std::string> after;
  for (const TraceLine& line : run.Calls("StartMusicLoop")) {
    if (line.ms >= run.trace[key].ms) after.push_back(line.args);
  }
  // After stage 20 the run goes on to the select screen; the idle close then passes through
  // play, which starts stage 1's music: only the first change counts here.
  const std::string first = after.empty() ? "" : after.front();
  EXPECT_EQ(first, b.musicAfter);

  if (b.stage == 20) {
    // The select screen's cooldown is 2: its second pass reads the keys.
    int pauses = 0;
    for (size_t i = run.IndexOf("StartMusicLoop", b.musicAfter, key); i < run.trace.size(); ++i) {
      if (run.trace[i].op == "IsKeyDown") break;
      if (run.trace[i].op == "Pause" && run.trace[i].args == "30") ++pauses;
    }
    EXPECT_EQ(pauses, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Groups, ClearingAStage,
                         testing::Values(Boundary{4, ""},
                                         Boundary{5, "\"Sounds\\5_village08.mp3\""},
                                         Boundary{9, ""},
                                         Boundary{10, "\"Sounds\\6_dangeon22.mp3\""},
                                         Boundary{15, "\"Sounds\\4_field08.mp3\""},
                                         Boundary{20, "\"Sounds\\5_village01.mp3\""}),
                         [](const testing::TestParamInfo<Boundary>& p) {
                           return "Stage" + std::to_string(p.param.stage);
                         });

}  // namespace
