// The stage select screen: locks, row texts, the cursor rules, the cooldown and the exits.
#include "screens/stage_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/headless_session.h"

namespace {

// One key press on the select screen: cleared is the saved progress, which may be out of range,
// and from and to are stage numbers starting at 1.
struct CursorCase {
  int32_t cleared;
  int32_t from;
  int32_t key;
  int32_t to;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a failing case in words
// instead of raw bytes, so it has to stay in the same namespace as CursorCase.
void PrintTo(const CursorCase& c, std::ostream* os) {
  *os << "cleared " << c.cleared << ", from " << c.from << ", key " << c.key << " -> " << c.to;
}

class CursorRules : public testing::TestWithParam<CursorCase> {};

TEST_P(CursorRules, MoveTheCursorOverUnlockedStagesOnly) {
  const CursorCase& c = GetParam();
  const int32_t to = MoveCursor(c.from, c.key, c.cleared);
  EXPECT_EQ(to, c.to);
  // Checked apart from the table, so a wrong row that expects a locked stage fails as well.
  EXPECT_TRUE(IsUnlocked(to, c.cleared));
}

// Up and Down wrap inside a column of ten, over its open stages only: with twelve cleared, Up from
// 11 gives 13, the last open one, and Down from 10 gives 1. Left and Right both switch to the same
// row of the other column, so Left from 3 gives 13. If that stage is locked the cursor stays, as
// Right from 4 does because 14 needs thirteen cleared.
INSTANTIATE_TEST_SUITE_P(
    Table, CursorRules,
    testing::Values(
        // Nothing cleared: every key leaves the cursor on stage 1.
        CursorCase{0, 1, KeyDown, 1}, CursorCase{0, 1, KeyUp, 1}, CursorCase{0, 1, KeyRight, 1},
        CursorCase{0, 1, KeyLeft, 1},
        // Three cleared: stages 1..4 open and Down and Up cycle through them.
        CursorCase{3, 4, KeyDown, 1}, CursorCase{3, 1, KeyUp, 4}, CursorCase{3, 2, KeyDown, 3},
        CursorCase{3, 3, KeyUp, 2},
        // Seven cleared: Up from 1 goes to 8.
        CursorCase{7, 1, KeyUp, 8}, CursorCase{7, 8, KeyDown, 1},
        // Twelve cleared: the right column opens from 11 to 13.
        CursorCase{12, 1, KeyRight, 11}, CursorCase{12, 2, KeyRight, 12},
        CursorCase{12, 3, KeyLeft, 13}, CursorCase{12, 4, KeyRight, 4},
        CursorCase{12, 11, KeyUp, 13}, CursorCase{12, 13, KeyDown, 11},
        CursorCase{12, 13, KeyLeft, 3}, CursorCase{12, 10, KeyDown, 1},
        // Everything cleared.
        CursorCase{20, 5, KeyDown, 6}, CursorCase{20, 10, KeyDown, 1},
        CursorCase{20, 20, KeyDown, 11}, CursorCase{20, 1, KeyUp, 10},
        CursorCase{20, 11, KeyUp, 20}, CursorCase{20, 7, KeyRight, 17},
        CursorCase{20, 17, KeyLeft, 7}, CursorCase{20, 15, KeyDown, 16},
        // A damaged save file: above 20 opens everything, below 0 locks like 0.
        CursorCase{25, 1, KeyUp, 10}, CursorCase{25, 11, KeyUp, 20}, CursorCase{-3, 1, KeyUp, 1},
        CursorCase{-3, 1, KeyDown, 1}, CursorCase{-3, 1, KeyRight, 1},
        CursorCase{-1, 1, KeyUp, 1}));

TEST(LockRule, StageOneIsAlwaysOpenAndStageNOpensAfterNMinusOne) {
  for (int32_t cleared : {-7, -1, 0, 1, 9, 19, 20, 25}) {
    for (int32_t stage = 1; stage <= 20; ++stage) {
      // Stage 1 needs its own term: its count would be 0, which a negative progress does not
      // reach.
      EXPECT_EQ(IsUnlocked(stage, cleared), stage == 1 || cleared >= stage - 1)
          << "stage " << stage << ", cleared " << cleared;
    }
  }
}

// The first pass of the select screen: its row texts with their colours.
std::vector<std::string> FirstRows(const SessionRun& run) {
  std::vector<std::string> rows;
  for (const TraceLine& line : run.Calls("PrintFormatted")) {
    rows.push_back(line.args);
    // The trace goes on with the texts of later passes, so the rows are cut after one for each of
    // the 20 stages. A shorter run returns fewer, which is why callers assert the size before they
    // index.
    if (rows.size() == 20) break;
  }
  return rows;
}

TEST(StageSelect, RowsShowBestCountsInWhiteAndLockedStagesInGrey) {
  HeadlessSession session;
  // Three cleared opens stages 1 to 4. Stage 4 has no record, and stage 5 has one although it is
  // locked, so the rows below can tell "0" from "--".
  session.WriteSave(SaveWith(3, {{1, 12}, {2, 30}, {3, 41}, {5, 99}}));
  const SessionRun run = session.Run({"100 press Space", "130 release Space", "900 close"});
  const std::vector<std::string> rows = FirstRows(run);
  ASSERT_EQ(rows.size(), 20u);
  // The arguments are x, y, the colour, the format, its value and then the finished text.
  EXPECT_EQ(rows[0],
            "75 130 255,255,255 \"STAGE1  ハイスコア: %d 歩\\n\" 12 "
            "\"STAGE1  ハイスコア: 12 歩\\n\"");
  EXPECT_EQ(rows[3],
            "75 202 255,255,255 \"STAGE4  ハイスコア: %d 歩\\n\" 0 "
            "\"STAGE4  ハイスコア: 0 歩\\n\"");
  EXPECT_EQ(rows[4],
            "75 226 176,176,176 \"STAGE5  ハイスコア: -- 歩\\n\" 0 "
            "\"STAGE5  ハイスコア: -- 歩\\n\"")
      << "a locked stage hides its count";
  // Rows are 24 pixels apart, so the fifth is at 130 + 4 * 24 = 226; the sixth is 48 further down,
  // at 274.
  EXPECT_EQ(rows[5].substr(0, 7), "75 274 ") << "one empty row between the fifth and sixth";
  EXPECT_EQ(rows[9],
            "75 370 176,176,176 \"STAGE10 ハイスコア: -- 歩\\n\" 0 "
            "\"STAGE10 ハイスコア: -- 歩\\n\"");
  // Stage 20 shares its height with stage 10 and differs only in x, being the last row of the
  // right column.
  EXPECT_EQ(rows[19].substr(0, 8), "335 370 ");
  // The cursor is drawn 5 pixels left of and 4 above the text of its row, here stage 1 at 75, 130.
  EXPECT_TRUE(run.Has("BlitImage", "70 126 Images\\select.png 1"));
}

TEST(StageSelect, ADamagedNegativeProgressShowsOnlyStageOneOpen) {
  HeadlessSession session;
  session.WriteSave(SaveWith(-5, {{1, 8}}));
  const SessionRun run = session.Run({"100 press Space", "130 release Space", "900 close"});
  const std::vector<std::string> rows = FirstRows(run);
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[0].substr(0, 18), "75 130 255,255,255");
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_NE(rows[i].find("176,176,176"), std::string::npos) << rows[i];
  }
}

TEST(StageSelect, AnArrowPlaysTheCursorSoundAndHoldsTheKeysForThreePasses) {
  HeadlessSession session;
  // With every stage open no lock can stop the cursor, so the key cooldown alone sets its pace.
  session.WriteSave(SaveWith(20, {}));
  std::vector<std::string> script = Tap(100, "Space");
  script.push_back("700 press Down");
  script.push_back("1100 release Down");
  script.push_back("1400 close");
  const SessionRun run = session.Run(script);
  // Held for 400 ms, Down moves the cursor once every fourth pass: 1, 2, 3, ...
  const std::vector<TraceLine> sounds = run.Calls("PlaySoundOnce");
  ASSERT_GE(sounds.size(), 3u);
  // Index 0 is the title's confirm sound; the first cursor move comes after it.
  EXPECT_EQ(sounds[1].args, "sounds\\se_pc03.mp3");
  // 24 pixels a row from 126: stage 2 is at 150 and stage 3 at 174.
  EXPECT_TRUE(run.Has("BlitImage", "70 150 Images\\select.png 1"));
  EXPECT_TRUE(run.Has("BlitImage", "70 174 Images\\select.png 1"));
  // Counts the reads of the key between the first two cursor sounds. Passes that skip the keys
  // leave no read in the trace, so the only one left is the read that causes the second move.
  int readsBetweenMoves = 0;
  bool afterFirstMove = false;
  for (const TraceLine& line : run.trace) {
    if (line.op == "PlaySoundOnce" && line.args == sounds[1].args) {
      if (afterFirstMove) break;
      afterFirstMove = true;
    } else if (afterFirstMove && line.op == "IsKeyDown" && line.args.rfind("208", 0) == 0) {
      ++readsBetweenMoves;
    }
  }
  EXPECT_EQ(readsBetweenMoves, 1) << "the fourth pass after a move reads the keys again";
}

TEST(StageSelect, EscapeEndsTheProgramWithExitCodeZeroAndNoSound) {
  HeadlessSession session;
  std::vector<std::string> script = Tap(100, "Space");
  for (const std::string& line : Tap(800, "Escape")) script.push_back(line);
  const SessionRun run = session.Run(script);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.Calls("PlaySoundOnce").size(), 1u) << "only the title's confirm";
  // ShutdownPlatform is the last call but one; exactly one more line follows it in the trace.
  EXPECT_EQ(run.trace[run.trace.size() - 2].op, "ShutdownPlatform");
  // A second start of music would mean that a stage had begun, as in the test below.
  EXPECT_TRUE(run.Calls("StartMusicLoop").size() == 1u);
}

TEST(StageSelect, EnterWithAnArrowHeldIsIgnoredInThatPass) {
  HeadlessSession session;
  std::vector<std::string> script = Tap(100, "Space");
  // Both presses carry the same time so that one pass sees them together. Enter is never released,
  // so it is still down once Down is let go at 830.
  script.push_back("800 press Enter");
  script.push_back("800 press Down");
  script.push_back("830 release Down");
  script.push_back("1300 close");
  const SessionRun run = session.Run(script);
  // Down acts at ~816 ms; Enter, still held, starts the stage four passes later.
  const std::vector<TraceLine> music = run.Calls("StartMusicLoop");
  ASSERT_EQ(music.size(), 2u);
  // Had Enter counted in the pass it shared with Down, the stage's music would have started at
  // about 816 ms.
  EXPECT_GT(music[1].ms, 900);
}

}  // namespace
