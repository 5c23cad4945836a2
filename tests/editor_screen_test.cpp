// The editor screen through the headless runner: E on the stage select opens the stage under the
// cursor, the keyboard alone sets cells and takes them back, Escape returns to the stage select,
// and the classic game never opens it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/share_code.h"
#include "board/stage_pack.h"
#include "support/headless_session.h"

namespace {

// The built-in stages take the verdict's searches seconds; the runner does them at once, inside
// the pass, so the tests that do not look at the verdict give it a small budget.
constexpr const char* kSmallVerdicts = "--verdict-nodes 100";

// The passes of the run drawn in [fromMs, toMs): whether the last of them blits image at (x, y).
bool LastPassBlits(const SessionRun& run, double fromMs, double toMs, const std::string& args) {
  double lastPass = -1;
  for (const TraceLine& line : run.trace) {
    if (line.op == "ClearFrame" && line.ms >= fromMs && line.ms < toMs) lastPass = line.ms;
  }
  bool found = false;
  bool inLast = false;
  for (const TraceLine& line : run.trace) {
    if (line.op == "ClearFrame") inLast = line.ms == lastPass;
    if (inLast && line.op == "BlitImage" && line.args == args) found = true;
  }
  return found;
}

std::vector<std::string> EditorScript() {
  std::vector<std::string> script;
  auto add = [&](const std::vector<std::string>& events) {
    script.insert(script.end(), events.begin(), events.end());
  };
  add(Tap(100, "Space"));
  add(Tap(800, "E"));
  // Stage 1 from the cursor's start on the figure's cell: two steps right, then a green block.
  add(Tap(1500, "Right"));
  add(Tap(1700, "Right"));
  script.push_back("1900 type g");  // typed, in either case
  // 2500: the block stands; Z takes it back, Shift+Z brings it again, Z takes it back once more.
  add(Tap(2600, "Z"));
  script.push_back("3000 press Shift");
  add(Tap(3050, "Z"));
  script.push_back("3200 release Shift");
  add(Tap(3600, "Z"));
  add(Tap(4200, "Escape"));
  add(Tap(5000, "Escape"));
  return script;
}

TEST(EditorScreen, TheKeyboardSetsACellAndUndoAndRedoTakeItBackAndAgain) {
  HeadlessSession session;
  const SessionRun run = session.Run(EditorScript(), kSmallVerdicts);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const std::string green = "96 32 Images\\green.png 1";
  const struct {
    double from, to;
    bool blockThere;
  } phases[] = {{1000, 1890, false},
                {1950, 2590, true},
                {2650, 2990, false},
                {3100, 3590, true},
                {3650, 4190, false}};
  for (const auto& phase : phases) {
    EXPECT_EQ(LastPassBlits(run, phase.from, phase.to, green), phase.blockThere)
        << "between " << phase.from << " and " << phase.to << " ms";
  }
  // Escape went back to the stage select, whose panel is drawn again, and its Escape quit.
  const size_t back =
      run.IndexOf("BlitImage", "60 40 Images\\stageselect.png 1",
                  run.IndexOf("IsKeyDown", "1 = 1", run.IndexOf("IsKeyDown", "18 = 1")));
  EXPECT_LT(back, run.trace.size());
}

TEST(EditorScreen, TheClassicGameNeverReadsTheEditorsKey) {
  HeadlessSession session;
  const SessionRun run = session.Run(EditorScript(), "--classic");
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_FALSE(run.Has("IsKeyDown", "18 = 1"));
  EXPECT_FALSE(run.Has("IsKeyDown", "18 = 0"));
  EXPECT_FALSE(run.Has("BlitImage", "96 32 Images\\green.png 1"));
}

// The pointer: a click on the palette picks the brush, a left drag paints it on every cell of its
// way as one edit, a right drag lays floor, and Z takes a whole drag back.
TEST(EditorScreen, ThePointerPicksABrushAndPaintsAlongADrag) {
  HeadlessSession session;
  std::vector<std::string> script;
  for (const auto& events : {Tap(100, "Space"), Tap(800, "E")}) {
    script.insert(script.end(), events.begin(), events.end());
  }
  // Blue is the palette's fourth slot; then a drag from cell (5, 7) to (9, 9).
  for (const char* event :
       {"1500 pointer 140 12", "1500 press MouseLeft", "1550 release MouseLeft",
        "1700 pointer 170 234", "1700 press MouseLeft", "1750 pointer 240 270",
        "1800 pointer 300 300", "1850 release MouseLeft", "2500 pointer 240 270",
        "2500 press MouseRight", "2550 release MouseRight"}) {
    script.push_back(event);
  }
  const auto undo = Tap(3000, "Z");
  script.insert(script.end(), undo.begin(), undo.end());
  const auto leave = Tap(3500, "Escape");
  script.insert(script.end(), leave.begin(), leave.end());
  script.push_back("4200 press Escape");
  const SessionRun run = session.Run(script, kSmallVerdicts);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;

  // The line from (5, 7) through (7, 8) to (9, 9), then (7, 8) floored by the right button.
  const std::vector<std::pair<int, int>> line = {{5, 7}, {6, 8}, {7, 8}, {8, 9}, {9, 9}};
  auto blue = [](int col, int row) {
    return std::to_string(col * 32) + " " + std::to_string(row * 32) + " Images\\blue.png 1";
  };
  for (const auto& [col, row] : line) {
    EXPECT_TRUE(LastPassBlits(run, 1900, 2490, blue(col, row))) << col << "," << row;
    EXPECT_EQ(LastPassBlits(run, 2600, 2990, blue(col, row)), !(col == 7 && row == 8))
        << col << "," << row;
    // Z took the right button's stroke back: the drag's cells are all blue again.
    EXPECT_TRUE(LastPassBlits(run, 3100, 3490, blue(col, row))) << col << "," << row;
  }
  EXPECT_FALSE(LastPassBlits(run, 1900, 2490, blue(6, 7)));
}

// Enter plays the stage being made; its clear comes back to the editor with its moves told and
// its history as it was, and nothing of the trial is written.
TEST(EditorScreen, TryingTheStageComesBackWithItsClearAndHistoryAndWritesNothing) {
  HeadlessSession session;
  std::ofstream(session.Dir() / "meet.txt") << "title: T\nauthor: A\n\nname: Meet\n@.R..R.\n";
  std::vector<std::string> script;
  for (const auto& events : {Tap(100, "Space"),
                             Tap(800, "E"),
                             Tap(1200, "Down"),
                             {"1300 type ."},
                             Tap(1500, "Enter"),
                             Tap(3600, "Right"),
                             Tap(3900, "Right"),
                             Tap(4200, "Right"),
                             Tap(4500, "Right"),
                             Tap(6000, "Space"),
                             Tap(6800, "Z"),
                             Tap(7400, "Escape"),
                             Tap(8200, "Escape")}) {
    script.insert(script.end(), events.begin(), events.end());
  }
  const SessionRun run = session.Run(script, "--pack meet.txt --lang en");
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_TRUE(run.Has("PrintFormatted",
                      R"(32 456 255,255,0 "Cleared in %d moves\n" 4 "Cleared in 4 moves\n")"))
      << "no note of the clear";
  // The floor laid under the start before the trial is still the editor's last edit after it.
  const std::string wall = "32 64 Images\\wood1.png 1";
  EXPECT_TRUE(LastPassBlits(run, 900, 1190, wall));
  EXPECT_FALSE(LastPassBlits(run, 1350, 1490, wall));
  EXPECT_FALSE(LastPassBlits(run, 6300, 6790, wall));
  EXPECT_TRUE(LastPassBlits(run, 6900, 7390, wall)) << "Z after the trial took the floor back";
  // Neither the built-in record nor the pack's progress (kept under packs/) was written.
  EXPECT_FALSE(std::filesystem::exists(session.SavePath()));
  EXPECT_FALSE(std::filesystem::exists(session.Dir() / "Bestmoves.txt"));
  if (std::filesystem::exists(session.Dir() / "packs")) {
    EXPECT_TRUE(std::filesystem::is_empty(session.Dir() / "packs"));
  }
}

// S saves the stage into the player's own pack, and again over the same stage there; the stage
// select offers that pack at once.
TEST(EditorScreen, SaveWritesTheStageIntoThePlayersOwnPack) {
  HeadlessSession session;
  std::vector<std::string> script;
  for (const auto& events : {Tap(100, "Space"),
                             Tap(800, "E"),
                             Tap(1500, "S"),
                             Tap(1700, "Right"),
                             {"1800 type G"},
                             Tap(1900, "Right"),
                             {"2000 type G"},
                             Tap(2300, "S"),
                             Tap(2800, "Escape"),
                             Tap(3500, "Tab"),
                             Tap(4500, "Escape")}) {
    script.insert(script.end(), events.begin(), events.end());
  }
  const SessionRun run = session.Run(script, std::string("--lang en ") + kSmallVerdicts);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  std::ifstream file(session.Dir() / "packs" / "my-stages.txt");
  std::stringstream text;
  text << file.rdbuf();
  const PackReading reading = ReadStagePack(text.str());
  ASSERT_TRUE(reading.Accepted()) << text.str();
  ASSERT_EQ(reading.pack.stages.size(), 1u) << "the second save replaced the first";
  PackStage expected = BuiltInStage(1);
  expected.board.cell[2][1] = Green;  // right of the figure's cell, where the cursor starts
  expected.board.cell[3][1] = Green;
  for (int col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
    for (int row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
      EXPECT_EQ(reading.pack.stages[0].board.cell[col][row], expected.board.cell[col][row])
          << col << "," << row;
    }
  }
  EXPECT_TRUE(run.Has("PrintText", "284 16 \"My stages\" 0,0,0")) << "Tab shows the pack";
}

// N names the stage as typed, C copies its share code, and V opens the stage of the code on the
// clipboard, or says why it cannot.
TEST(EditorScreen, NamesCopiesAndPastesShareCodes) {
  HeadlessSession session;
  std::vector<std::string> script;
  for (const auto& events : std::vector<std::vector<std::string>>{Tap(100, "Space"),
                                                                  Tap(800, "E"),
                                                                  Tap(1500, "N"),
                                                                  {"1700 type First stepz"},
                                                                  Tap(1800, "Backspace"),
                                                                  {"1900 type s"},
                                                                  Tap(2000, "Enter"),
                                                                  Tap(2300, "C"),
                                                                  {"2600 clipboard hello, world"},
                                                                  Tap(2700, "V"),
                                                                  {"3000 clipboard 11E0"},
                                                                  Tap(3100, "V"),
                                                                  Tap(3500, "Escape"),
                                                                  Tap(4200, "Escape")}) {
    script.insert(script.end(), events.begin(), events.end());
  }
  const SessionRun run = session.Run(script, std::string("--lang en ") + kSmallVerdicts);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  const std::vector<TraceLine> copies = run.Calls("CopyToClipboard");
  ASSERT_EQ(copies.size(), 1u);
  const std::string quoted = copies[0].args;
  ASSERT_GE(quoted.size(), 2u);
  const ShareCodeReading reading = ReadShareCode(quoted.substr(1, quoted.size() - 2));
  ASSERT_TRUE(reading.Read()) << quoted << ": " << reading.what;
  EXPECT_EQ(reading.stage.name, "First steps");
  EXPECT_EQ(reading.stage.board.cell[2][1], BuiltInStage(1).board.cell[2][1]);
  for (const char* note : {"That is no stage's code", "The code is cut short"}) {
    bool shown = false;
    for (const TraceLine& line : run.Calls("PrintFormatted")) {
      shown = shown || line.args.find(note) != std::string::npos;
    }
    EXPECT_TRUE(shown) << note;
  }
}

// The verdict line follows the stage as it is made: the fewest moves proven for a small stage, the
// loader's words for a colour left without a pair, and for a stage that can never be cleared, the
// solver's reason with its blocks marked.
TEST(EditorScreen, TheVerdictFollowsEachEdit) {
  HeadlessSession session;
  std::ofstream(session.Dir() / "two.txt")
      << "title: T\nauthor: A\n\nname: Meet\n@.R..R.\n\nname: Stuck\n@..\n.R#\n.#R\n";
  std::vector<std::string> script;
  // Stage 1, then a third red (an odd colour), then Z: stage 1 as it was.
  for (const auto& events : std::vector<std::vector<std::string>>{Tap(1000, "Down"),
                                                                  {"1200 type r"},
                                                                  Tap(2000, "Z"),
                                                                  Tap(3000, "Escape"),
                                                                  Tap(3600, "Escape")}) {
    script.insert(script.end(), events.begin(), events.end());
  }
  const SessionRun made = session.Run(script, "--lang en --edit two.txt 1");
  ASSERT_EQ(made.exitStatus, 0) << made.stderrText;
  // The line drawn in the last pass before each time, in the verdict's place.
  auto lineAt = [](const SessionRun& run, double ms) {
    std::string line;
    for (const TraceLine& call : run.trace) {
      if (call.ms >= ms) break;
      if ((call.op == "PrintText" || call.op == "PrintFormatted") &&
          call.args.rfind("32 449 ", 0) == 0) {
        line = call.args;
      }
    }
    return line;
  };
  EXPECT_NE(lineAt(made, 900).find("Clearable: fewest 4 moves"), std::string::npos)
      << lineAt(made, 900);
  EXPECT_NE(lineAt(made, 1900).find("an odd number of \"R\" blocks"), std::string::npos)
      << lineAt(made, 1900);
  EXPECT_NE(lineAt(made, 2900).find("Clearable: fewest 4 moves"), std::string::npos)
      << lineAt(made, 2900);

  const SessionRun stuck =
      session.Run({"1000 press Escape", "1600 press Escape"}, "--lang en --edit two.txt 2");
  ASSERT_EQ(stuck.exitStatus, 0) << stuck.stderrText;
  EXPECT_NE(lineAt(stuck, 900).find("Can never be cleared"), std::string::npos)
      << lineAt(stuck, 900);
  // Both reds marked: (2, 2) and (3, 3).
  EXPECT_TRUE(stuck.Has("PrintText", "72 72 \"×\" 255,255,255"));
  EXPECT_TRUE(stuck.Has("PrintText", "104 104 \"×\" 255,255,255"));
}

// --edit opens the editor at once, on a new pack's blank stage; S makes the pack, and --edit with
// it and a stage number opens that stage again.
TEST(EditorScreen, EditOptionOpensTheEditorOnAPackStraightAway) {
  HeadlessSession session;
  std::vector<std::string> script;
  for (const auto& events : {Tap(300, "Right"),
                             {"400 type R"},
                             Tap(500, "Right"),
                             Tap(600, "Right"),
                             {"700 type R"},
                             Tap(1000, "S"),
                             Tap(1500, "Escape"),
                             Tap(2200, "Escape")}) {
    script.insert(script.end(), events.begin(), events.end());
  }
  const SessionRun made = session.Run(script, "--edit made.txt");
  ASSERT_EQ(made.exitStatus, 0) << made.stderrText;
  EXPECT_FALSE(made.Has("BlitImage", "100 20 Images\\title.png 1")) << "no title first";
  std::ifstream file(session.Dir() / "made.txt");
  std::stringstream text;
  text << file.rdbuf();
  const PackReading reading = ReadStagePack(text.str());
  ASSERT_TRUE(reading.Accepted()) << text.str();
  ASSERT_EQ(reading.pack.stages.size(), 1u);
  EXPECT_EQ(reading.pack.stages[0].board.cell[2][1], Red);
  EXPECT_EQ(reading.pack.stages[0].board.cell[4][1], Red);

  const SessionRun again =
      session.Run({"500 press Escape", "1200 press Escape"}, "--edit made.txt 1");
  ASSERT_EQ(again.exitStatus, 0) << again.stderrText;
  EXPECT_TRUE(again.Has("BlitImage", "64 32 Images\\red.png 1"));

  const struct {
    const char* options;
    int status;
  } refused[] = {{"--edit made.txt 3", 1}, {"--edit made.txt 0", 2}, {"--classic --edit", 1}};
  for (const auto& bad : refused) {
    const SessionRun run = session.Run({}, bad.options);
    EXPECT_EQ(run.exitStatus, bad.status) << bad.options << ": " << run.stderrText;
    EXPECT_TRUE(run.trace.empty()) << bad.options;
  }
}

}  // namespace
