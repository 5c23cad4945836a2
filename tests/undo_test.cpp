// Undo and redo: every kind of move taken back and made again, restarts as entries of the
// history, the count as the length of the path on screen, the held key's repeat, and --classic.
#include "screens/undo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/move_string.h"
#include "board/stage_layouts.h"
#include "game/game_state.h"
#include "screens/play_screen.h"
#include "screens/stage_setup.h"
#include "support/headless_session.h"
#include "support/trace_capture.h"

namespace {

// The position on screen and its counts.
struct OnScreen {
  Position position;
  int32_t steps;
  int32_t blocks;
};

OnScreen OnScreenOf(const GameState& state) {
  return {state.play.position, state.play.stepCount, state.play.blocksLeft};
}

void ExpectSamePosition(const OnScreen& want, const GameState& state, const std::string& where) {
  EXPECT_EQ(std::memcmp(&want.position.board, &state.play.position.board, sizeof(Board)), 0)
      << where << ": the cells";
  EXPECT_EQ(state.play.position.col, want.position.col) << where;
  EXPECT_EQ(state.play.position.row, want.position.row) << where;
  EXPECT_EQ(state.play.position.facing, want.position.facing) << where;
  EXPECT_EQ(state.play.stepCount, want.steps) << where;
  EXPECT_EQ(state.play.blocksLeft, want.blocks) << where;
  EXPECT_EQ(state.play.stepCount, PathLength(state.play.history)) << where;
  EXPECT_EQ(state.play.attemptMoves.size(), static_cast<size_t>(state.play.stepCount)) << where;
  EXPECT_EQ(state.figure.slideStepsLeft, 0) << where << ": an undo or redo ends the slide";
  EXPECT_EQ(state.figure.spriteX, 32 * state.play.position.col) << where;
}

GameState StageStart(int32_t stage) {
  GameState state{};
  state.run.additions = true;
  state.assets.vanishSound = -1;
  InitBoard(state);
  ResetPlayer(state);
  state.play.stage = stage;
  LoadStage(state, stage);
  return state;
}

class UndoThroughASolution : public testing::TestWithParam<int32_t> {};

// A whole stored solution (walks, pushes and every vanish), taken back move by move to the first
// position and made again to the clear.
TEST_P(UndoThroughASolution, ReturnsEveryPositionOnTheWayBackAndForth) {
  TraceCapture capture;
  const int32_t stage = GetParam();
  const std::string moves = StoredSolution(stage);
  ASSERT_FALSE(moves.empty());
  GameState state = StageStart(stage);
  std::vector<OnScreen> path = {OnScreenOf(state)};
  for (const char move : moves) {
    TryMove(state, FacingOfLetter(move));
    path.push_back(OnScreenOf(state));
  }
  ASSERT_EQ(state.play.blocksLeft, 0) << "the stored solution clears the stage";

  for (size_t i = path.size() - 1; i > 0; --i) {
    ASSERT_TRUE(UndoMove(state));
    ExpectSamePosition(path[i - 1], state, "undo back to move " + std::to_string(i - 1));
  }
  EXPECT_FALSE(UndoMove(state)) << "nothing before the first position";
  ExpectSamePosition(path.front(), state, "the first position");

  for (size_t i = 1; i < path.size(); ++i) {
    ASSERT_TRUE(RedoMove(state));
    ExpectSamePosition(path[i], state, "redo to move " + std::to_string(i));
  }
  EXPECT_FALSE(RedoMove(state)) << "nothing after the last move";
}

INSTANTIATE_TEST_SUITE_P(Stages, UndoThroughASolution, testing::Values(1, 6, 11, 16));

TEST(Undo, ANewMoveDropsWhatCouldBeRedone) {
  TraceCapture capture;
  GameState state = StageStart(1);
  TryMove(state, Right);
  TryMove(state, Down);
  ASSERT_TRUE(UndoMove(state));
  TryMove(state, Right);
  EXPECT_FALSE(RedoMove(state));
  EXPECT_EQ(state.play.stepCount, 2);
  EXPECT_EQ(PathLength(state.play.history), 2);
}

TEST(Undo, ARestartIsOneEntryHoweverLongRIsHeld) {
  TraceCapture capture;
  GameState state = StageStart(1);
  TryMove(state, Right);
  TryMove(state, Down);
  const OnScreen beforeR = OnScreenOf(state);
  for (int pass = 0; pass < 5; ++pass) {  // R held for five passes
    RecordRestart(state);
    RestartAttempt(state);
  }
  ReleaseRestart(state);
  EXPECT_EQ(state.play.stepCount, 0);
  EXPECT_EQ(state.play.attemptMoves, "");
  ASSERT_TRUE(UndoMove(state));
  ExpectSamePosition(beforeR, state, "the undo of the restart");
  EXPECT_EQ(state.play.attemptMoves, "RD") << "the moves come back with the position";
  ASSERT_TRUE(UndoMove(state));
  EXPECT_EQ(state.play.stepCount, 1);
  EXPECT_EQ(state.play.attemptMoves, "R");
  ASSERT_TRUE(RedoMove(state));
  EXPECT_EQ(state.play.attemptMoves, "RD");
  ASSERT_TRUE(RedoMove(state));
  ExpectSamePosition(OnScreenOf(StageStart(1)), state, "the restart made again");
  EXPECT_EQ(state.play.attemptMoves, "");
}

// R held with an arrow: the restarts between which the figure moved are entries of their own,
// so the count stays the length of the path.
TEST(Undo, AMoveWhileRIsStillHeldMakesTheNextRestartAnEntryOfItsOwn) {
  TraceCapture capture;
  GameState state = StageStart(1);
  TryMove(state, Right);
  RecordRestart(state);
  RestartAttempt(state);
  TryMove(state, Down);  // R still held
  const OnScreen afterMove = OnScreenOf(state);
  RecordRestart(state);
  RestartAttempt(state);
  ASSERT_TRUE(UndoMove(state));
  ExpectSamePosition(afterMove, state, "the second restart undone");
  ASSERT_TRUE(UndoMove(state));
  ASSERT_TRUE(UndoMove(state));
  EXPECT_EQ(state.play.stepCount, 1) << "back before the first restart";
}

// --- in the game, through the headless runner ---------------------------------------------------

std::vector<std::string> EnterStage1() { return TitleThenEnter(); }

void Add(std::vector<std::string>& script, const std::vector<std::string>& lines) {
  script.insert(script.end(), lines.begin(), lines.end());
}

int LastHeaderSteps(const SessionRun& run) {
  const auto steps = HeaderSteps(run);
  return steps.empty() ? -1 : steps.back().second;
}

// Stage 1's first four moves push a block; then R is held for half a second (about thirty passes
// of restarts) and released, and Z pressed twice.
TEST(UndoInPlay, ZRightAfterAHeldRBringsBackThePositionBeforeR) {
  HeadlessSession session;
  std::vector<std::string> script = EnterStage1();
  const int64_t afterMoves = AppendMoves(script, kFirstMoveMs, "DDRR");
  Add(script, Tap(afterMoves, "R", 500));
  Add(script, Tap(afterMoves + 2000, "Z", 40));  // after the banner that follows R
  Add(script, Tap(afterMoves + 2500, "Z", 40));
  script.push_back(std::to_string(afterMoves + 3000) + " close");
  const SessionRun run = session.Run(script);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  std::vector<int> shown;
  for (const auto& [ms, steps] : HeaderSteps(run)) {
    if (shown.empty() || shown.back() != steps) shown.push_back(steps);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 0, 4, 3}));
}

// A hold of 600 ms acts at once, then after 18 passes and every 7 passes after that.
TEST(UndoInPlay, AHeldZRepeatsAfterADelayAtASteadyRate) {
  HeadlessSession session;
  std::vector<std::string> script = EnterStage1();
  const int64_t afterMoves = AppendMoves(script, kFirstMoveMs, "DDRRD");
  Add(script, Tap(afterMoves, "Z", 600));
  script.push_back(std::to_string(afterMoves + 1000) + " close");
  const SessionRun run = session.Run(script);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  std::vector<std::pair<double, int>> changes;
  for (const auto& [ms, steps] : HeaderSteps(run)) {
    if (changes.empty() || changes.back().second != steps) changes.emplace_back(ms, steps);
  }
  ASSERT_GE(changes.size(), 4U);
  const std::vector<std::pair<double, int>> undos(changes.end() - 4, changes.end());
  EXPECT_EQ(undos[0].second, 4);
  EXPECT_EQ(undos[3].second, 1) << "four undos in 600 ms";
  const double frame = 1000.0 / 60.0;
  EXPECT_NEAR(undos[1].first - undos[0].first, 18 * frame, 0.01);
  EXPECT_NEAR(undos[2].first - undos[1].first, 7 * frame, 0.01);
  EXPECT_NEAR(undos[3].first - undos[2].first, 7 * frame, 0.01);
}

// Stage 1's stored solution with a walk taken back at the start and three moves undone and
// redone on the way, ended with Y and Backspace in the mix: the best is the path's length.
TEST(UndoInPlay, AClearReachedWithUndosAndRedosStoresThePathLength) {
  HeadlessSession session;
  const std::string moves = StoredSolution(1);
  ASSERT_GT(moves.size(), 30U);
  const std::string count = std::to_string(moves.size());
  std::vector<std::string> script = EnterStage1();
  int64_t ms = AppendMoves(script, kFirstMoveMs, "D");
  Add(script, Tap(ms, "Backspace", 40));
  ms = AppendMoves(script, ms + 250, moves.substr(0, 30));
  for (int i = 0; i < 3; ++i, ms += 250) Add(script, Tap(ms, "Z", 40));
  for (int i = 0; i < 3; ++i, ms += 250) Add(script, Tap(ms, "Y", 40));
  ms = AppendMoves(script, ms, moves.substr(30));
  script.push_back(std::to_string(ms + 1500) + " close");
  const SessionRun run = session.Run(script);
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  EXPECT_TRUE(run.Has("PrintFormatted", "180 235 255,255,255 \"かかった歩数： %d 歩\\n\" " + count +
                                            " \"かかった歩数： " + count + " 歩\\n\""));
  EXPECT_EQ(session.ReadSave().bestSteps[1], static_cast<int32_t>(moves.size()));
  std::ifstream ownBest(session.Dir() / "Bestmoves.txt");
  std::string line;
  std::getline(ownBest, line);
  EXPECT_EQ(line, "1 " + moves) << "the moves of the path, without those undone";
}

// --classic reads no new key and draws nothing new: pressing Z there changes no call at all.
TEST(UndoInPlay, ClassicIgnoresTheNewKeys) {
  std::vector<std::string> script = EnterStage1();
  const int64_t afterMoves = AppendMoves(script, kFirstMoveMs, "DDRR");
  std::vector<std::string> withKeys = script;
  Add(withKeys, Tap(afterMoves, "Z", 40));
  Add(withKeys, Tap(afterMoves + 300, "Y", 40));
  Add(withKeys, Tap(afterMoves + 600, "Backspace", 40));
  script.push_back(std::to_string(afterMoves + 1000) + " close");
  withKeys.push_back(std::to_string(afterMoves + 1000) + " close");

  HeadlessSession plain;
  HeadlessSession pressed;
  const SessionRun without = plain.Run(script, "--classic");
  const SessionRun with = pressed.Run(withKeys, "--classic");
  ASSERT_EQ(with.exitStatus, 0) << with.stderrText;
  ExpectSameCalls(with, without);
  EXPECT_EQ(LastHeaderSteps(with), 4);
  EXPECT_FALSE(with.Has("IsKeyDown", "44 = 0"));
}

}  // namespace
