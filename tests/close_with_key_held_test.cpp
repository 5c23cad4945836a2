// A window closed while the player still holds a key: on every screen, with every kind of key the
// game reads or waits on, the run ends with exit code 0 soon after the close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_session.h"

namespace {

// Where the close happens: the script up to that moment (the key is pressed at pressMs and never
// released), and the close's time.
struct Moment {
  const char* name;
  std::vector<std::string> (*before)();
  int64_t pressMs;
  int64_t closeMs;
};

void PrintTo(const Moment& moment, std::ostream* os) { *os << moment.name; }

std::vector<std::string> Nothing() { return {}; }

std::vector<std::string> DismissTitle() { return Tap(100, "Space"); }

// A walk of stage 1 starts at 2000 ms and slides until 2160 ms.
std::vector<std::string> EnterStage1ThenWalk() {
  std::vector<std::string> script = TitleThenEnter();
  script.push_back("2000 press Down");
  return script;
}

int64_t Stage1ClearedMs() {
  std::vector<std::string> ignored;
  return AppendMoves(ignored, kFirstMoveMs, kStage1Moves);
}

std::vector<std::string> ClearStage1Only() {
  std::vector<std::string> script = TitleThenEnter();
  AppendMoves(script, kFirstMoveMs, kStage1Moves);
  return script;
}

const Moment kMoments[] = {
    {"title_wait", Nothing, 0, 300},
    {"stage_select", DismissTitle, 700, 750},
    // The stage banner's second runs from about 800 to 1800 ms.
    {"banner", TitleThenEnter, 1200, 1300},
    {"slide", EnterStage1ThenWalk, 2020, 2060},
    // The key goes down in the second after the clear, so the results' wait finds it held.
    {"results", ClearStage1Only, Stage1ClearedMs() + 200, Stage1ClearedMs() + 1600},
};

// Every key the game reads (R, Escape, an arrow, Enter) and a controller button.
const char* const kKeys[] = {"R", "Escape", "Right", "Enter", "Pad"};

// After the close at most a pause of the stage banner or the clear is left to run out, and a
// few passes to reach a frame cycle.
constexpr double kMostMsAfterClose = 1100.0;
constexpr size_t kMostCallsAfterClose = 200;

class CloseWithAKeyHeld : public testing::TestWithParam<std::tuple<Moment, const char*>> {};

TEST_P(CloseWithAKeyHeld, EndsTheRunWithExitCodeZero) {
  const auto& [moment, key] = GetParam();
  std::vector<std::string> script = moment.before();
  script.push_back(std::to_string(moment.pressMs) + " press " + key);
  script.push_back(std::to_string(moment.closeMs) + " close");

  HeadlessSession session;
  // A run that never ends is cut off here rather than holding up the suite.
  const SessionRun run = session.RunWrapped(script, "timeout 60");
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(run.trace.back().op, "exit");
  EXPECT_EQ(run.trace.back().args, "0");
  EXPECT_EQ(run.Calls("ShutdownPlatform").size(), 1U);
  EXPECT_LE(run.trace.back().ms, static_cast<double>(moment.closeMs) + kMostMsAfterClose);
  size_t callsAfterClose = 0;
  for (const TraceLine& line : run.trace) {
    if (line.ms >= static_cast<double>(moment.closeMs)) ++callsAfterClose;
  }
  EXPECT_LE(callsAfterClose, kMostCallsAfterClose);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, CloseWithAKeyHeld,
                         testing::Combine(testing::ValuesIn(kMoments), testing::ValuesIn(kKeys)),
                         [](const testing::TestParamInfo<std::tuple<Moment, const char*>>& p) {
                           return std::string(std::get<0>(p.param).name) + "_" +
                                  std::get<1>(p.param);
                         });

}  // namespace
