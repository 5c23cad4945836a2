// The hint in play, in the headless runner: its answer comes at the pass after H, the mark goes
// once its push is made, H again marks the plan's next push without a new search, a move cancels
// a search in progress, on the stage's known solution (built in or a pack's) the mark comes with
// no search at all, and the classic game never reads H. The searches run without the game's data
// (Assets::Stub): no solution is known there, so H has to search.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "board/move_string.h"
#include "board/push_rule.h"
#include "game/hint_search.h"
#include "solver/board_text.h"
#include "support/headless_session.h"
#include "support/known_stages.h"

namespace {

const std::string kThinking = "308 5 \"ヒントを考え中\" 255,255,0";

// The arrow the play screen draws in yellow for a push: on the cell behind the block.
std::string ArrowOf(const HintPush& push) {
  const CellStep step = StepFor(push.facing);
  const char* const arrows[] = {"", "↓", "←", "→", "↑"};
  return std::to_string((push.col - step.dx) * 32 + 8) + " " +
         std::to_string((push.row - step.dy) * 32 + 8) + " \"" + arrows[push.facing] +
         "\" 255,255,0";
}

// The shortest walk over empty cells, as U D L R.
std::string WalkTo(const Board& board, int32_t col, int32_t row, int32_t toCol, int32_t toRow) {
  std::array<std::array<char, kBoardRows>, kBoardColumns> came{};
  std::vector<std::pair<int32_t, int32_t>> open{{col, row}};
  came[col][row] = '@';
  for (size_t i = 0; i < open.size(); ++i) {
    const auto [c, r] = open[i];
    for (const auto& [facing, letter] :
         {std::pair{Down, 'D'}, std::pair{Left, 'L'}, std::pair{Right, 'R'}, std::pair{Up, 'U'}}) {
      const CellStep step = StepFor(facing);
      if (board.cell[c + step.dx][r + step.dy] == Empty && came[c + step.dx][r + step.dy] == 0) {
        came[c + step.dx][r + step.dy] = letter;
        open.emplace_back(c + step.dx, r + step.dy);
      }
    }
  }
  std::string walk;
  for (int32_t c = toCol, r = toRow; came[c][r] != '@';) {
    const char letter = came[c][r];
    walk.insert(walk.begin(), letter);
    const CellStep step = StepFor(letter == 'D'   ? Down
                                  : letter == 'L' ? Left
                                  : letter == 'R' ? Right
                                                  : Up);
    c -= step.dx;
    r -= step.dy;
  }
  return walk;
}

// The passes in which a call was drawn, by the times of its lines.
std::vector<double> TimesOf(const SessionRun& run, const std::string& args) {
  std::vector<double> times;
  for (const TraceLine& line : run.Calls("PrintText")) {
    if (line.args == args) times.push_back(line.ms);
  }
  return times;
}

TEST(HintInPlay, MarksThePushAtTheNextPassAndTheFollowingPushWithoutANewSearch) {
  const Board start = solver::StageBoard(1);
  const HintAnswer answer =
      FindHint({start, solver::kStartCol, solver::kStartRow}, kHintBudgetNodes);
  ASSERT_EQ(answer.verdict, HintVerdict::Found);
  ASSERT_GE(answer.pushes.size(), 2u);
  const HintPush& first = answer.pushes[0];
  const CellStep step = StepFor(first.facing);
  const std::string walk =
      WalkTo(start, solver::kStartCol, solver::kStartRow, first.col - step.dx, first.row - step.dy);
  const char push = "?DLRU"[first.facing];

  std::vector<std::string> script = TitleThenEnter();
  for (const std::string& line : Tap(kFirstMoveMs, "H")) script.push_back(line);
  const int64_t pushed = AppendMoves(script, kFirstMoveMs + 300, walk + push);
  for (const std::string& line : Tap(pushed + 100, "H")) script.push_back(line);
  script.push_back(std::to_string(pushed + 500) + " close");
  const SessionRun run = HeadlessSession(Assets::Stub).Run(script);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;

  const std::vector<double> thinking = TimesOf(run, kThinking);
  ASSERT_EQ(thinking.size(), 1u) << "one pass: the answer comes at the next";
  EXPECT_LT(thinking[0], kFirstMoveMs + 20) << "drawn by the pass that read H";
  const std::vector<double> firstMark = TimesOf(run, ArrowOf(first));
  ASSERT_FALSE(firstMark.empty());
  EXPECT_GT(firstMark.front(), thinking[0]);
  EXPECT_LT(firstMark.front(), thinking[0] + 20) << "at the very next pass";
  EXPECT_LT(firstMark.back(), pushed) << "gone once the block is pushed";
  const std::vector<double> secondMark = TimesOf(run, ArrowOf(answer.pushes[1]));
  ASSERT_FALSE(secondMark.empty());
  EXPECT_GE(secondMark.front(), pushed + 100) << "after the second H, with no new search";
}

TEST(HintInPlay, AMoveInThePassAfterHCancelsTheSearch) {
  std::vector<std::string> script = TitleThenEnter();
  const std::string at = std::to_string(kFirstMoveMs);
  script.insert(script.end(), {at + " press H", std::to_string(kFirstMoveMs + 5) + " press Right",
                               std::to_string(kFirstMoveMs + 30) + " release H",
                               std::to_string(kFirstMoveMs + 50) + " release Right"});
  script.push_back(std::to_string(kFirstMoveMs + 1000) + " close");
  const SessionRun run = HeadlessSession(Assets::Stub).Run(script);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_EQ(TimesOf(run, kThinking).size(), 1u);
  for (const TraceLine& line : run.Calls("PrintText")) {
    for (const char* arrow : {"↓", "←", "→", "↑"}) {
      EXPECT_EQ(line.args.find(arrow), std::string::npos) << "no mark: " << line.args;
    }
  }
  EXPECT_EQ(HeaderSteps(run).back().second, 1);
}

// A built-in stage's best known solution (Data/solutions.txt), and a pack's solutions file beside
// it: H at the stage's start marks the solution's first push in the pass that read it.
TEST(HintInPlay, OnTheKnownSolutionItsPushIsMarkedWithNoSearch) {
  const PackStage packed = KnownPacks().front().second.stages.front();
  ASSERT_EQ(KnownPacks().front().first, "first-lessons.txt");
  struct Case {
    const char* what;
    Assets assets;
    std::string args;
    Position start;
    std::string moves;
  };
  const Case cases[] = {
      {"built-in stage 1", Assets::Real, "",
       Position{solver::StageBoard(1), solver::kStartCol, solver::kStartRow, Down},
       StoredSolution(1)},
      {"the pack's stage 1", Assets::Stub,
       "--pack " + std::string(TESSARIND_SOURCE_DIR) + "/packs/first-lessons.txt",
       Position{packed.board, packed.startCol, packed.startRow, Down},
       ReadSolutionLines(std::string(TESSARIND_SOURCE_DIR) + "/packs/first-lessons.solutions.txt")
           .front()
           .moves},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.moves.empty());
    const Push first = PushesOf(c.start, c.moves).front();
    std::vector<std::string> script = TitleThenEnter();
    for (const std::string& line : Tap(kFirstMoveMs, "H")) script.push_back(line);
    script.push_back(std::to_string(kFirstMoveMs + 300) + " close");
    const SessionRun run = HeadlessSession(c.assets).Run(script, c.args);
    ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
    EXPECT_TRUE(TimesOf(run, kThinking).empty()) << "no search";
    const std::vector<double> marks =
        TimesOf(run, ArrowOf({first.col, first.row, first.facing, {}}));
    ASSERT_FALSE(marks.empty());
    EXPECT_LT(marks.front(), kFirstMoveMs + 20) << "drawn by the pass that read H";
  }
}

TEST(HintInPlay, TheClassicGameNeverReadsH) {
  std::vector<std::string> script = TitleThenEnter();
  for (const std::string& line : Tap(kFirstMoveMs, "H")) script.push_back(line);
  const SessionRun run = HeadlessSession(Assets::Real).Run(script, "--classic");
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  for (const TraceLine& line : run.Calls("IsKeyDown")) {
    EXPECT_NE(line.args.rfind("35 ", 0), 0u) << line.args;
  }
  EXPECT_TRUE(TimesOf(run, kThinking).empty());
}

}  // namespace
