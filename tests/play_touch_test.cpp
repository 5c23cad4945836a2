// Touch and the mouse on the stage select and in play, through the headless runner: a tap on a
// row moves the cursor there and a second plays it; a tap on a floor cell walks there by the
// fewest steps, each a move that counts and undoes; a key ends a walk where it stands; a swipe
// steps and a tap on a block beside the figure pushes it; the classic game takes no tap at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/cell.h"
#include "board/walk_route.h"
#include "game/save_data.h"
#include "solver/board_text.h"
#include "support/headless_session.h"

namespace {

// A click of the left button at the picture's point (x, y), held for a few passes.
std::vector<std::string> Click(int64_t ms, int32_t x, int32_t y) {
  return {std::to_string(ms) + " pointer " + std::to_string(x) + " " + std::to_string(y),
          std::to_string(ms + 1) + " press MouseLeft",
          std::to_string(ms + 50) + " release MouseLeft"};
}
std::vector<std::string> ClickCell(int64_t ms, int32_t col, int32_t row) {
  return Click(ms, col * kCellPixels + kCellPixels / 2, row * kCellPixels + kCellPixels / 2);
}
// A drag of a cell's width from (x, y) the way (dx, dy) points, then lifted.
std::vector<std::string> Swipe(int64_t ms, int32_t x, int32_t y, int32_t dx, int32_t dy) {
  return {std::to_string(ms) + " pointer " + std::to_string(x) + " " + std::to_string(y),
          std::to_string(ms + 1) + " press MouseLeft",
          std::to_string(ms + 40) + " pointer " + std::to_string(x + dx * kCellPixels) + " " +
              std::to_string(y + dy * kCellPixels),
          std::to_string(ms + 80) + " release MouseLeft"};
}

void Add(std::vector<std::string>& script, const std::vector<std::string>& events) {
  script.insert(script.end(), events.begin(), events.end());
}

// The title's key, then a click on stage 1's row, where the cursor starts: play begins, and its
// banner's second is over by 2500 ms.
std::vector<std::string> IntoStage1() {
  std::vector<std::string> script = Tap(100, "Space");
  Add(script, Click(800, 150, 135));
  return script;
}

// The step count of the last drawn pass before ms.
int StepsAt(const SessionRun& run, double ms) {
  int steps = -1;
  for (const auto& [at, count] : HeaderSteps(run)) {
    if (at < ms) steps = count;
  }
  return steps;
}

// Where the figure was last drawn before ms, as "x y" of its blit.
std::string FigureAt(const SessionRun& run, double ms) {
  std::string at;
  for (const TraceLine& line : run.Calls("BlitImage")) {
    const bool figure = line.args.find("Images\\down") != std::string::npos ||
                        line.args.find("Images\\up") != std::string::npos ||
                        line.args.find("Images\\left") != std::string::npos ||
                        line.args.find("Images\\right") != std::string::npos;
    if (figure && line.ms < ms) at = line.args.substr(0, line.args.find(" Images"));
  }
  return at;
}

TEST(PlayTouch, ATapWalksTheFewestStepsEachAMoveThatUndoes) {
  const Position stage1{solver::StageBoard(1), 1, 1, Down};
  const int fewest = static_cast<int>(WalkRoute(stage1, 8, 10).size());
  ASSERT_GT(fewest, 0);
  std::vector<std::string> script = IntoStage1();
  Add(script, ClickCell(2500, 8, 10));
  Add(script, Tap(8000, "Z"));
  script.push_back("8600 close");
  HeadlessSession session;
  const SessionRun run = session.Run(script);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_EQ(StepsAt(run, 2500), 0) << "the click on the row played stage 1";
  EXPECT_EQ(StepsAt(run, 8000), fewest);
  EXPECT_EQ(FigureAt(run, 8000), "256 320");  // cell (8, 10)
  EXPECT_EQ(StepsAt(run, 8600), fewest - 1) << "Z took back the walk's last step alone";
  // One step at a time, at the game's pace: every count from 1 to the walk's end was shown.
  std::vector<int> shown;
  for (const auto& [at, count] : HeaderSteps(run)) shown.push_back(count);
  for (int step = 1; step <= fewest; ++step) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), step), shown.end()) << step;
  }
}

TEST(PlayTouch, AKeyEndsTheWalkWhereItStands) {
  const Position stage1{solver::StageBoard(1), 1, 1, Down};
  const int fewest = static_cast<int>(WalkRoute(stage1, 8, 10).size());
  std::vector<std::string> script = IntoStage1();
  Add(script, ClickCell(2500, 8, 10));
  // Held as a finger holds it, so that a pass between two steps reads it.
  Add(script, Tap(2900, "Right", 100));
  script.push_back("8000 close");
  HeadlessSession session;
  const SessionRun run = session.Run(script);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const int atKey = StepsAt(run, 2900);
  EXPECT_GT(atKey, 0);
  // The key's own move, and no step of the walk after it: the figure stands where it left it.
  EXPECT_GT(StepsAt(run, 4000), atKey);
  EXPECT_LT(StepsAt(run, 4000), fewest);
  EXPECT_EQ(StepsAt(run, 8000), StepsAt(run, 4000));
  EXPECT_EQ(FigureAt(run, 8000), FigureAt(run, 4000));
  EXPECT_NE(FigureAt(run, 8000), "256 320");
}

TEST(PlayTouch, ASwipeStepsAndATapOnABlockBesideTheFigurePushesIt) {
  std::vector<std::string> script = IntoStage1();
  // Stage 1's top row: the figure on (1, 1), a yellow block on (5, 1). Three swipes right bring
  // the figure beside it, anywhere on the picture; a tap on the block pushes it to (6, 1).
  Add(script, Swipe(2500, 300, 300, 1, 0));
  Add(script, Swipe(2900, 100, 400, 1, 0));
  Add(script, Swipe(3300, 400, 200, 1, 0));
  Add(script, ClickCell(3800, 5, 1));
  script.push_back("4600 close");
  HeadlessSession session;
  const SessionRun run = session.Run(script);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_EQ(StepsAt(run, 3800), 3);
  EXPECT_EQ(FigureAt(run, 3800), "128 32");
  EXPECT_EQ(StepsAt(run, 4600), 4);
  EXPECT_EQ(FigureAt(run, 4600), "160 32");
  const size_t pushed = run.IndexOf("BlitImage", "192 32 Images\\yellow.png 1");
  EXPECT_LT(pushed, run.trace.size()) << "the yellow block drawn on (6, 1)";
}

TEST(PlayTouch, OnTheStageSelectATapMovesTheCursorAndASecondPlays) {
  HeadlessSession session;
  SaveData save{};
  save.clearedStage = 1;
  session.WriteSave(save);
  std::vector<std::string> script = Tap(100, "Space");
  Add(script, Click(800, 150, 155));   // stage 2's row
  Add(script, Click(1200, 150, 155));  // again: play it
  script.push_back("2000 close");
  const SessionRun run = session.Run(script);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const size_t cursor = run.IndexOf("BlitImage", "70 150 Images\\select.png 1");
  ASSERT_LT(cursor, run.trace.size()) << "the cursor on stage 2's row";
  EXPECT_LT(run.IndexOf("BlitImage", "160 210 Images\\stage2.png 1", cursor), run.trace.size());
}

TEST(PlayTouch, TheClassicGameTakesNoTapButOneEndsTheTitlesWait) {
  std::vector<std::string> script = Click(100, 320, 240);  // on the title
  Add(script, Click(800, 150, 135));
  Add(script, ClickCell(2500, 8, 10));
  script.push_back("4000 close");
  HeadlessSession session;
  const SessionRun run = session.Run(script, "--classic");
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_LT(run.IndexOf("BlitImage", "60 40 Images\\stageselect.png 1"), run.trace.size());
  EXPECT_TRUE(run.Calls("ReadPointer").empty());
  EXPECT_TRUE(HeaderSteps(run).empty()) << "no stage was played";
}

}  // namespace
