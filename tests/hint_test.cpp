// The hint's search and the way it shows: a way found, followed push by push without a new
// search, clears the stage; each verdict; a push is offered only where the figure can make it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/push_rule.h"
#include "game/hint_message.h"
#include "game/hint_plan.h"
#include "game/hint_search.h"
#include "solver/board_text.h"
#include "solver/replay.h"

namespace {

using solver::BoardFromRows;
using solver::kStartCol;
using solver::kStartRow;
using solver::StageBoard;

TEST(Hint, FollowingTheFoundWayPushByPushClearsTheStage) {
  Board board = StageBoard(1);
  int32_t col = kStartCol;
  int32_t row = kStartRow;
  const HintAnswer answer = FindHint(board, col, row, kHintBudgetNodes);
  ASSERT_EQ(answer.verdict, HintVerdict::Found);
  int32_t pushes = 0;
  while (solver::BlocksLeft(board) > 0) {
    const int32_t next = NextPushOf(answer.pushes, board, col, row);
    ASSERT_GE(next, pushes) << "the plan offers its pushes in order, after " << pushes;
    const HintPush& push = answer.pushes[static_cast<size_t>(next)];
    ASSERT_TRUE(IsBlock(board.cell[push.col][push.row]));
    // The player walks there by any way; the plan only asks that the cell can be reached.
    const CellStep step = StepFor(push.facing);
    col = push.col - step.dx;
    row = push.row - step.dy;
    ASSERT_NE(ApplyMove(board, col, row, push.facing), MoveOutcome::Blocked);
    col += step.dx;
    row += step.dy;
    ++pushes;
  }
  EXPECT_EQ(pushes, static_cast<int32_t>(answer.pushes.size()));
}

struct VerdictCase {
  const char* name;
  Board board;
  int32_t col;
  int32_t row;
  int64_t budget;
  HintVerdict expected;
};

Board AfterMoves(int32_t stage, const std::string& moves) {
  const solver::ReplayResult played =
      solver::Replay(StageBoard(stage), kStartCol, kStartRow, moves);
  EXPECT_TRUE(played.legal) << played.failure;
  return played.board;
}

TEST(Hint, EachVerdict) {
  const VerdictCase cases[] = {
      {"one push clears", BoardFromRows({"..RR"}), 1, 1, 100, HintVerdict::Found},
      // Stage 1's yellow pushed to the bottom row: the stuck notice's own example.
      {"yellow stranded", AfterMoves(1, "DDRRRDDDDDDDDD"), 4, 12, kHintBudgetNodes,
       HintVerdict::Stuck},
      {"walled in", BoardFromRows({"R#R"}), 1, 1, kHintBudgetNodes, HintVerdict::Stuck},
      {"budget spent", StageBoard(20), kStartCol, kStartRow, 20, HintVerdict::NotFound},
  };
  for (const VerdictCase& c : cases) {
    const HintAnswer answer = FindHint(c.board, c.col, c.row, c.budget);
    EXPECT_EQ(answer.verdict, c.expected) << c.name;
    EXPECT_EQ(answer.pushes.empty(), c.expected != HintVerdict::Found) << c.name;
  }
}

TEST(Hint, APushIsOfferedOnlyFromItsBoardAndWhereTheFigureCanStand) {
  // R . R with the figure left of the first red: one push right clears.
  const Board board = BoardFromRows({".R.R", "#.##"});
  const std::vector<HintPush> plan = PushesOf(board, 1, 1, "R");
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].col, 2);
  EXPECT_EQ(plan[0].facing, Right);

  EXPECT_EQ(NextPushOf(plan, board, 1, 1), 0) << "standing behind the block";
  EXPECT_EQ(NextPushOf(plan, board, 2, 2), -1) << "below it, with no way round";
  Board moved = board;
  moved.cell[4][1] = Empty;
  moved.cell[3][1] = Red;
  EXPECT_EQ(NextPushOf(plan, moved, 1, 1), -1) << "another board";
}

TEST(Hint, DroppingASearchInProgressStopsItsWorker) {
  // Far more than the stage needs to be proven or cleared: only the cancel can end it soon.
  auto search =
      std::make_unique<HintSearch>(StageBoard(20), kStartCol, kStartRow, int64_t{1} << 40);
  EXPECT_TRUE(search->From(StageBoard(20), kStartCol, kStartRow));
  EXPECT_FALSE(search->From(StageBoard(19), kStartCol, kStartRow));
  search.reset();  // returns once the worker has stopped; a hang fails the test by its timeout
}

TEST(Hint, TheAnswerOfAFinishedSearchIsTakenOnce) {
  HintSearch search(BoardFromRows({"..RR"}), 1, 1, 100);
  const HintAnswer answer = search.TakeAnswer();
  EXPECT_TRUE(search.Done());
  EXPECT_EQ(answer.verdict, HintVerdict::Found);
  ASSERT_EQ(answer.pushes.size(), 1u);
  EXPECT_EQ(answer.pushes[0].col, 3);
}

// The page asks its worker with a question in bytes and takes the answer back in bytes.
TEST(HintMessage, QuestionAndAnswerComeBackAsTheyWent) {
  HintQuestion question;
  question.board = AfterMoves(1, "RR");
  question.playerCol = kStartCol + 2;
  question.playerRow = kStartRow;
  question.budgetNodes = 1234;
  const std::vector<uint8_t> asked = EncodeHintQuestion(question);
  const auto read = DecodeHintQuestion(asked.data(), asked.size());
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(SamePlayfield(read->board, question.board));
  EXPECT_EQ(read->playerCol, question.playerCol);
  EXPECT_EQ(read->playerRow, question.playerRow);
  EXPECT_EQ(read->budgetNodes, 1234);

  const HintAnswer answer =
      FindHint(read->board, read->playerCol, read->playerRow, kHintBudgetNodes);
  ASSERT_EQ(answer.verdict, HintVerdict::Found);
  const std::vector<uint8_t> told = EncodeHintAnswer(answer);
  const auto back = DecodeHintAnswer(told.data(), told.size());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->verdict, HintVerdict::Found);
  EXPECT_EQ(back->nodes, answer.nodes);
  ASSERT_EQ(back->pushes.size(), answer.pushes.size());
  for (size_t i = 0; i < answer.pushes.size(); ++i) {
    EXPECT_EQ(back->pushes[i].col, answer.pushes[i].col) << i;
    EXPECT_EQ(back->pushes[i].row, answer.pushes[i].row) << i;
    EXPECT_EQ(back->pushes[i].facing, answer.pushes[i].facing) << i;
    EXPECT_TRUE(SamePlayfield(back->pushes[i].before, answer.pushes[i].before)) << i;
  }
  HintAnswer stuck;
  stuck.verdict = HintVerdict::Stuck;
  const std::vector<uint8_t> stuckBytes = EncodeHintAnswer(stuck);
  const auto stuckBack = DecodeHintAnswer(stuckBytes.data(), stuckBytes.size());
  ASSERT_TRUE(stuckBack.has_value());
  EXPECT_EQ(stuckBack->verdict, HintVerdict::Stuck);
  EXPECT_TRUE(stuckBack->pushes.empty());
}

TEST(HintMessage, BytesOfTheWrongShapeAreNoMessage) {
  HintAnswer answer;
  answer.verdict = HintVerdict::Found;
  answer.pushes.resize(2);
  const std::vector<uint8_t> good = EncodeHintAnswer(answer);
  ASSERT_TRUE(DecodeHintAnswer(good.data(), good.size()).has_value());
  EXPECT_FALSE(DecodeHintAnswer(nullptr, 0).has_value()) << "a worker that failed sends nothing";
  EXPECT_FALSE(DecodeHintAnswer(good.data(), good.size() - 1).has_value()) << "cut short";
  EXPECT_FALSE(DecodeHintAnswer(good.data(), 8).has_value()) << "shorter than its head";
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  EXPECT_FALSE(DecodeHintAnswer(longer.data(), longer.size()).has_value()) << "a byte too many";
  std::vector<uint8_t> unknown = good;
  unknown[0] = 7;  // the verdict comes first
  EXPECT_FALSE(DecodeHintAnswer(unknown.data(), unknown.size()).has_value()) << "no verdict 7";

  const std::vector<uint8_t> asked = EncodeHintQuestion(HintQuestion{});
  EXPECT_TRUE(DecodeHintQuestion(asked.data(), asked.size()).has_value());
  EXPECT_FALSE(DecodeHintQuestion(asked.data(), asked.size() - 1).has_value());
}

}  // namespace
