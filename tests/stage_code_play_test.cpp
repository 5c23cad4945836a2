// A stage played from its share code with --stage: a code that cannot be read ends the program
// before any window with one line, and a stage that is read plays as a pack of its one stage
// whose record is kept under the code's checksum.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "board/share_code.h"
#include "board/stage_pack.h"
#include "support/headless_session.h"

namespace fs = std::filesystem;

namespace {

// The first lessons' first stage: the figure, two steps, and a pair of reds four moves apart.
std::string MeetCode() {
  const PackReading reading = ReadStagePack("title: T\nauthor: A\n\nname: Meet\n@.R..R.\n");
  return WriteShareCode(reading.pack.stages.at(0)).code;
}

TEST(StageCodePlay, ACodeThatCannotBeReadIsOneLineAndExitStatusOne) {
  const std::string good = MeetCode();
  std::string mistyped = good;
  mistyped[5] = mistyped[5] == 'A' ? 'B' : 'A';
  for (const std::string& code : {good.substr(0, 10), mistyped, std::string("not-a-code!")}) {
    HeadlessSession session;
    const SessionRun run = session.Run({}, "--stage '" + code + "'");
    EXPECT_EQ(run.exitStatus, 1) << code;
    EXPECT_TRUE(run.trace.empty()) << "no platform call at all for " << code;
    EXPECT_EQ(run.stderrText.rfind("tessarind: --stage: ", 0), 0u) << run.stderrText;
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << code;
    EXPECT_FALSE(fs::exists(session.Dir() / "packs")) << code;
  }
}

TEST(StageCodePlay, TheStagePlaysAndKeepsItsRecordUnderTheCodesChecksum) {
  const std::string code = MeetCode();
  HeadlessSession session;
  std::vector<std::string> script = Tap(100, "Space");
  for (const auto& events : {Tap(800, "Enter")})
    script.insert(script.end(), events.begin(), events.end());
  AppendMoves(script, 3000, "RRRR");
  const auto key = Tap(6000, "Space");
  script.insert(script.end(), key.begin(), key.end());
  script.push_back("7000 close");
  // Typed in lower case, the code is the same stage.
  std::string typed = code;
  std::transform(typed.begin(), typed.end(), typed.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  const SessionRun run = session.Run(script, "--stage " + typed);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_TRUE(run.Has("PrintText", "304 16 \"Meet\" 0,0,0")) << "the stage's name as the title";
  EXPECT_TRUE(
      fs::exists(session.Dir() / "packs" / ("stage-" + code.substr(code.size() - 7) + ".dat")));
  EXPECT_FALSE(fs::exists(session.SavePath())) << "the built-in record is left alone";
}

}  // namespace
