// Clearing a stage through the headless runner: the results, a new best or not, the save file's
// bytes, the hand-off to the next stage, and R or Escape in the pass of the last vanish.
#include "screens/stage_clear.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "screens/stage_select.h"
#include "screens/stage_setup.h"
#include "support/headless_session.h"
#include "support/temp_dir.h"
#include "support/trace_capture.h"

namespace {

const std::string kNewBest = "260 210 \"ハイスコア更新！\" 255,255,0";

// Builds the trace's arguments for one formatted print: position, colour, the quoted format, its
// value, then the finished text. The doubled backslash stands for a backslash and an n in the
// trace, not a line break.
std::string StepsLine(int steps) {
  return "180 235 255,255,255 \"かかった歩数： %d 歩\\n\" " + std::to_string(steps) +
         " \"かかった歩数： " + std::to_string(steps) + " 歩\\n\"";
}

std::string BestLine(int best) {
  return "180 255 255,255,255 \"ハイスコア　： %d 歩\\n\" " + std::to_string(best) +
         " \"ハイスコア　： " + std::to_string(best) + " 歩\\n\"";
}

// Takes the struct's memory as it lies, so a comparison with the file checks the layout and the
// size as well as the values.
std::vector<unsigned char> SaveBytes(const SaveData& data) {
  const auto* raw = reinterpret_cast<const unsigned char*>(&data);
  return {raw, raw + sizeof data};
}

TEST(StageClear, AFirstClearIsANewBestAndIsSavedByteForByte) {
  HeadlessSession session;
  // The classic game, call for call; what the additions add is the stored traces' test.
  const SessionRun run = session.Run(ClearStage1(), "--idle-ms 3000 --classic");
  EXPECT_EQ(run.exitStatus, 0);

  const size_t panel = run.IndexOf("BlitImage", "160 160 Images\\stageclear.png 1");
  ASSERT_LT(panel, run.trace.size()) << "stage 1 was not cleared";
  std::vector<std::string> sequence;
  // Starts one call before the panel to take in the sound that precedes it, and gathers nine
  // calls, as many as the list below. Were the panel the very first call, the index would wrap
  // round, the loop would not run and the comparison would fail.
  for (size_t i = panel - 1; i < run.trace.size() && sequence.size() < 9; ++i) {
    sequence.push_back(run.trace[i].op +
                       (run.trace[i].args.empty() ? "" : " " + run.trace[i].args));
  }
  EXPECT_EQ(sequence, (std::vector<std::string>{
                          "PlaySoundOnce Sounds\\onepoint30.mp3",
                          "BlitImage 160 160 Images\\stageclear.png 1",
                          "PrintText " + kNewBest,
                          "PrintFormatted " + StepsLine(kStage1Steps),
                          "PrintFormatted " + BestLine(kStage1Steps),
                          "Pause 1000",
                          "PrintText 260 280 \"Press Any Key\" 255,255,255",
                          "WaitForAnyKey",
                          "Pause 40",
                      }))
      << "and the next stage's first pass runs a still slide step";

  // Zeroed first, so the comparison also proves that no other stage's slot was written. The slots
  // are indexed by stage number, which leaves slot 0 unused by stage 1.
  SaveData expected{};
  expected.clearedStage = 1;
  expected.bestSteps[1] = kStage1Steps;
  EXPECT_EQ(session.ReadSaveBytes(), SaveBytes(expected));

  // Stage 2 follows with its banner and the music running on.
  EXPECT_TRUE(run.Has("BlitImage", "160 210 Images\\stage2.png 1"));
  // A third start would mean that going on to stage 2 had begun the music again.
  EXPECT_EQ(run.Calls("StartMusicLoop").size(), 2u);
}

// One stored best against a clear in kStage1Steps steps. bestShown is expected both on the results
// and in the file. A count must be strictly lower to be a new best: an equal one is not, and -3
// stays because no step count is below it.
struct BestCase {
  const char* name;
  int32_t storedBest;
  bool newBest;
  int32_t bestShown;
};

void PrintTo(const BestCase& c, std::ostream* os) { *os << c.name; }

class ClearAgainst : public testing::TestWithParam<BestCase> {};

TEST_P(ClearAgainst, AStoredBestKeepsOrTakesTheLowerCount) {
  const BestCase& c = GetParam();
  HeadlessSession session;
  // Stage 8 was cleared before: replaying stage 1 leaves clearedStage alone. The spare slots
  // come back as they were.
  SaveData before = SaveWith(8, {{1, c.storedBest}, {2, 40}});
  before.bestSteps[0] = 77;
  before.bestSteps[29] = -5;
  session.WriteSave(before);

  const SessionRun run = session.Run(ClearStage1(), "--idle-ms 3000");
  ASSERT_TRUE(run.Has("BlitImage", "160 160 Images\\stageclear.png 1"));
  EXPECT_EQ(run.Has("PrintText", kNewBest), c.newBest);
  EXPECT_TRUE(run.Has("PrintFormatted", StepsLine(kStage1Steps)));
  EXPECT_TRUE(run.Has("PrintFormatted", BestLine(c.bestShown)));

  // The expected file is the old one with a single slot replaced, so stage 2's best of 40,
  // clearedStage and the spare slots are all checked by the same comparison.
  SaveData after = before;
  after.bestSteps[1] = c.bestShown;
  EXPECT_EQ(session.ReadSaveBytes(), SaveBytes(after)) << "rewritten whole after every clear";
}

INSTANTIATE_TEST_SUITE_P(
    Bests, ClearAgainst,
    testing::Values(BestCase{"fewer_steps_stored", 100, false, 100},
                    BestCase{"the_same_count_stored", kStage1Steps, false, kStage1Steps},
                    BestCase{"more_steps_stored", 200, true, kStage1Steps},
                    BestCase{"a_negative_best_from_a_damaged_file", -3, false, -3}),
    [](const testing::TestParamInfo<BestCase>& p) { return std::string(p.param.name); });

struct LastPassCase {
  const char* name;
  const char* key;
  // What plays after the group music: nothing new on a restart, the title music on leaving.
  const char* nextMusic;
};

void PrintTo(const LastPassCase& c, std::ostream* os) { *os << c.name; }

class KeyInTheLastVanishPass : public testing::TestWithParam<LastPassCase> {};

TEST_P(KeyInTheLastVanishPass, WinsOverTheClearAndNothingIsSaved) {
  const LastPassCase& c = GetParam();
  HeadlessSession session;
  std::vector<std::string> script = TitleThenEnter();
  // Plays all moves but the last. The time that comes back is when the last one is due, and the
  // key under test is pressed at that same millisecond.
  const int64_t last = AppendMoves(
      script, kFirstMoveMs, std::string(kStage1Moves).substr(0, std::strlen(kStage1Moves) - 1));
  // The last move and the key come in the same pass.
  const std::string moveKey = MoveKeyName(kStage1Moves[std::strlen(kStage1Moves) - 1]);
  const std::string at = std::to_string(last);
  const std::string later = std::to_string(last + 40);
  script.insert(script.end(), {at + " press " + moveKey, at + " press " + c.key,
                               later + " release " + moveKey, later + " release " + c.key});
  const SessionRun run = session.Run(script, "--idle-ms 3000");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_FALSE(run.Has("BlitImage", "160 160 Images\\stageclear.png 1"));
  // The session starts without a save file, so its mere existence would show that the clear had
  // been recorded.
  EXPECT_FALSE(std::filesystem::exists(session.SavePath()));
  const std::vector<TraceLine> music = run.Calls("StartMusicLoop");
  ASSERT_GE(music.size(), 2u);
  // The first two starts come before the key takes effect. With no third one the empty string
  // stands in, which is what the restart case expects.
  EXPECT_EQ(music.size() > 2 ? music[2].args : "", c.nextMusic);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyInTheLastVanishPass,
    testing::Values(LastPassCase{"restart", "R", ""},
                    LastPassCase{"leave", "Escape", "\"Sounds\\5_village01.mp3\""}),
    [](const testing::TestParamInfo<LastPassCase>& p) { return std::string(p.param.name); });

TEST(StageClear, AReadOnlySaveFileEndsTheProgramRightAfterTheResults) {
  // Root may write to a file whatever its mode, so the program has to run as another user for 0444
  // to bite, and only root can switch to one.
  if (geteuid() != 0) GTEST_SKIP() << "dropping privileges to another user needs root";
  HeadlessSession session;
  const SaveData before = SaveWith(0, {{5, 9}});
  session.WriteSave(before);
  chmod(session.SavePath().c_str(), 0444);
  const SessionRun run = session.RunAsNobody(ClearStage1());
  EXPECT_EQ(run.exitStatus, 0);
  ASSERT_GE(run.trace.size(), 3u);
  // On a normal clear "Pause 1000" follows the line with the best. Here the shutdown does, which
  // places the save after the results are drawn and before that pause.
  EXPECT_EQ(run.trace[run.trace.size() - 3].op + " " + run.trace[run.trace.size() - 3].args,
            "PrintFormatted " + BestLine(kStage1Steps));
  EXPECT_EQ(run.trace[run.trace.size() - 2].op, "ShutdownPlatform");
  EXPECT_EQ(session.ReadSaveBytes(), SaveBytes(before));
  EXPECT_NE(run.stderrText.find("could not save"), std::string::npos) << run.stderrText;
}

}  // namespace

namespace {

TEST(StageClear, ClosingTheWindowOnTheResultsEndsTheRunWithTheClearSaved) {
  HeadlessSession session;
  std::vector<std::string> script = TitleThenEnter();
  const int64_t cleared = AppendMoves(script, kFirstMoveMs, kStage1Moves);
  // The extra 1500 ms outlast the results' pause of 1000 ms, so the window is closed while the
  // program waits for a key.
  script.push_back(std::to_string(cleared + 1500) + " close");
  const SessionRun run = session.Run(script);
  EXPECT_EQ(run.exitStatus, 0);
  ASSERT_GE(run.trace.size(), 4u);
  // The wait returns, stage 2 is set up, and its first pass's frame cycle ends the program.
  EXPECT_EQ(run.trace[run.trace.size() - 3].args, "= -1");
  EXPECT_EQ(run.trace[run.trace.size() - 2].op, "ShutdownPlatform");
  // The save was written before the wait, so closing the window there loses nothing.
  EXPECT_EQ(session.ReadSave().clearedStage, 1);
  EXPECT_EQ(session.ReadSave().bestSteps[1], kStage1Steps);
}

}  // namespace

namespace {

// A file that cannot be opened gives an empty vector, so a missing save shows up as a wrong size.
std::vector<char> ReadFileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The last stage's clear, run in-process on a prepared state: it needs no solution of stage 20.
class AfterTheLastStage : public testing::Test {
 protected:
  // The save file is named by a relative path, so the test moves into a directory of its own. The
  // old one must be noted before the move for TearDown to return to it.
  void SetUp() override {
    dir_ = MakeTempDir("tessarind-last");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    // Goes back first, so that the process does not stand in the directory being removed.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

TEST_F(AfterTheLastStage, TheTitleMusicPlaysAndTheSelectScreenReadsKeysFromItsSecondPass) {
  // Enter is pressed on the results and still held when the select screen starts.
  TraceCapture capture({"2000 press Enter", "9000 release Enter"});
  GameState state{};
  InitBoard(state);
  // The state of a stage 20 whose last block has just vanished: no blocks left, 300 steps taken,
  // and stage 19 the highest cleared so far, so that the clear has something to raise.
  state.play.stage = 20;
  state.play.stepCount = 300;
  state.play.blocksLeft = 0;
  Records(state).save.clearedStage = 19;
  // A recognisable handle: the confirm sound appears in the trace as "PlaySoundOnce -1", which the
  // last check looks for.
  state.assets.confirmSound = -1;

  EXPECT_EQ(RunClearSequence(state), ClearResult::BackToSelect);
  EXPECT_EQ(Records(state).save.clearedStage, 20);
  // The slot held 0, which counts as no best yet. Otherwise 300 would not have replaced the lower
  // number.
  EXPECT_EQ(Records(state).save.bestSteps[20], 300);
  EXPECT_EQ(state.figure.slideStepsLeft, 2);
  EXPECT_EQ(state.select.cooldownPasses, 2);
  EXPECT_EQ(state.play.stage, 21) << "the select screen puts its cursor on stage 1 itself";
  std::vector<std::string> calls = capture.Calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls.back(), "StartMusicLoop \"Sounds\\5_village01.mp3\"");
  EXPECT_EQ(ReadFileBytes("Savedata.dat").size(), static_cast<size_t>(kSaveFileBytes));

  // Stage select: one cooldown pass, then the keys: Enter, still held, starts stage 1.
  EXPECT_EQ(RunStageSelect(state), SelectResult::Play);
  EXPECT_EQ(state.play.stage, 1);
  calls = capture.Calls();
  const auto music =
      std::find(calls.begin(), calls.end(), "StartMusicLoop \"Sounds\\5_village01.mp3\"");
  // Counting from the title music leaves out the pauses of the clear sequence. Two remain, one for
  // the cooldown pass and one for the pass that reads Enter. If the music never started, the range
  // is empty and the count is 0.
  EXPECT_EQ(std::count(music, calls.end(), "Pause 30"), 2);
  EXPECT_EQ(calls.back(), "PlaySoundOnce -1") << "the confirm sound of Enter";
}

}  // namespace
