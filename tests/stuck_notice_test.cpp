// The stuck notice in play: shown with its marks once a move leaves the stage unclearable, gone
// again after the undo; never in the classic game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_session.h"

namespace {

// Stage 1: the yellow at (4, 3) pushed down to the bottom row, where it can never meet its
// partner on the top row.
constexpr const char* kStrandTheYellow = "DDRRRDDDDDDDDD";
const std::string kNotice = "308 5 \"行きづまり！ Z:もどす R:やり直し\" 255,255,0";
const std::vector<std::string> kMarks = {
    "137 425 \"×\" 0,0,0", "136 424 \"×\" 255,255,255",  // the yellow at (4, 13)
    "169 41 \"×\" 0,0,0", "168 40 \"×\" 255,255,255",    // its partner at (5, 1)
};

// The calls of the last drawn pass before ms.
std::vector<std::string> LastPassBefore(const SessionRun& run, double ms) {
  size_t start = 0;
  for (size_t i = 0; i < run.trace.size() && run.trace[i].ms < ms; ++i) {
    if (run.trace[i].op == "ClearFrame") start = i;
  }
  std::vector<std::string> pass;
  for (size_t i = start + 1; i < run.trace.size() && run.trace[i].op != "PresentFrame"; ++i) {
    pass.push_back(run.trace[i].op + " " + run.trace[i].args);
  }
  return pass;
}

bool Holds(const std::vector<std::string>& pass, const std::string& call) {
  for (const std::string& line : pass) {
    if (line == call) return true;
  }
  return false;
}

struct StrandedRun {
  SessionRun run;
  double stuckMs;
  double undoneMs;
};

StrandedRun StrandTheYellowThenUndo(const std::string& extraArgs) {
  HeadlessSession session;
  std::vector<std::string> script = TitleThenEnter();
  const int64_t stuck = AppendMoves(script, kFirstMoveMs, kStrandTheYellow);
  for (const std::string& line : Tap(stuck + 100, "Z", 40)) script.push_back(line);
  script.push_back(std::to_string(stuck + 600) + " close");
  return {session.Run(script, extraArgs), static_cast<double>(stuck + 100),
          static_cast<double>(stuck + 600)};
}

TEST(StuckNotice, ShowsWithItsMarksWhenStuckAndGoesAfterTheUndo) {
  const StrandedRun stuck = StrandTheYellowThenUndo("");
  ASSERT_EQ(stuck.run.exitStatus, 0) << stuck.run.stderrText;
  const std::vector<std::string> whileStuck = LastPassBefore(stuck.run, stuck.stuckMs);
  EXPECT_TRUE(Holds(whileStuck, "PrintText " + kNotice));
  for (const std::string& mark : kMarks) {
    EXPECT_TRUE(Holds(whileStuck, "PrintText " + mark)) << mark;
  }
  const std::vector<std::string> afterUndo = LastPassBefore(stuck.run, stuck.undoneMs);
  EXPECT_FALSE(Holds(afterUndo, "PrintText " + kNotice));
  EXPECT_FALSE(Holds(afterUndo, "PrintText " + kMarks[1]));
  EXPECT_EQ(HeaderSteps(stuck.run).back().second, 13);
}

TEST(StuckNotice, NeverShowsInTheClassicGame) {
  const StrandedRun classic = StrandTheYellowThenUndo("--classic");
  ASSERT_EQ(classic.run.exitStatus, 0) << classic.run.stderrText;
  EXPECT_FALSE(classic.run.Has("PrintText", kNotice));
  EXPECT_FALSE(classic.run.Has("PrintText", kMarks[1]));
  EXPECT_EQ(HeaderSteps(classic.run).back().second, 14) << "and Z undid nothing";
}

}  // namespace
