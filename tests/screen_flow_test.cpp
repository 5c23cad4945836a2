// The title screen and the ways from one screen to the next, and out of the program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/headless_session.h"

namespace {

// Turns the trace from index from onwards into "op args" strings without their times. An op with
// no arguments gets no trailing space, so "WaitForAnyKey" compares as it stands. A start past the
// end gives an empty list.
std::vector<std::string> Ops(const SessionRun& run, size_t from) {
  std::vector<std::string> ops;
  for (size_t i = from; i < run.trace.size(); ++i) {
    ops.push_back(run.trace[i].op + (run.trace[i].args.empty() ? "" : " " + run.trace[i].args));
  }
  return ops;
}

// The indexes follow from the order of loading: four set-up calls at 0 to 3, 65 images at 4 to 68
// with handles 0 to 64, then three sounds at 69 to 71 whose handles start at 0 again. One more
// image shifts every later index by one.
TEST(StartUp, SetsTheWindowUpLoadsEverythingAndStartsTheTitleMusic) {
  HeadlessSession session;
  const SessionRun run = session.Run({"100 close"});
  // Stops here if the trace is short, since the fixed indexes below reach up to 76.
  ASSERT_GT(run.trace.size(), 80u);
  EXPECT_EQ(run.trace[0].op + " " + run.trace[0].args, "SetWindowCaption \"Tessarind\"");
  EXPECT_EQ(run.trace[1].op + " " + run.trace[1].args, "SetWindowIconResource 102");
  EXPECT_EQ(run.trace[2].op + " " + run.trace[2].args, "UseWindowedMode 1");
  EXPECT_EQ(run.trace[3].op + " " + run.trace[3].args, "StartPlatform = 0");
  EXPECT_EQ(run.Calls("LoadImageFile").size(), 65u);
  EXPECT_EQ(run.trace[4].args, "\"Images\\bg_jan.jpg\" = 0");
  EXPECT_EQ(run.trace[6].args, "\"Images\\down2.png\" = 2");
  EXPECT_EQ(run.trace[8].args, "\"Images\\down2.png\" = 4") << "loaded twice, two handles";
  EXPECT_EQ(run.trace[68].args, "\"Images\\title.png\" = 64");
  EXPECT_EQ(run.trace[69].args, "\"Sounds\\onepoint17.mp3\" 3 = 0");
  EXPECT_EQ(run.trace[70].args, "\"sounds\\se_pc03.mp3\" 3 = 1");
  EXPECT_EQ(run.trace[71].args, "\"Sounds\\onepoint30.mp3\" 3 = 2");
  EXPECT_EQ(Ops(run, 72).front(), "PackColour 255 255 255 = 255,255,255");
  EXPECT_EQ(run.trace[76].op + " " + run.trace[76].args,
            "StartMusicLoop \"Sounds\\5_village01.mp3\"");
  // Start-up takes no time on the trace's clock, so the times in a script count from the moment
  // the title music starts.
  for (size_t i = 0; i < 77; ++i) EXPECT_EQ(run.trace[i].ms, 0.0) << i;
}

TEST(StartUp, AFailedStartEndsWithMinusOneAndLoadsNothing) {
  HeadlessSession session;
  const SessionRun run = session.Run({}, "--fail-start");
  // The program ends with -1, of which a process's exit status keeps the low eight bits: 255.
  EXPECT_EQ(run.exitStatus, 255);
  EXPECT_EQ(Ops(run, 0),
            (std::vector<std::string>{"SetWindowCaption \"Tessarind\"", "SetWindowIconResource 102",
                                      "UseWindowedMode 1", "StartPlatform = -1", "exit -1"}));
}

TEST(TitleScreen, DrawsItsPictureAndWaitsForANewPress) {
  HeadlessSession session;
  // Enter is held as the title appears: it has to be let go and a key pressed anew. The classic
  // game, call for call; what the additions add is the stored traces' test.
  const SessionRun run = session.Run(
      {"0 press Enter", "300 release Enter", "500 press Space", "530 release Space", "1500 close"},
      "--classic");
  // "= 0" picks the first ClearFrame that succeeded. If there is none, IndexOf gives the trace's
  // size, the list below is empty and the size check stops the test.
  const size_t drawn = run.IndexOf("ClearFrame", "= 0");
  const std::vector<std::string> ops = Ops(run, drawn + 1);
  ASSERT_GE(ops.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(ops.begin(), ops.begin() + 6),
            (std::vector<std::string>{"BlitImage 0 0 Images\\bg_jan.jpg 1",
                                      "BlitImage 100 20 Images\\title.png 1",
                                      "PrintText 260 360 \"Press Any Key\" 0,0,0", "WaitForAnyKey",
                                      "PlaySoundOnce Sounds\\onepoint30.mp3", "Pause 100"}));
  // drawn + 5 is the fifth entry of the list above, the sound. It comes at 500, when Space goes
  // down, and not at 0, when Enter was already held.
  EXPECT_DOUBLE_EQ(run.trace[drawn + 5].ms, 500.0);
}

TEST(TitleScreen, AKeyStillHeldOnTheSelectScreenWaitsOutTheCooldown) {
  HeadlessSession session;
  // Enter dismisses the title and stays held: the select screen reads it in its tenth pass.
  const SessionRun run = session.Run({"100 press Enter", "2000 release Enter", "2500 close"});
  const size_t music = run.IndexOf("StartMusicLoop", "\"Sounds\\5_village10.mp3\"");
  // Without the music the loop below would count the pauses of the whole trace.
  ASSERT_LT(music, run.trace.size());
  int passes = 0;
  for (size_t i = 0; i < music; ++i) {
    // The title's own pause has the argument 100 and is not counted. Ten pauses of 30 make 300 ms,
    // so Enter, held until 2000, is still down when the tenth pass reads it.
    if (run.trace[i].op == "Pause" && run.trace[i].args == "30") ++passes;
  }
  EXPECT_EQ(passes, 10);
}

struct CloseCase {
  const char* name;
  std::vector<std::string> script;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class ClosingTheWindow : public testing::TestWithParam<CloseCase> {};

// Title and stage select pass a failed frame call on; the play screen ends the program.
TEST_P(ClosingTheWindow, EndsTheRunThroughThePlayScreenWithExitCodeZero) {
  HeadlessSession session;
  const SessionRun run = session.Run(GetParam().script);
  EXPECT_EQ(run.exitStatus, 0);
  // Keeps the size() - 4 below from wrapping round, as it is unsigned.
  ASSERT_GE(run.trace.size(), 4u);
  const size_t play = run.IndexOf("StartMusicLoop", "\"Sounds\\5_village10.mp3\"");
  ASSERT_LT(play, run.trace.size()) << "stage select passed the failure on to play";
  // The search starts at the play screen's music, so frames drawn by earlier screens do not count;
  // the trace's size means that nothing was found.
  EXPECT_EQ(run.IndexOf("ClearFrame", "= 0", play), run.trace.size()) << "no pass is drawn";
  const std::vector<std::string> tail = Ops(run, run.trace.size() - 4);
  EXPECT_EQ(tail, (std::vector<std::string>{"IsKeyDown 1 = 0", "PresentFrame = -1",
                                            "ShutdownPlatform", "exit 0"}));
}

// At 50 the title is still waiting for a key. In the second case Space has dismissed it at 100,
// and by 400 the stage select is up.
INSTANTIATE_TEST_SUITE_P(
    OnEachScreen, ClosingTheWindow,
    testing::Values(CloseCase{"title", {"50 close"}},
                    CloseCase{"select", {"100 press Space", "130 release Space", "400 close"}}),
    [](const testing::TestParamInfo<CloseCase>& p) { return std::string(p.param.name); });

// A plain TEST needs no parameter, and its name does not meet the parameterized suite's, which is
// registered with the prefix OnEachScreen.
TEST(ClosingTheWindow, BeforeTheTitleIsDrawnSkipsItsWaitSoundAndPause) {
  HeadlessSession session;
  const SessionRun run = session.Run({"0 close"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(run.Calls("WaitForAnyKey").empty());
  EXPECT_TRUE(run.Calls("PlaySoundOnce").empty());
}

}  // namespace

namespace {

TEST(MissingPieces, WithoutAnyFontTheGameRunsWithoutTexts) {
  HeadlessSession session;
  {
    // The configuration names a cache folder but no font folder, so fontconfig finds no font. The
    // inner block closes the file before the game reads it.
    std::ofstream config(session.Dir() / "no-fonts.conf");
    config << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
              "<fontconfig><cachedir>"
           << (session.Dir() / "font-cache").string() << "</cachedir></fontconfig>\n";
  }
  std::vector<std::string> script = TitleThenEnter();
  script.push_back("2500 press Right");
  script.push_back("2700 release Right");
  // The first Escape leaves the play screen for the stage select, the second leaves the program.
  for (const std::string& line : Tap(3000, "Escape")) script.push_back(line);
  for (const std::string& line : Tap(3600, "Escape")) script.push_back(line);
  const SessionRun run = session.RunWrapped(
      script, "env FONTCONFIG_FILE='" + (session.Dir() / "no-fonts.conf").string() + "'");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(run.stderrText.find("no font"), std::string::npos) << run.stderrText;
  EXPECT_EQ(run.trace.back().args, "0");
  EXPECT_EQ(run.trace[run.trace.size() - 2].op, "ShutdownPlatform") << "quit by Escape";
}

TEST(MissingPieces, AnUnreadableSaveFileStartsWithNoProgress) {
  if (geteuid() != 0) GTEST_SKIP() << "dropping privileges to another user needs root";
  HeadlessSession session;
  session.WriteSave(SaveWith(12, {{1, 40}}));
  // Mode 0 does not stop root from reading, which is why the run below goes through RunAsNobody.
  chmod(session.SavePath().c_str(), 0);
  std::vector<std::string> script = Tap(100, "Space");
  for (const std::string& line : Tap(800, "Escape")) script.push_back(line);
  const SessionRun run = session.RunAsNobody(script);
  EXPECT_EQ(run.exitStatus, 0);
  const std::vector<TraceLine> rows = run.Calls("PrintFormatted");
  ASSERT_GE(rows.size(), 2u);
  // The first 18 characters are position and colour: "75 130 " is 7 and "255,255,255" is 11. The
  // saved record held 12 and 40, so a run that had read it would not show a 0 here and a locked
  // stage 2 below.
  EXPECT_EQ(rows[0].args.substr(0, 18), "75 130 255,255,255");
  EXPECT_NE(rows[0].args.find("\" 0 \""), std::string::npos) << rows[0].args;
  EXPECT_EQ(rows[1].args.substr(0, 18), "75 154 176,176,176") << "stage 2 is locked";
}

}  // namespace
