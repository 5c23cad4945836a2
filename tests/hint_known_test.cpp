// The hint given the stage's known solution: on it (however the figure came there), the
// solution's next push at once, with no position expanded; off it, a search that stops at any
// position along it; and the question that carries it to the page's worker, refused when damaged.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "board/move_string.h"
#include "board/push_rule.h"
#include "board/walk_route.h"
#include "game/hint_message.h"
#include "game/hint_plan.h"
#include "game/hint_work.h"
#include "solver/board_text.h"
#include "solver/replay.h"
#include "support/headless_session.h"

namespace {

Position StartOf(int32_t stage) {
  return {solver::StageBoard(stage), solver::kStartCol, solver::kStartRow, Down};
}

Position After(int32_t stage, const std::string& moves) {
  const Position start = StartOf(stage);
  const solver::ReplayResult played = solver::Replay(start.board, start.col, start.row, moves);
  EXPECT_TRUE(played.legal) << played.failure;
  return played.end;
}

HintQuestion QuestionAt(const Position& at, int32_t stage, std::vector<std::string> known) {
  return {at, kHintBudgetNodes, StartOf(stage), std::move(known)};
}

// The first push of the moves from `at`.
Push FirstPushOf(const Position& at, const std::string& moves) {
  const std::vector<Push> pushes = PushesOf(at, moves);
  EXPECT_FALSE(pushes.empty());
  return pushes.empty() ? Push{} : pushes.front();
}

// Some other cell the figure can walk to from `at`, and the walk there.
std::string WalkElsewhere(const Position& at) {
  for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
    for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
      const std::string walk = WalkRoute(at, col, row);
      if (walk.size() >= 2) return walk;
    }
  }
  return "";
}

// At the start, along the solution, and on the same board reached by another walk: its next push,
// no search (stage 20's start included, where a search would take long).
TEST(KnownHint, APositionOnTheSolutionGetsItsNextPushWithNoSearch) {
  for (const int32_t stage : {1, 11, 20}) {
    const std::string moves = StoredSolution(stage);
    ASSERT_FALSE(moves.empty()) << stage;
    for (const size_t played :
         {size_t{0}, moves.size() / 4, moves.size() / 2, moves.size() * 3 / 4}) {
      const Position along = After(stage, moves.substr(0, played));
      const std::string rest = moves.substr(played);
      const std::string detour = WalkElsewhere(along);
      ASSERT_FALSE(detour.empty());
      const Position walkedAway = After(stage, moves.substr(0, played) + detour);
      for (const Position& at : {along, walkedAway}) {
        SCOPED_TRACE("stage " + std::to_string(stage) + " after " + std::to_string(played) +
                     (&at == &along ? " moves" : " moves and a walk away"));
        // The player's own best is asked too; the shipped one is the one this position is on.
        const HintAnswer answer = FindHint(QuestionAt(at, stage, {"", moves}));
        ASSERT_EQ(answer.verdict, HintVerdict::Found);
        EXPECT_EQ(answer.nodes, 0u);
        const Push next = FirstPushOf(along, rest);
        EXPECT_EQ(answer.pushes.front().col, next.col);
        EXPECT_EQ(answer.pushes.front().row, next.row);
        EXPECT_EQ(answer.pushes.front().facing, next.facing);
        EXPECT_EQ(answer.pushes.size(), PushesOf(along, rest).size());
      }
    }
  }
}

// One push off stage 20's solution early on: the search alone finds no clear within a small budget,
// but soon reaches a position along the solution, and the way it gives clears the stage.
TEST(KnownHint, APositionOffTheSolutionIsAnsweredThroughAGoal) {
  const std::string moves = StoredSolution(20);
  ASSERT_GE(moves.size(), 28u);
  const Position along = After(20, moves.substr(0, 28));
  Position at = along;
  ASSERT_EQ(Step(at, Right).outcome, MoveOutcome::Push) << "a push the solution does not make";
  HintQuestion question = QuestionAt(at, 20, {moves});
  question.budgetNodes = 100;
  ASSERT_FALSE(KnownHint(question).has_value()) << "not on the solution itself";

  EXPECT_EQ(FindHint(at, question.budgetNodes).verdict, HintVerdict::NotFound)
      << "the search alone";
  const HintAnswer answer = FindHint(question);
  ASSERT_EQ(answer.verdict, HintVerdict::Found);
  EXPECT_GT(answer.nodes, 0u) << "a search, stopped at a goal";
  // Push by push, each offered in turn from the board it is made from, to the clear.
  Board board = at.board;
  int32_t col = at.col;
  int32_t row = at.row;
  // The figure walks anywhere it can, so H offers the push furthest along that it can make; the
  // known solution comes back to one board (a block pushed there and back), and the offer must
  // never lead round that loop again.
  for (int32_t last = -1; BlocksLeft(board) > 0;) {
    const int32_t next = NextPushOf(answer.pushes, board, col, row);
    ASSERT_GT(next, last) << "each offer further along than the one before";
    last = next;
    const HintPush& push = answer.pushes[static_cast<size_t>(next)];
    const CellStep step = StepFor(push.facing);
    ASSERT_NE(ApplyMove(board, push.col - step.dx, push.row - step.dy, push.facing),
              MoveOutcome::Blocked);
    col = push.col;
    row = push.row;
  }
  EXPECT_EQ(BlocksLeft(board), 0);
  // Its second half is the solution's end: the rest of the way is the solution's own.
  const std::vector<Push> known = PushesOf(StartOf(20), moves);
  ASSERT_LE(answer.pushes.size(), known.size());
  const size_t tail = answer.pushes.size() / 2;
  for (size_t k = 1; k <= tail; ++k) {
    const HintPush& mine = answer.pushes[answer.pushes.size() - k];
    const Push& theirs = known[known.size() - k];
    ASSERT_TRUE(mine.col == theirs.col && mine.row == theirs.row && mine.facing == theirs.facing)
        << k << " from the end";
  }
}

// A kept line that does not clear the stage (another stage's, or cut short) is no guide.
TEST(KnownHint, MovesThatDoNotClearTheStageAreNoKnownWay) {
  const std::string moves = StoredSolution(1);
  ASSERT_FALSE(moves.empty());
  for (const std::string& kept : {moves.substr(0, moves.size() - 1), StoredSolution(2)}) {
    EXPECT_FALSE(KnownHint(QuestionAt(StartOf(1), 1, {kept})).has_value());
  }
  // A question read from damaged bytes may put a figure anywhere: it is refused, never followed.
  HintQuestion offField = QuestionAt(StartOf(1), 1, {moves});
  offField.start.col = 99;
  EXPECT_FALSE(KnownHint(offField).has_value());
  offField = QuestionAt(StartOf(1), 1, {moves});
  offField.from.col = -5;
  EXPECT_FALSE(KnownHint(offField).has_value());
  EXPECT_EQ(FindHint(offField).verdict, HintVerdict::NotFound);
}

// The page asks its worker in bytes: the position, the budget, the stage's start and its known
// solutions come back as they went, none of them empty.
TEST(KnownHintMessage, TheQuestionComesBackAsItWent) {
  struct Case {
    std::vector<std::string> known;
    std::vector<std::string> read;
  };
  const Case cases[] = {
      {{}, {}},
      {{"", ""}, {}},
      {{"RDDR", "", "LLUU"}, {"RDDR", "LLUU"}},
  };
  for (const Case& c : cases) {
    HintQuestion question = QuestionAt(After(1, "RR"), 1, c.known);
    question.budgetNodes = 1234;
    const std::vector<uint8_t> asked = EncodeHintQuestion(question);
    const auto read = DecodeHintQuestion(asked.data(), asked.size());
    ASSERT_TRUE(read.has_value()) << c.known.size();
    EXPECT_TRUE(SamePosition(read->from, question.from));
    EXPECT_EQ(read->budgetNodes, 1234);
    EXPECT_TRUE(SamePosition(read->start, question.start));
    EXPECT_EQ(read->knownMoves, c.read);
  }
}

// Each damage alone, to a question that reads: every one is refused, and none reads past the end.
TEST(KnownHintMessage, ADamagedQuestionIsRefused) {
  const std::string known = "RDDR LLUU";
  const std::vector<uint8_t> good =
      EncodeHintQuestion(QuestionAt(After(1, "RR"), 1, {"RDDR", "LLUU"}));
  ASSERT_TRUE(DecodeHintQuestion(good.data(), good.size()).has_value());
  // The count of letters ends the head, right before them.
  const size_t countAt = good.size() - known.size() - sizeof(int32_t);
  int32_t count = 0;
  std::memcpy(&count, good.data() + countAt, sizeof count);
  ASSERT_EQ(count, static_cast<int32_t>(known.size()));

  struct Damage {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  auto withCount = [&](int32_t claimed) {
    std::vector<uint8_t> bytes = good;
    std::memcpy(bytes.data() + countAt, &claimed, sizeof claimed);
    return bytes;
  };
  std::vector<uint8_t> longer = good;
  longer.push_back('U');
  std::vector<uint8_t> notAMove = good;
  notAMove[good.size() - 2] = 'X';
  const Damage damages[] = {
      {"cut short", {good.begin(), good.end() - 1}},
      {"a letter more than counted", longer},
      {"shorter than its head", {good.begin(), good.begin() + 64}},
      {"a negative count", withCount(-1)},
      {"the largest count", withCount(INT32_MAX)},
      {"a count one too many", withCount(count + 1)},
      {"a letter that is no move", notAMove},
  };
  for (const Damage& d : damages) {
    EXPECT_FALSE(DecodeHintQuestion(d.bytes.data(), d.bytes.size()).has_value()) << d.what;
  }
  EXPECT_FALSE(DecodeHintQuestion(nullptr, 0).has_value());
}

}  // namespace
