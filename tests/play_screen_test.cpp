// The play screen through the headless runner: a pass's drawing order, the banner once per
// attempt, R and Escape, and the music.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/headless_session.h"

namespace {

// What the first pass drawn after trace line `from` did after its ClearFrame, up to the next
// PresentFrame.
std::vector<TraceLine> PassFrom(const SessionRun& run, size_t from) {
  // The ClearFrame itself is left out, and so is the PresentFrame that ends the pass. Starting at
  // `from` lets a caller skip the passes of earlier screens.
  std::vector<TraceLine> pass;
  for (size_t i = run.IndexOf("ClearFrame", "= 0", from) + 1; i < run.trace.size(); ++i) {
    if (run.trace[i].op == "PresentFrame") break;
    pass.push_back(run.trace[i]);
  }
  return pass;
}

// Only the arguments are kept, in the order drawn, so comparing two such lists checks the layering
// as well as the positions.
std::vector<std::string> Blits(const std::vector<TraceLine>& lines) {
  std::vector<std::string> blits;
  for (const TraceLine& line : lines) {
    if (line.op == "BlitImage") blits.push_back(line.args);
  }
  return blits;
}

// Builds the arguments as the trace writes them: Blit(32, 32, "down1.png") gives "32 32
// Images\down1.png 1".
std::string Blit(int x, int y, const std::string& image) {
  return std::to_string(x) + " " + std::to_string(y) + " Images\\" + image + " 1";
}

// The arguments must match in full, so a call with one differing number is not counted.
int Count(const SessionRun& run, const std::string& op, const std::string& args) {
  const std::vector<TraceLine> calls = run.Calls(op);
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [&](const TraceLine& l) { return l.args == args; }));
}

// The classic pass; with the additions the key help follows the header (the test below).
TEST(PlayScreen, APassDrawsFloorRingCellsFigureHeaderAndTheBannerInThatOrder) {
  HeadlessSession session;
  const SessionRun run = session.Run(TitleThenEnter(), "--classic");
  // The stage's music starts on entry, so a search from here cannot pick up a pass of the title or
  // the select screen.
  const size_t entered = run.IndexOf("StartMusicLoop", "\"Sounds\\5_village10.mp3\"");
  ASSERT_LT(entered, run.trace.size());

  std::vector<std::string> expected;
  // The floor is laid column by column under everything, the ring's cells included: 20 columns of
  // 15 tiles, 300 in all.
  for (int x = 0; x <= 608; x += 32) {
    for (int y = 0; y <= 448; y += 32) expected.push_back(Blit(x, y, "tile01.png"));
  }
  // The top and bottom rows take the corners, 20 tiles each; the sides fill the 13 rows between,
  // from 32 to 416.
  for (int x = 0; x <= 608; x += 32) expected.push_back(Blit(x, 0, "wood1.png"));
  for (int x = 0; x <= 608; x += 32) expected.push_back(Blit(x, 448, "wood1.png"));
  for (int y = 32; y <= 416; y += 32) expected.push_back(Blit(0, y, "wood1.png"));
  for (int y = 32; y <= 416; y += 32) expected.push_back(Blit(608, y, "wood1.png"));
  // Stage 1's blocks, column by column, top to bottom.
  const char* const cells[] = {
      "32 352 blue",  "96 96 red",     "96 128 green",  "128 128 yellow", "160 32 yellow",
      "192 96 red",   "192 128 blue",  "192 160 green", "288 288 red",    "320 192 red",
      "320 224 blue", "352 192 green", "512 416 blue",  "544 384 green",
  };
  for (const char* cell : cells) {
    std::string text = cell;
    // The last space is the one to split at, since the coordinates contain one too: "32 352 blue"
    // becomes "32 352 Images\blue.png 1".
    const size_t space = text.rfind(' ');
    expected.push_back(text.substr(0, space) + " Images\\" + text.substr(space + 1) + ".png 1");
  }
  // The figure comes after the blocks, the header's background after the figure, and the banner
  // last, so it lies on top of them all.
  expected.push_back(Blit(32, 32, "down1.png"));
  expected.push_back(Blit(0, 0, "blueback.png"));
  expected.push_back(Blit(160, 210, "stage1.png"));

  const std::vector<TraceLine> pass = PassFrom(run, entered);
  EXPECT_EQ(Blits(pass), expected);
  // Texts and the pause are checked apart from the images, so this test fixes the order within
  // each list but not between a text and an image.
  std::vector<std::string> rest;
  for (const TraceLine& line : pass) {
    if (line.op != "BlitImage") rest.push_back(line.op + " " + line.args);
    if (line.op == "Pause") break;  // the banner's second; the next pass follows
  }
  EXPECT_EQ(rest, (std::vector<std::string>{
                      "PrintFormatted 5 5 255,255,255 \"STAGE %d \\n\" 1 \"STAGE 1 \\n\"",
                      "PrintFormatted 95 5 255,255,255 \"現在の歩数: %d 歩\\n\" 0 "
                      "\"現在の歩数: 0 歩\\n\"",
                      "Pause 1000",
                  }));
}

TEST(PlayScreen, WithTheAdditionsTheKeyHelpFollowsTheHeader) {
  HeadlessSession session;
  const SessionRun run = session.Run(TitleThenEnter());
  // Both lines after the first header are compared by position, so a call slipped in between
  // header, help and banner fails the test.
  const size_t header = run.IndexOf("PrintFormatted",
                                    "95 5 255,255,255 \"現在の歩数: %d 歩\\n\" 0 "
                                    "\"現在の歩数: 0 歩\\n\"");
  ASSERT_LT(header + 2, run.trace.size());
  EXPECT_EQ(run.trace[header + 1].op + " " + run.trace[header + 1].args,
            "PrintText 308 5 \"Z:もどす H:ヒント R:やり直し Esc:選択\" 255,255,255");
  EXPECT_EQ(run.trace[header + 2].op + " " + run.trace[header + 2].args,
            "BlitImage 160 210 Images\\stage1.png 1");
}

TEST(PlayScreen, TheBannerShowsOncePerAttemptAndAgainAfterRestart) {
  HeadlessSession session;
  std::vector<std::string> script = TitleThenEnter();
  for (const std::string& line : Tap(3000, "R")) script.push_back(line);
  const SessionRun run = session.Run(script);
  // One banner on entering the stage and one after the restart; the equal number of one-second
  // pauses shows that each banner is held once.
  EXPECT_EQ(Count(run, "BlitImage", "160 210 Images\\stage1.png 1"), 2);
  EXPECT_EQ(Count(run, "Pause", "1000"), 2);
  EXPECT_EQ(run.Calls("StartMusicLoop").size(), 2u) << "title music, then the group's; R keeps it";
}

TEST(PlayScreen, HoldingRKeepsRestartingWithoutDrawing) {
  HeadlessSession session;
  std::vector<std::string> script = TitleThenEnter();
  script.push_back("3000 press R");
  script.push_back("4000 release R");
  const SessionRun run = session.Run(script, "--idle-ms 1500");
  // While R is held no pass reaches its frame cycle, so nothing is presented for that second.
  for (const TraceLine& line : run.Calls("PresentFrame")) {
    // R goes down at 3000, and the first 50 ms are left out so that a pass already under way may
    // still present its frame.
    EXPECT_FALSE(line.ms > 3050 && line.ms < 4000) << line.ms;
  }
  // However many restarts a second of holding causes, they add one banner to the one shown on
  // entry.
  EXPECT_EQ(Count(run, "BlitImage", "160 210 Images\\stage1.png 1"), 2)
      << "the banner shows once R is released";
}

TEST(PlayScreen, RestartAfterMovesPutsTheFigureBackWithNoSteps) {
  HeadlessSession session;
  std::vector<std::string> script = TitleThenEnter();
  script.push_back("2500 press Right");
  script.push_back("3500 release Right");
  for (const std::string& line : Tap(4000, "R")) script.push_back(line);
  const SessionRun run = session.Run(script, "--idle-ms 3000");
  // 19 is the key code of R, so this finds the first pass that sees it held.
  const size_t restart = run.IndexOf("IsKeyDown", "19 = 1");
  ASSERT_LT(restart, run.trace.size());
  const double restartMs = run.trace[restart].ms;
  // Makes sure the read found belongs to the tap at 4000; otherwise the split into before and
  // after would be at the wrong place.
  EXPECT_GE(restartMs, 4000);
  // -1 stands for no header seen, a value that fails both checks below.
  int before = -1;
  int after = -1;
  for (const auto& [ms, steps] : HeaderSteps(run)) {
    // `before` keeps being overwritten and ends as the last count ahead of the restart, while
    // `after` takes only the first one behind it.
    if (ms < restartMs) before = steps;
    if (ms > restartMs && after < 0) after = steps;
  }
  EXPECT_GE(before, 3) << "holding Right walked and pushed";
  EXPECT_EQ(after, 0);
  const std::vector<std::string> blits = Blits(PassFrom(run, restart));
  EXPECT_NE(
      std::find_if(blits.begin(), blits.end(),
                   [](const std::string& b) { return b.rfind("32 32 Images\\down", 0) == 0; }),
      blits.end())
      << "the figure stands on the start cell facing down";
}

TEST(PlayScreen, EscapeReturnsToStageSelectWithTheTitleMusicAndACooldownOfTen) {
  HeadlessSession session;
  std::vector<std::string> script = TitleThenEnter();
  // The first Escape leaves the stage and the second leaves the game from the select screen. The
  // second of time between them is well over the cooldown, ten pauses of 30 ms.
  for (const std::string& line : Tap(2500, "Escape")) script.push_back(line);
  for (const std::string& line : Tap(3500, "Escape")) script.push_back(line);
  const SessionRun run = session.Run(script);
  const std::vector<TraceLine> music = run.Calls("StartMusicLoop");
  // Title, stage, then title again: leaving the stage has to start the music anew.
  ASSERT_EQ(music.size(), 3u);
  EXPECT_EQ(music[2].args, "\"Sounds\\5_village01.mp3\"");
  EXPECT_EQ(run.exitStatus, 0);
  // The last trace line carries the exit code, and the platform is shut down just before it.
  EXPECT_EQ(run.trace.back().args, "0");
  ASSERT_GE(run.trace.size(), 2u);
  EXPECT_EQ(run.trace[run.trace.size() - 2].op, "ShutdownPlatform");
  // Back on the select screen, nine cooldown passes read no key; the tenth does.
  int pausesBeforeKeys = 0;
  for (size_t i = run.IndexOf("StartMusicLoop", music[2].args, 3); i < run.trace.size(); ++i) {
    const TraceLine& line = run.trace[i];
    // The prefix matches "208 = 0" and "208 = 1" alike, so counting stops at the first read of
    // Down whether it is held or not.
    if (line.op == "IsKeyDown" && line.args.rfind("208 =", 0) == 0) break;
    if (line.op == "Pause" && line.args == "30") ++pausesBeforeKeys;
  }
  EXPECT_EQ(pausesBeforeKeys, 10);
}

TEST(PlayScreen, ClosingTheWindowDuringPlayEndsWithExitCodeZero) {
  HeadlessSession session;
  std::vector<std::string> script = TitleThenEnter();
  script.push_back("2600 close");
  const SessionRun run = session.Run(script);
  EXPECT_EQ(run.exitStatus, 0);
  ASSERT_GE(run.trace.size(), 3u);
  // The trace ends with a call that returned -1, then the shutdown, then the exit line. Only the
  // result is checked, so it does not matter which call noticed the close.
  EXPECT_EQ(run.trace[run.trace.size() - 3].args, "= -1");
  EXPECT_EQ(run.trace[run.trace.size() - 2].op, "ShutdownPlatform");
}

TEST(PlayScreen, WithoutAssetsTheGameStillRunsAndDrawsItsTexts) {
  HeadlessSession session(Assets::None);
  std::vector<std::string> script = TitleThenEnter();
  script.push_back("2500 press Right");
  script.push_back("2700 release Right");
  script.push_back("3000 shot play.png");
  const SessionRun run = session.Run(script);
  EXPECT_EQ(run.exitStatus, 0);
  // A missing image appears in the trace as handle -1 where its path would be, and the draw call
  // is still made.
  EXPECT_TRUE(run.Has("BlitImage", "32 32 -1 1")) << "the figure's image is missing";
  // The last header drawn comes after the key's release, so it holds the final count.
  EXPECT_EQ(HeaderSteps(run).back().second, 1) << "and the figure walked all the same";
  // The script's shot at 3000 writes this file into the session's own directory, which shows that
  // a frame can be captured without any image loaded.
  EXPECT_TRUE(std::filesystem::exists(session.Dir() / "play.png"));
}

}  // namespace
