// Goals (SolveGoal): positions known to clear end the search for a first solution, with the figure
// anywhere in the region where the goal's stands, and the moves reported go through them to a
// clear.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "board/move_string.h"
#include "board/walk_route.h"
#include "small_boards.h"
#include "solver/board_text.h"
#include "solver/replay.h"
#include "solver/solver.h"

namespace solver {
namespace {

SolveOptions FirstOnly() {
  SolveOptions options;
  options.budgetSeconds = 0;
  options.budgetNodes = 1000000;
  options.budgetMb = 512;
  options.improve = false;
  options.prove = false;
  return options;
}

// Another cell the figure can walk to from `at`, or its own when there is none.
std::pair<int32_t, int32_t> OtherCellOfRegion(const Position& at) {
  for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
    for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
      if (!WalkRoute(at, col, row).empty()) return {col, row};
    }
  }
  return {at.col, at.row};
}

// The positions right after each push of `moves` but the last, each with the moves left; with
// `elsewhere`, the goal's figure on another cell of its region, and the walk back before them.
std::vector<SolveGoal> GoalsAlong(const Board& board, const std::string& moves, bool elsewhere) {
  std::vector<SolveGoal> goals;
  Position at{board, kStartCol, kStartRow, Down};
  for (size_t k = 0; k + 1 < moves.size(); ++k) {
    if (Step(at, FacingOfLetter(moves[k])).outcome == MoveOutcome::Walk) continue;
    const auto [col, row] = elsewhere ? OtherCellOfRegion(at) : std::pair{at.col, at.row};
    const std::string back = WalkRoute({at.board, col, row, Down}, at.col, at.row);
    goals.push_back({at.board, col, row, back + moves.substr(k + 1)});
  }
  return goals;
}

TEST(SolverGoals, AGoalEndsTheFirstSearchAndItsWayClears) {
  int32_t throughGoals = 0;
  for (const auto& rows : AllSmallBoards()) {
    const Board board = BoardFromRows(rows);
    const SolveReport plain = Solve(board, kStartCol, kStartRow, FirstOnly());
    if (plain.verdict != Verdict::Found ||
        PushesOf({board, kStartCol, kStartRow, Down}, plain.moves).size() < 2) {
      continue;
    }
    for (const bool elsewhere : {false, true}) {
      SCOPED_TRACE(Joined(rows) + (elsewhere ? " figure elsewhere" : ""));
      SolveOptions options = FirstOnly();
      options.goals = GoalsAlong(board, plain.moves, elsewhere);
      ASSERT_FALSE(options.goals.empty());
      const SolveReport report = Solve(board, kStartCol, kStartRow, options);
      ASSERT_EQ(report.verdict, Verdict::Found);
      EXPECT_TRUE(Replay(board, kStartCol, kStartRow, report.moves).cleared) << report.moves;
      // The first position of the plain way is a goal: no later than the plain search, and
      // within the first expansion when the search by pairs alone found it.
      EXPECT_LE(report.nodes, plain.nodes);
      throughGoals += report.nodes < plain.nodes ? 1 : 0;
    }
  }
  EXPECT_GE(throughGoals, 10) << "the goals must end some searches sooner";
}

// A goal of another board's walls is no goal here, even where its blocks and figure are the
// start's: its moves (which clear nothing) would otherwise be reported, and refused as the solver's
// fault.
TEST(SolverGoals, AGoalOnOtherWallsIsLeftOut) {
  const Board board = BoardFromRows({"...R.R", "......"});
  Board walled = board;
  walled.cell[2][2] = Wall;
  SolveOptions options = FirstOnly();
  options.goals = {{walled, kStartCol, kStartRow, "RRRRR"}};
  const SolveReport report = Solve(board, kStartCol, kStartRow, options);
  ASSERT_EQ(report.verdict, Verdict::Found);
  EXPECT_TRUE(Replay(board, kStartCol, kStartRow, report.moves).cleared) << report.moves;
  // The same goal on this board's own walls is taken at once, and its moves are checked.
  options.goals = {{board, kStartCol, kStartRow, "RRRRR"}};
  EXPECT_THROW(Solve(board, kStartCol, kStartRow, options), std::logic_error);
}

}  // namespace
}  // namespace solver
