// The editor keeps the stage's known solution with the pack: a trial cleared in fewer moves than
// the solutions file beside the pack knows takes the stage's line there when S saves it, and a
// longer clear, or none, leaves the known moves as they were. The editor opened by --edit and the
// one opened from the stage select on the player's own pack both start from that file's moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/best_known.h"
#include "game/save_data.h"
#include "support/headless_session.h"

namespace {

// One row: a red pair with a cell between the figure and the first red. "RRRR" clears it;
// "RLRRRR" is the same clear with a step back and forth first.
constexpr const char* kMeetPack = "title: T\nauthor: A\n\nname: Meet\n@.R..R.\n";

// The stage's line of a solutions file as the editor writes it ("" for no line).
std::string LineOf(const std::string& moves) {
  return moves.empty() ? "" : "1 " + std::to_string(moves.size()) + " known " + moves + "\n";
}

// Enter at startMs tries the stage, the moves clear it (none: no trial), a key leaves the
// results, then S saves and two Escapes leave the editor and the game.
std::vector<std::string> TrialThenSave(int64_t startMs, const std::string& moves) {
  std::vector<std::string> script;
  auto add = [&](const std::vector<std::string>& events) {
    script.insert(script.end(), events.begin(), events.end());
  };
  int64_t ms = startMs;
  if (!moves.empty()) {
    add(Tap(ms, "Enter"));
    // The trial's banner is over after two seconds; its results take a key after the clear.
    const int64_t cleared = AppendMoves(script, ms + 2100, moves);
    add(Tap(cleared + 1500, "Space"));
    ms = cleared + 2300;
  }
  add(Tap(ms, "S"));
  add(Tap(ms + 600, "Escape"));
  add(Tap(ms + 1400, "Escape"));
  return script;
}

TEST(EditorKnownSolution, SavingKeepsTheShortestClearKnownBesideThePack) {
  const struct {
    const char* what;
    bool ownPack;  // opened from the stage select on packs/my-stages.txt, else by --edit
    const char* known;
    const char* trial;
    const char* kept;
  } cases[] = {
      {"a shorter clear", false, "RLRRRR", "RRRR", "RRRR"},
      {"a longer clear", false, "RRRR", "RLRRRR", "RRRR"},
      {"the first clear", false, "", "RLRRRR", "RLRRRR"},
      {"no clear", false, "RRRR", "", "RRRR"},
      {"a longer clear in the own pack", true, "RRRR", "RLRRRR", "RRRR"},
  };
  for (const auto& c : cases) {
    HeadlessSession session;
    const std::filesystem::path folder = c.ownPack ? session.Dir() / "packs" : session.Dir();
    std::filesystem::create_directories(folder);
    const std::string name = c.ownPack ? "my-stages" : "meet";
    std::ofstream(folder / (name + ".txt")) << kMeetPack;
    const std::filesystem::path solutions = folder / (name + ".solutions.txt");
    if (*c.known != '\0') std::ofstream(solutions) << LineOf(c.known);

    std::vector<std::string> script;
    if (c.ownPack) {
      // The title, Tab to the player's own pack, E on its first stage.
      for (const auto& events : {Tap(100, "Space"), Tap(800, "Tab"), Tap(1500, "E")}) {
        script.insert(script.end(), events.begin(), events.end());
      }
    }
    for (const std::string& line : TrialThenSave(c.ownPack ? 2200 : 500, c.trial)) {
      script.push_back(line);
    }
    const SessionRun run =
        session.Run(script, c.ownPack ? "--lang en --verdict-nodes 100"
                                      : "--lang en --verdict-nodes 100 --edit meet.txt 1");
    ASSERT_EQ(run.exitStatus, 0) << c.what << ": " << run.stderrText;
    // The notes of the editor's bottom line: the trial's clear, then the save over stage 1.
    if (*c.trial != '\0') {
      const std::string trial = std::to_string(std::string(c.trial).size());
      EXPECT_TRUE(run.Has("PrintFormatted", "32 456 255,255,0 \"Cleared in %d moves\\n\" " + trial +
                                                " \"Cleared in " + trial + " moves\\n\""))
          << c.what << ": no note of the clear";
    }
    ASSERT_TRUE(run.Has("PrintFormatted", R"(32 456 255,255,0 "Saved as stage %d of the pack\n" 1 )"
                                          R"("Saved as stage 1 of the pack\n")"))
        << c.what << ": not saved";
    std::string moves[kBestStepSlots];
    ReadKnownMoves(moves, solutions.string());
    EXPECT_EQ(moves[1], c.kept) << c.what;
  }
}

}  // namespace
