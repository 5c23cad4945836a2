// Replays on the stage select screen: W plays the best known moves of a cleared stage and Shift+W
// the player's own best, to the clear, writing nothing and coming back to the same cursor; Space,
// Left, Right and Escape while it runs; and the notes when there is nothing to play.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless_session.h"

namespace fs = std::filesystem;

namespace {

void Add(std::vector<std::string>& script, const std::vector<std::string>& lines) {
  script.insert(script.end(), lines.begin(), lines.end());
}

// The title dismissed at 100 ms; the stage select screen reads keys from about 500 ms on.
std::vector<std::string> ToSelect() { return Tap(100, "Space"); }

// W at ms, with Shift held around it when own.
void AddW(std::vector<std::string>& script, int64_t ms, bool own) {
  if (own) script.push_back(std::to_string(ms - 10) + " press Shift");
  script.push_back(std::to_string(ms) + " press W");
  script.push_back(std::to_string(ms + 40) + " release W");
  if (own) script.push_back(std::to_string(ms + 50) + " release Shift");
}

std::string Note(const std::string& text) { return "75 405 \"" + text + "\" 255,255,0"; }

const std::string kClearNote = "180 224 \"クリア！ ステージ選択にもどります\" 255,255,0";
const std::string kCursorOnStage2 = "70 150 Images\\select.png 1";

struct PlayedCase {
  const char* name;
  bool own;  // Shift+W
  std::string header;
};

void PrintTo(const PlayedCase& c, std::ostream* os) { *os << c.name; }

class ReplayOfStage2 : public testing::TestWithParam<PlayedCase> {};

// Stage 2 cleared once; its own best is the stored solution too. The cursor goes down to it, W
// starts the replay and Right twice makes it four times as fast.
TEST_P(ReplayOfStage2, EndsInTheClearAndLeavesTheSaveAndOwnBestAsTheyWere) {
  const PlayedCase& c = GetParam();
  const std::string moves = StoredSolution(2);
  ASSERT_FALSE(moves.empty());
  HeadlessSession session(Assets::Real);
  session.WriteSave(SaveWith(2, {{1, 123}, {2, 300}}));
  const std::string ownBest = std::string("1 ") + kStage1Moves + "\n2 " + moves + "\n";
  std::ofstream(session.Dir() / "Bestmoves.txt") << ownBest;
  const std::vector<unsigned char> saveBefore = session.ReadSaveBytes();

  std::vector<std::string> script = ToSelect();
  Add(script, Tap(900, "Down", 40));
  AddW(script, 1300, c.own);
  Add(script, Tap(1500, "Right", 100));
  Add(script, Tap(1800, "Right", 100));
  script.push_back("16000 close");
  const SessionRun run = session.Run(script);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;

  EXPECT_TRUE(run.Has("PrintText", "308 5 \"" + c.header + "\" 255,255,255"));
  const auto steps = HeaderSteps(run);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back().second, static_cast<int>(moves.size()));
  const size_t note = run.IndexOf("PrintText", kClearNote);
  ASSERT_LT(note, run.trace.size()) << "the replay's clear is shown";
  EXPECT_LT(run.IndexOf("BlitImage", kCursorOnStage2, note), run.trace.size())
      << "the stage select screen returns with the cursor on stage 2";
  EXPECT_FALSE(run.Has("BlitImage", "160 160 Images\\stageclear.png 1")) << "no clear sequence";
  EXPECT_EQ(session.ReadSaveBytes(), saveBefore);
  EXPECT_EQ(ReadText(session.Dir() / "Bestmoves.txt"), ownBest);
}

INSTANTIATE_TEST_SUITE_P(Sources, ReplayOfStage2,
                         testing::Values(PlayedCase{"best_known", false, "再生中：最短記録の手順"},
                                         PlayedCase{"own_best", true, "再生中：自分のベスト"}),
                         [](const testing::TestParamInfo<PlayedCase>& p) {
                           return std::string(p.param.name);
                         });

struct RefusedCase {
  const char* name;
  int32_t stage1Best;   // 0: never cleared
  const char* ownBest;  // Bestmoves.txt, or nullptr for none
  bool own;             // Shift+W
  std::string note;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class NothingToPlay : public testing::TestWithParam<RefusedCase> {};

TEST_P(NothingToPlay, GivesANoteAndStaysOnTheStageSelectScreen) {
  const RefusedCase& c = GetParam();
  HeadlessSession session(Assets::Real);
  session.WriteSave(SaveWith(c.stage1Best > 0 ? 1 : 0, {{1, c.stage1Best}}));
  if (c.ownBest != nullptr) std::ofstream(session.Dir() / "Bestmoves.txt") << c.ownBest;
  const std::vector<unsigned char> saveBefore = session.ReadSaveBytes();
  std::vector<std::string> script = ToSelect();
  AddW(script, 900, c.own);
  // The window's close ends the stage select screen as a failing frame call: through play.
  script.push_back("1500 close");
  const SessionRun run = session.Run(script);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_TRUE(run.Has("PrintText", Note(c.note)));
  const std::vector<TraceLine> music = run.Calls("StartMusicLoop");
  EXPECT_TRUE(music.size() == 1 || music[1].ms >= 1500) << "only the title's music: nothing played";
  EXPECT_TRUE(HeaderSteps(run).empty());
  EXPECT_EQ(session.ReadSaveBytes(), saveBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingToPlay,
    testing::Values(
        RefusedCase{"never_cleared", 0, nullptr, false, "再生できるのはクリアしたステージだけです"},
        RefusedCase{"no_own_best", 123, nullptr, true,
                    "このステージの自分の手順は記録されていません"},
        RefusedCase{"moves_that_do_not_clear", 123, "1 RRRR\n", true, "この手順は再生できません"},
        RefusedCase{"a_move_into_the_wall", 123, "1 UDDD\n", true, "この手順は再生できません"}),
    [](const testing::TestParamInfo<RefusedCase>& p) { return std::string(p.param.name); });

// The mean time between two changes of the step count among the passes in [from, to).
double MeanMoveInterval(const SessionRun& run, double from, double to) {
  std::vector<double> changes;
  int last = -1;
  for (const auto& [ms, steps] : HeaderSteps(run)) {
    if (steps != last && ms >= from && ms < to) changes.push_back(ms);
    last = steps;
  }
  if (changes.size() < 3) return 0;
  return (changes.back() - changes.front()) / static_cast<double>(changes.size() - 1);
}

// Stage 1's best known moves (Data/solutions.txt): played at normal speed, paused and resumed with
// Space, made four times as fast with Right twice, then stopped with Escape before the end.
TEST(ReplayKeys, SpacePausesRightSpeedsUpAndEscapeStops) {
  HeadlessSession session(Assets::Real);
  session.WriteSave(SaveWith(1, {{1, 123}}));
  std::vector<std::string> script = ToSelect();
  AddW(script, 900, false);
  Add(script, Tap(3000, "Space", 100));
  Add(script, Tap(5000, "Space", 100));
  Add(script, Tap(6000, "Right", 100));
  Add(script, Tap(6200, "Right", 100));
  Add(script, Tap(8000, "Escape", 100));
  script.push_back("9000 close");
  const SessionRun run = session.Run(script);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;

  int pausedMin = 1000;
  int pausedMax = -1;
  for (const auto& [ms, steps] : HeaderSteps(run)) {
    if (ms > 3300 && ms < 4900) {
      pausedMin = std::min(pausedMin, steps);
      pausedMax = std::max(pausedMax, steps);
    }
  }
  EXPECT_GT(pausedMax, 0);
  EXPECT_EQ(pausedMin, pausedMax) << "no move while paused";
  EXPECT_TRUE(
      run.Has("PrintText", "110 459 \"一時停止中  Space:再開  ←→:速さ  Esc:やめる\" 255,255,0"));
  // Stage 1's count is proven the fewest (optimal in the solutions file), stage 2's is not.
  EXPECT_TRUE(run.Has("PrintText", "308 5 \"再生中：最短手数の手順\" 255,255,255"));

  const double normal = MeanMoveInterval(run, 1000, 3000);
  const double fast = MeanMoveInterval(run, 6500, 7900);
  ASSERT_GT(fast, 0);
  EXPECT_LT(3 * fast, normal) << "four times as fast, give or take a frame";
  EXPECT_TRUE(run.Has("PrintText", "8 459 \"速さ ×4\" 255,255,255"));

  EXPECT_FALSE(run.Has("PrintText", kClearNote)) << "stopped before the clear";
  EXPECT_LT(HeaderSteps(run).back().second, static_cast<int>(StoredSolution(1).size()));
  const size_t title = run.IndexOf("StartMusicLoop", "\"Sounds\\5_village01.mp3\"", 1);
  ASSERT_LT(title, run.trace.size()) << "Escape brings the stage select screen's music back";
  EXPECT_LT(run.IndexOf("BlitImage", "70 126 Images\\select.png 1", title), run.trace.size());
  EXPECT_EQ(session.ReadSave().bestSteps[1], 123);
}

// --classic reads no W: pressing it changes no call at all.
TEST(ReplayKeys, ClassicIgnoresW) {
  std::vector<std::string> plain = ToSelect();
  plain.push_back("1500 close");
  std::vector<std::string> pressed = ToSelect();
  AddW(pressed, 900, false);
  pressed.push_back("1500 close");
  HeadlessSession first(Assets::Real);
  HeadlessSession second(Assets::Real);
  first.WriteSave(SaveWith(1, {{1, 123}}));
  second.WriteSave(SaveWith(1, {{1, 123}}));
  const SessionRun without = first.Run(plain, "--classic");
  const SessionRun with = second.Run(pressed, "--classic");
  ASSERT_EQ(with.exitStatus, 0) << with.stderrText;
  ExpectSameCalls(with, without);
  EXPECT_FALSE(with.Has("IsKeyDown", "17 = 0") || with.Has("IsKeyDown", "17 = 1"));
}

}  // namespace
