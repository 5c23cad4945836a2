// The shortest walk to a tapped cell: over floor alone, as short as the way around the walls and
// blocks allows, nothing for a cell that is not floor or cannot be reached, and the same walk
// every time.
#include "board/walk_route.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/move_string.h"
#include "board/position.h"
#include "solver/board_text.h"

namespace {

struct RouteCase {
  const char* name;
  std::vector<std::string> rows;  // the figure stands on the top left cell, (1, 1)
  int32_t col;
  int32_t row;
  int32_t length;  // -1: no walk
};

class WalkRouteCases : public testing::TestWithParam<RouteCase> {};

TEST_P(WalkRouteCases, WalksTheFewestStepsOverFloorOrNone) {
  const RouteCase& c = GetParam();
  const Position from{solver::BoardFromRows(c.rows), 1, 1, Down};
  const std::string route = WalkRoute(from, c.col, c.row);
  if (c.length < 0) {
    EXPECT_EQ(route, "");
    return;
  }
  ASSERT_EQ(static_cast<int32_t>(route.size()), c.length) << route;
  // Played by the rules, every step is a walk and the last one ends on the cell.
  Position at = from;
  for (const char letter : route) {
    EXPECT_EQ(Step(at, FacingOfLetter(letter)).outcome, MoveOutcome::Walk) << route;
  }
  EXPECT_EQ(at.col, c.col);
  EXPECT_EQ(at.row, c.row);
  EXPECT_TRUE(SameBoard(at.board, from.board)) << "a walk pushes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Boards, WalkRouteCases,
    testing::Values(RouteCase{"OpenFloor", {".....", ".....", "....."}, 5, 3, 6},
                    // Around the wall's end and back: 2 down, 2 right, 2 up.
                    RouteCase{"AroundAWall", {".#.", ".#.", "..."}, 3, 1, 6},
                    // A block is no floor: the walk goes round it rather than push it.
                    RouteCase{"AroundABlock", {".R.", "..."}, 3, 1, 4},
                    RouteCase{"OnlyByAPush", {".R."}, 3, 1, -1},
                    RouteCase{"WalledOff", {"..#.", "..#."}, 4, 1, -1},
                    RouteCase{"OntoABlock", {"..R"}, 3, 1, -1},
                    RouteCase{"OntoAWall", {".#"}, 2, 1, -1},
                    RouteCase{"TheFigureCell", {"..."}, 1, 1, -1},
                    RouteCase{"OutsideThePlayfield", {"..."}, 0, 1, -1},
                    RouteCase{"BeyondTheArray", {"..."}, 40, -3, -1}),
    [](const testing::TestParamInfo<RouteCase>& p) { return std::string(p.param.name); });

TEST(WalkRoute, OnAStageItIsTheSameShortestWalkEachTime) {
  Position stage1{solver::StageBoard(1), 1, 1, Down};
  // Down the first column to row 10, then right: nothing stands in the way of the straight way.
  const std::string route = WalkRoute(stage1, 8, 10);
  EXPECT_EQ(route.size(), std::abs(8 - 1) + std::abs(10 - 1) + 0u);
  EXPECT_EQ(WalkRoute(stage1, 8, 10), route);
}

}  // namespace
