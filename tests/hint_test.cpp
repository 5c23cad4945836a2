// The hint's search and the way it shows: a way found, followed push by push without a new
// search, clears the stage; each verdict; a push is offered only where the figure can make it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "board/push_rule.h"
#include "game/hint_message.h"
#include "game/hint_plan.h"
#include "game/hint_search.h"
#include "game/message_bytes.h"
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
  const HintAnswer answer = FindHint({board, col, row}, kHintBudgetNodes);
  ASSERT_EQ(answer.verdict, HintVerdict::Found);
  int32_t pushes = 0;
  while (BlocksLeft(board) > 0) {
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
  return played.end.board;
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
    const HintAnswer answer = FindHint({c.board, c.col, c.row}, c.budget);
    EXPECT_EQ(answer.verdict, c.expected) << c.name;
    EXPECT_EQ(answer.pushes.empty(), c.expected != HintVerdict::Found) << c.name;
  }
}

TEST(Hint, APushIsOfferedOnlyFromItsBoardAndWhereTheFigureCanStand) {
  // R . R with the figure left of the first red: one push right clears.
  const Board board = BoardFromRows({".R.R", "#.##"});
  const std::vector<HintPush> plan = PlanOf({board, 1, 1}, "R");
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

// In the headless runner the search runs at once: its answer is ready at the next look.
TEST(Hint, TheAnswerOfAFinishedSearchIsTakenOnce) {
  HintSearch search({BoardFromRows({"..RR"}), 1, 1}, 100);
  const HintAnswer answer = search.TakeAnswer();
  EXPECT_TRUE(search.Done());
  EXPECT_EQ(answer.verdict, HintVerdict::Found);
  ASSERT_EQ(answer.pushes.size(), 1u);
  EXPECT_EQ(answer.pushes[0].col, 3);
}

// The page's worker gives its answer back in bytes (the question's bytes: hint_known_test.cpp).
TEST(HintMessage, TheAnswerComesBackAsItWent) {
  const Position from{AfterMoves(1, "RR"), kStartCol + 2, kStartRow};
  const HintAnswer answer = FindHint(from, kHintBudgetNodes);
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
    EXPECT_TRUE(SameBoard(back->pushes[i].before, answer.pushes[i].before)) << i;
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

  const std::vector<uint8_t> asked = EncodeHintQuestion(HintQuestion{});  // no known solution
  EXPECT_TRUE(DecodeHintQuestion(asked.data(), asked.size()).has_value());
  EXPECT_FALSE(DecodeHintQuestion(asked.data(), asked.size() - 1).has_value());
}

// A count that times a record's size wraps round, in the browser's 32-bit size_t, to the very
// bytes of one record: 2^26 + 1 records of 2^6 * 19 bytes.
constexpr int32_t kWrapsToOneRecord = (1 << 26) + 1;
constexpr uint32_t kWrappingRecord = 64 * 19;

TEST(HintMessage, ARecordCountIsCheckedWithoutAProductThatWraps) {
  ASSERT_EQ(static_cast<uint32_t>(uint64_t{kWrapsToOneRecord} * kWrappingRecord), kWrappingRecord)
      << "the case below must be one whose product wraps";
  struct Case {
    const char* what;
    uint32_t bytes;
    int32_t count;
    bool holds;
  };
  const Case cases[] = {
      {"no record", 0, 0, true},
      {"one record", kWrappingRecord, 1, true},
      {"three records", 3 * kWrappingRecord, 3, true},
      {"a count whose product wraps to the bytes", kWrappingRecord, kWrapsToOneRecord, false},
      {"the largest count", kWrappingRecord, INT32_MAX, false},
      {"a negative count", 0, -1, false},
      {"a byte too many", kWrappingRecord + 1, 1, false},
      {"a record too few", kWrappingRecord, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HoldsExactly<uint32_t>(c.bytes, c.count, kWrappingRecord), c.holds) << "32 bits";
    EXPECT_EQ(HoldsExactly<uint64_t>(c.bytes, c.count, kWrappingRecord), c.holds) << "64 bits";
  }
}

// A head that claims far more pushes than the bytes hold is no answer, whatever its count, and
// the reader never goes past the bytes it was given.
TEST(HintMessage, AHeadClaimingAHugeCountIsRefused) {
  HintAnswer answer;
  answer.verdict = HintVerdict::Found;
  answer.pushes.resize(1);
  const std::vector<uint8_t> good = EncodeHintAnswer(answer);
  // The smallest count above one whose product with a push's size wraps in 32 bits to one push.
  const uint64_t lowestBit = sizeof(HintPush) & (~sizeof(HintPush) + 1);
  const auto wrapsToOnePush = static_cast<int32_t>((uint64_t{1} << 32) / lowestBit + 1);
  ASSERT_EQ(static_cast<uint32_t>(uint64_t(wrapsToOnePush) * sizeof(HintPush)), sizeof(HintPush));
  for (const int32_t count : {wrapsToOnePush, INT32_MAX, 2, -1}) {
    SCOPED_TRACE(count);
    std::vector<uint8_t> bytes = good;
    std::memcpy(bytes.data() + sizeof(int32_t), &count, sizeof count);  // after the verdict
    EXPECT_FALSE(DecodeHintAnswer(bytes.data(), bytes.size()).has_value());
  }
}

}  // namespace
