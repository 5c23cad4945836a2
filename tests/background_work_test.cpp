// Background work on the desktop's threads (the window's platform): answers come back whole, a
// job dropped in the middle of its work stops it, and the hint's search runs there as it runs at
// once in the headless runner. A work that ignored its cancel would hang the test, and CTest's
// time limit fails it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/hint_search.h"
#include "platform/platform.h"
#include "solver/board_text.h"
#include "solver/replay.h"

namespace {

std::vector<uint8_t> Reversed(const std::vector<uint8_t>& question, const std::atomic<bool>&) {
  return {question.rbegin(), question.rend()};
}

// Works until it is told to stop, as a search with no end in sight does.
std::vector<uint8_t> UntilCancelled(const std::vector<uint8_t>&, const std::atomic<bool>& cancel) {
  while (!cancel.load()) {
  }
  return {1};
}

TEST(BackgroundWork, EachJobAnswersItsOwnQuestion) {
  const std::vector<uint8_t> first = {1, 2, 3};
  const std::vector<uint8_t> second = {9, 8};
  const int32_t a = StartBackgroundJob("test", Reversed, first.data(), 3);
  const int32_t b = StartBackgroundJob("test", Reversed, second.data(), 2);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  std::vector<uint8_t> answer;
  EXPECT_EQ(TakeBackgroundAnswer(b, &answer), 0);
  EXPECT_EQ(answer, (std::vector<uint8_t>{8, 9}));
  EXPECT_EQ(TakeBackgroundAnswer(a, &answer), 0);
  EXPECT_EQ(answer, (std::vector<uint8_t>{3, 2, 1}));
  // A job taken is gone.
  EXPECT_EQ(IsBackgroundJobDone(a), -1);
  EXPECT_EQ(TakeBackgroundAnswer(a, &answer), -1);
  EXPECT_EQ(DropBackgroundJob(b), -1);
  EXPECT_EQ(StartBackgroundJob("test", nullptr, first.data(), 3), -1);
}

TEST(BackgroundWork, DroppingAJobInTheMiddleOfItsWorkStopsIt) {
  const int32_t job = StartBackgroundJob("test", UntilCancelled, nullptr, 0);
  ASSERT_GT(job, 0);
  EXPECT_EQ(IsBackgroundJobDone(job), 0) << "it works until cancelled";
  EXPECT_EQ(DropBackgroundJob(job), 0);  // returns at once; the work stops on its own copies
  EXPECT_EQ(IsBackgroundJobDone(job), -1);
}

// Works until the test lets it go, whatever its cancel says, as a search does while it builds a
// table in one go.
std::atomic<bool> letGo{false};
std::vector<uint8_t> UntilLetGo(const std::vector<uint8_t>&, const std::atomic<bool>&) {
  while (!letGo.load()) {
  }
  return {1};
}

TEST(BackgroundWork, DroppingAJobNeverWaitsForItsWorkToSeeTheCancel) {
  // Were the drop to wait for the work, the work would wait for the drop, and the test hang.
  const int32_t job = StartBackgroundJob("test", UntilLetGo, nullptr, 0);
  ASSERT_GT(job, 0);
  EXPECT_EQ(DropBackgroundJob(job), 0);
  EXPECT_EQ(IsBackgroundJobDone(job), -1);
  letGo.store(true);
  // A job started after it is its own, and answers.
  const std::vector<uint8_t> question = {4, 5};
  const int32_t next = StartBackgroundJob("test", Reversed, question.data(), 2);
  std::vector<uint8_t> answer;
  EXPECT_EQ(TakeBackgroundAnswer(next, &answer), 0);
  EXPECT_EQ(answer, (std::vector<uint8_t>{5, 4}));
}

TEST(BackgroundWork, DroppingAHintSearchInProgressStopsIt) {
  // Far more than the stage needs to be proven or cleared: only the cancel can end it soon.
  const Position start{solver::StageBoard(20), solver::kStartCol, solver::kStartRow};
  auto search = std::make_unique<HintSearch>(start, int64_t{1} << 40);
  EXPECT_TRUE(search->From(start));
  EXPECT_FALSE(search->From({solver::StageBoard(19), solver::kStartCol, solver::kStartRow}));
  search.reset();
}

TEST(BackgroundWork, AHintSearchOnAThreadAnswersAsTheSearchItself) {
  const Board board = solver::BoardFromRows({"..R.R", ".....", "GG..."});
  HintSearch search(Position{board, 1, 1});
  const HintAnswer answer = search.TakeAnswer();
  const HintAnswer direct = FindHint({board, 1, 1}, kHintBudgetNodes);
  ASSERT_EQ(answer.verdict, HintVerdict::Found);
  EXPECT_EQ(answer.nodes, direct.nodes);
  ASSERT_EQ(answer.pushes.size(), direct.pushes.size());
  for (size_t i = 0; i < answer.pushes.size(); ++i) {
    EXPECT_EQ(answer.pushes[i].col, direct.pushes[i].col);
    EXPECT_EQ(answer.pushes[i].row, direct.pushes[i].row);
    EXPECT_EQ(answer.pushes[i].facing, direct.pushes[i].facing);
  }
  EXPECT_TRUE(search.Done());
}

}  // namespace
