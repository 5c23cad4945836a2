// A stage pack played with --pack: refused before any window opens when it is bad; played through
// from its first stage to its last with the music of each stage's theme, its progress in a record
// of its own, and the stage select screen back after its last stage.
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

const std::string kPacks = std::string(TESSARIND_SOURCE_DIR) + "/packs/";
const std::string kTestPacks = std::string(TESSARIND_SOURCE_DIR) + "/tests/packs/";

std::vector<std::string> ShippedSolutions() {
  std::vector<std::string> moves;
  for (const SolutionLine& line : ReadSolutionLines(kPacks + "first-lessons.solutions.txt")) {
    if (line.stage > 0) moves.push_back(line.moves);
  }
  return moves;
}

TEST(PackPlay, ARefusedPackEndsTheProgramBeforeAnyWindowWithItsMessages) {
  HeadlessSession session;
  const SessionRun run = session.Run({}, "--pack " + kTestPacks + "broken.txt");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_TRUE(run.trace.empty()) << "no platform call at all";
  EXPECT_NE(run.stderrText.find("broken.txt:4:3: error: unknown symbol \"X\""), std::string::npos)
      << run.stderrText;
  EXPECT_NE(run.stderrText.find("broken.txt:4:2: error: an odd number of \"R\" blocks"),
            std::string::npos)
      << run.stderrText;
  EXPECT_FALSE(fs::exists(session.Dir() / "packs"));
}

// Bytes that are no pack, and a device that never ends: a few lines and exit status 1 at once.
TEST(PackPlay, AFileThatIsNoPackIsRefusedInAFewLines) {
  HeadlessSession session;
  std::string junk;
  for (int i = 0; i < 5000; ++i) junk += "\x01\xfe junk\n";
  std::ofstream(session.Dir() / "junk.txt", std::ios::binary) << junk;
  const SessionRun run = session.RunWrapped({}, "timeout 60", "--pack junk.txt");
  EXPECT_EQ(run.exitStatus, 1);
  // 5000 lines, and a pack without a title, an author or a stage: 5003 problems.
  EXPECT_NE(run.stderrText.find("junk.txt: 4983 more problems not shown\n"), std::string::npos)
      << run.stderrText.substr(0, 2000);
  EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 21);

  const SessionRun endless = session.RunWrapped({}, "timeout 60", "--pack /dev/zero");
  EXPECT_EQ(endless.exitStatus, 1);
  EXPECT_EQ(endless.stderrText, "/dev/zero: cannot be read (File too large)\n");
}

TEST(PackPlay, ThePackIsPlayedThroughWithItsThemesAndItsOwnRecord) {
  const std::vector<std::string> solutions = ShippedSolutions();
  ASSERT_EQ(solutions.size(), 6u);
  HeadlessSession session(Assets::Real);
  session.WriteSave(SaveWith(20, {{1, 81}}));
  const std::vector<unsigned char> builtInBefore = session.ReadSaveBytes();

  std::vector<std::string> script = TitleThenEnter();
  int64_t ms = kFirstMoveMs;
  for (const std::string& moves : solutions) {
    ms = AppendMoves(script, ms, moves);
    for (const std::string& line : Tap(ms + 1500, "Space")) script.push_back(line);
    ms += 3500;  // the results' wait, then the next stage's banner
  }
  script.push_back(std::to_string(ms + 500) + " close");
  const SessionRun run = session.Run(script, "--pack " + kPacks + "first-lessons.txt");
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;

  // Each stage's banner names it; the stage select lists the pack's six and no more.
  EXPECT_TRUE(run.Has("PrintText", "268 232 \"STAGE 1  Meet\" 255,255,255"));
  EXPECT_TRUE(run.Has("PrintText", "232 232 \"STAGE 6  Three colours\" 255,255,255"));
  bool seventhRow = false;
  for (const TraceLine& line : run.Calls("PrintFormatted")) {
    seventhRow = seventhRow || line.args.find("STAGE7 ") != std::string::npos;
  }
  EXPECT_FALSE(seventhRow);
  EXPECT_TRUE(run.Has("PrintText", "268 16 \"First Lessons\" 0,0,0"));

  // Themes 1 1 2 2 3 4: the music changes where the theme does, and the title's comes back at
  // the end.
  std::vector<std::string> music;
  for (const TraceLine& line : run.Calls("StartMusicLoop")) music.push_back(line.args);
  ASSERT_GE(music.size(), 6u);
  music.resize(6);  // the close on the stage select screen comes after
  EXPECT_EQ(music,
            (std::vector<std::string>{"\"Sounds\\5_village01.mp3\"", "\"Sounds\\5_village10.mp3\"",
                                      "\"Sounds\\5_village08.mp3\"", "\"Sounds\\6_dangeon22.mp3\"",
                                      "\"Sounds\\4_field08.mp3\"", "\"Sounds\\5_village01.mp3\""}));

  // The pack's record, and the built-in one as it was.
  std::ifstream record(session.Dir() / "packs" / "first-lessons.txt.dat", std::ios::binary);
  ASSERT_TRUE(record.good());
  SaveData data{};
  record.read(reinterpret_cast<char*>(&data), sizeof data);
  EXPECT_EQ(record.gcount(), static_cast<std::streamsize>(kSaveFileBytes));
  EXPECT_EQ(data.clearedStage, 6);
  for (size_t stage = 1; stage <= solutions.size(); ++stage) {
    EXPECT_EQ(data.bestSteps[stage], static_cast<int32_t>(solutions[stage - 1].size())) << stage;
  }
  EXPECT_EQ(session.ReadSaveBytes(), builtInBefore);
  EXPECT_FALSE(fs::exists(session.Dir() / "Bestmoves.txt"));
}

// Tab on the stage select screen goes from the built-in stages through each pack found in the
// player's packs/ folder, the daily stage and the endless set, and back, each with its own records.
TEST(PackPlay, TabGoesThroughThePacksFoundAndBack) {
  HeadlessSession session(Assets::Real);
  fs::create_directories(session.Dir() / "packs");
  fs::copy_file(kPacks + "first-lessons.txt", session.Dir() / "packs" / "a-lessons.txt");
  fs::copy_file(kTestPacks + "walled-in.txt", session.Dir() / "packs" / "b-walled.txt");
  fs::copy_file(kTestPacks + "broken.txt", session.Dir() / "packs" / "c-broken.txt");
  session.WriteSave(SaveWith(3, {{1, 81}, {2, 300}, {3, 250}}));

  std::vector<std::string> script = Tap(100, "Space");
  // The two packs, the daily stage, the endless set, and the built-in stages again.
  for (const int64_t ms : {800, 1400, 2000, 2600, 3200}) {
    for (const std::string& line : Tap(ms, "Tab")) script.push_back(line);
  }
  script.push_back("3800 close");
  const SessionRun run = session.Run(script, "--date 2026-12-16");
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_NE(run.stderrText.find("c-broken.txt:4:3: error"), std::string::npos)
      << "a refused pack is left out, and said why";

  // The title drawn in each pass, in order: none, the first pack's, the second's, the generated
  // sets', none again.
  std::vector<std::string> shown;
  for (const TraceLine& line : run.trace) {
    // The keys at the two ends of the line (Tab on the right, the editor's on the left) are no
    // title.
    if (line.op != "PrintText" || line.args.find(" 16 ") == std::string::npos ||
        line.args.find("Tab") != std::string::npos || line.args.rfind("8 16 ", 0) == 0) {
      continue;
    }
    if (shown.empty() || shown.back() != line.args) shown.push_back(line.args);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"268 16 \"First Lessons\" 0,0,0",
                                             "284 16 \"Walled in\" 0,0,0",
                                             "220 16 \"今日のステージ 2026-12-16\" 0,0,0",
                                             "280 16 \"エンドレス\" 0,0,0"}));
  // The built-in rows show the built-in records before and after.
  const std::string builtInRow =
      "75 154 255,255,255 \"STAGE2  ハイスコア: %d 歩\\n\" 300 \"STAGE2  ハイスコア: 300 歩\\n\"";
  const size_t first = run.IndexOf("PrintFormatted", builtInRow);
  ASSERT_LT(first, run.trace.size());
  EXPECT_LT(run.trace[first].ms, 800);
  size_t last = first;
  for (size_t at = first; at < run.trace.size();
       at = run.IndexOf("PrintFormatted", builtInRow, at + 1)) {
    last = at;
  }
  EXPECT_GT(run.trace[last].ms, 3200) << "the built-in records are back after the last set";
  EXPECT_EQ(session.ReadSave().bestSteps[2], 300);
}

// The stuck test knows a pack's walls: stage 2 of a pack is not stage 2 of the built-in stages,
// even straight after it. The pack's stage 2 can never be cleared from its start.
TEST(PackPlay, TheStuckNoticeReadsThePacksOwnWalls) {
  HeadlessSession session(Assets::Real);
  fs::create_directories(session.Dir() / "packs");
  fs::copy_file(kTestPacks + "walled-in.txt", session.Dir() / "packs" / "walled-in.txt");
  session.WriteSave(SaveWith(1, {{1, 90}}));
  {
    SaveData packRecord{};
    packRecord.clearedStage = 1;
    std::ofstream(session.Dir() / "packs" / "walled-in.txt.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(&packRecord), sizeof packRecord);
  }
  std::vector<std::string> script = Tap(100, "Space");
  // Built-in stage 2, and back; then the pack's stage 2.
  for (const auto& [ms, key] : std::vector<std::pair<int64_t, std::string>>{{800, "Down"},
                                                                            {1100, "Enter"},
                                                                            {2600, "Escape"},
                                                                            {3300, "Tab"},
                                                                            {3800, "Down"},
                                                                            {4100, "Enter"}}) {
    for (const std::string& line : Tap(ms, key)) script.push_back(line);
  }
  script.push_back("6000 close");
  const SessionRun run = session.Run(script);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const size_t notice =
      run.IndexOf("PrintText", "308 5 \"行きづまり！ Z:もどす R:やり直し\" 255,255,0");
  ASSERT_LT(notice, run.trace.size());
  EXPECT_GT(run.trace[notice].ms, 4100) << "in the pack's stage, not the built-in one";
}

// The cursor moves over a pack's stages only: from the last it wraps to the first, and there is
// no right column to go to.
TEST(PackPlay, TheCursorStaysOnThePacksStages) {
  HeadlessSession session(Assets::Real);
  SaveData cleared{};
  cleared.clearedStage = 2;
  fs::create_directories(session.Dir() / "packs");
  std::ofstream(session.Dir() / "packs" / "walled-in.txt.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(&cleared), sizeof cleared);
  std::vector<std::string> script = Tap(100, "Space");
  for (const auto& [ms, key] : std::vector<std::pair<int64_t, std::string>>{
           {800, "Down"}, {1100, "Down"}, {1400, "Down"}, {1700, "Right"}, {2000, "Left"}}) {
    for (const std::string& line : Tap(ms, key)) script.push_back(line);
  }
  script.push_back("2500 close");
  const SessionRun run = session.Run(script, "--pack " + kTestPacks + "walled-in.txt");
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  std::vector<std::string> cursor;
  for (const TraceLine& line : run.Calls("BlitImage")) {
    if (line.args.find("\\select.png") == std::string::npos) continue;
    if (cursor.empty() || cursor.back() != line.args) cursor.push_back(line.args);
  }
  EXPECT_EQ(cursor, (std::vector<std::string>{
                        "70 126 Images\\select.png 1", "70 150 Images\\select.png 1",
                        "70 126 Images\\select.png 1", "70 150 Images\\select.png 1"}));
}

}  // namespace
