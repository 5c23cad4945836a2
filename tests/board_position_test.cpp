// The position's step and its inverse: each outcome of a step as the push rule makes it, a step
// taken back restoring the position cell for cell (a vanished pair included) over random boards
// and along every stage's stored solution, a blocked step changing nothing, and the letters and
// pushes of a move string.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "board/move_string.h"
#include "board/position.h"
#include "board/stage_layouts.h"
#include "solver/board_text.h"
#include "solver/small_boards.h"
#include "support/headless_session.h"

namespace {

using solver::BoardFromRows;

// Every cell of the array, the ring and the slack too, so that nothing outside the playfield
// can change unseen either.
void ExpectIdentical(const Position& want, const Position& got, const std::string& where) {
  EXPECT_EQ(std::memcmp(&want.board, &got.board, sizeof(Board)), 0) << where << ": the cells";
  EXPECT_EQ(got.col, want.col) << where;
  EXPECT_EQ(got.row, want.row) << where;
  EXPECT_EQ(got.facing, want.facing) << where;
}

Position FromRows(const std::vector<std::string>& rows, int32_t facing = Down) {
  return {BoardFromRows(rows), 1, 1, facing};
}

struct StepCase {
  const char* name;
  std::vector<std::string> rows;  // the figure stands on the top left cell
  int32_t facing;
  MoveOutcome outcome;
  int32_t colour;                  // what StepTaken says was ahead
  std::vector<std::string> after;  // the board after the step
};

TEST(PositionStep, EachOutcomeAndItsWayBack) {
  const StepCase cases[] = {
      {"walk", {"..R"}, Right, MoveOutcome::Walk, Empty, {"..R"}},
      {"push", {".B."}, Right, MoveOutcome::Push, Blue, {"..B"}},
      {"push down", {".", "G", "."}, Down, MoveOutcome::Push, Green, {".", ".", "G"}},
      {"vanish", {".RR"}, Right, MoveOutcome::Vanish, Red, {"..."}},
      {"wall ahead", {".#"}, Right, MoveOutcome::Blocked, Wall, {".#"}},
      {"the ring ahead", {".."}, Up, MoveOutcome::Blocked, Wall, {".."}},
      {"wall beyond", {".Y#"}, Right, MoveOutcome::Blocked, Yellow, {".Y#"}},
      {"another colour beyond", {".RB"}, Right, MoveOutcome::Blocked, Red, {".RB"}},
      {"the edge beyond", {".P"}, Right, MoveOutcome::Blocked, Pink, {".P"}},
  };
  for (const StepCase& c : cases) {
    const Position before = FromRows(c.rows, Left);
    Position at = before;
    const StepTaken taken = Step(at, c.facing);
    EXPECT_EQ(taken.outcome, c.outcome) << c.name;
    EXPECT_EQ(taken.facing, c.facing) << c.name;
    EXPECT_EQ(taken.facingBefore, Left) << c.name;
    EXPECT_EQ(taken.colour, c.colour) << c.name;
    EXPECT_TRUE(SameBoard(at.board, BoardFromRows(c.after))) << c.name;
    if (c.outcome == MoveOutcome::Blocked) {
      ExpectIdentical(before, at, std::string(c.name) + ", blocked");
      continue;
    }
    const CellStep step = StepFor(c.facing);
    EXPECT_EQ(at.col, before.col + step.dx) << c.name;
    EXPECT_EQ(at.row, before.row + step.dy) << c.name;
    EXPECT_EQ(at.facing, c.facing) << c.name << ": the figure faces the way it went";
    StepBack(at, taken);
    ExpectIdentical(before, at, std::string(c.name) + ", taken back");
  }
}

TEST(PositionStep, NoDirectionChangesNothing) {
  const Position before = FromRows({"..", ".."});
  for (const int32_t facing : {0, 5, -1}) {
    Position at = before;
    EXPECT_EQ(Step(at, facing).outcome, MoveOutcome::Blocked) << facing;
    ExpectIdentical(before, at, "facing " + std::to_string(facing));
  }
}

// A random walk of single steps: each step taken back gives the position before it exactly,
// each blocked step leaves it exactly as it was, and the whole walk taken back step by step
// returns through every position it passed to the start. Returns the pairs that vanished.
int32_t WalkAndTakeBack(const Position& start, std::mt19937& random, int32_t steps,
                        const std::string& where) {
  std::vector<Position> passed = {start};
  std::vector<StepTaken> taken;
  Position at = start;
  int32_t vanished = 0;
  for (int32_t i = 0; i < steps; ++i) {
    const int32_t facing = Down + static_cast<int32_t>(random() % 4);
    const StepTaken step = Step(at, facing);
    if (step.outcome == MoveOutcome::Blocked) {
      ExpectIdentical(passed.back(), at, where + ": blocked at step " + std::to_string(i));
      continue;
    }
    vanished += step.outcome == MoveOutcome::Vanish ? 1 : 0;
    Position back = at;
    StepBack(back, step);
    ExpectIdentical(passed.back(), back, where + ": step " + std::to_string(i) + " taken back");
    passed.push_back(at);
    taken.push_back(step);
  }
  EXPECT_EQ(BlocksLeft(at.board), BlocksLeft(start.board) - 2 * vanished) << where;
  for (size_t i = taken.size(); i > 0; --i) {
    StepBack(at, taken[i - 1]);
    ExpectIdentical(passed[i - 1], at, where + ": back to position " + std::to_string(i - 1));
  }
  return vanished;
}

TEST(PositionStep, StepThenStepBackIsTheIdentityOnRandomBoards) {
  std::mt19937 random(7u);
  int32_t vanished = 0;  // the walks must bring back vanished pairs too
  for (const auto& rows : solver::AllSmallBoards()) {
    vanished += WalkAndTakeBack(FromRows(rows), random, 200, "small board " + solver::Joined(rows));
  }
  // Larger boards with every colour, where pushes run long and pairs meet from every side.
  const std::string colours = "RBGYPUK";
  for (int32_t drawn = 0; drawn < 40; ++drawn) {
    solver::RandomRows rows(random, 8, 6);
    for (int32_t w = static_cast<int32_t>(random() % 6); w > 0; --w) {
      rows.FreeCell() = '#';
    }
    for (int32_t p = 0; p < 8; ++p) {
      const char colour = colours[random() % colours.size()];
      rows.FreeCell() = colour;
      rows.FreeCell() = colour;
    }
    vanished += WalkAndTakeBack(FromRows(rows.Rows()), random, 400,
                                "random board " + solver::Joined(rows.Rows()));
  }
  EXPECT_GT(vanished, 0);
}

class PositionAlongASolution : public testing::TestWithParam<int32_t> {};

// Every stored solution played step by step clears its stage, and taken back step by step it
// passes every position again, to the stage's start.
TEST_P(PositionAlongASolution, TakenBackStepByStepReturnsToTheStart) {
  const int32_t stage = GetParam();
  const std::string moves = StoredSolution(stage);
  ASSERT_FALSE(moves.empty());
  Position at{solver::StageBoard(stage), solver::kStartCol, solver::kStartRow, Down};
  std::vector<Position> passed = {at};
  std::vector<StepTaken> taken;
  for (const char move : moves) {
    taken.push_back(Step(at, FacingOfLetter(move)));
    ASSERT_NE(taken.back().outcome, MoveOutcome::Blocked) << "move " << taken.size();
    passed.push_back(at);
  }
  EXPECT_EQ(BlocksLeft(at.board), 0);
  for (size_t i = taken.size(); i > 0; --i) {
    StepBack(at, taken[i - 1]);
    ExpectIdentical(passed[i - 1], at, "back to move " + std::to_string(i - 1));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStage, PositionAlongASolution, testing::Range(1, kStageCount + 1));

TEST(MoveString, LettersAndFacingsEachWay) {
  const struct {
    char letter;
    int32_t facing;
  } cases[] = {{'U', Up}, {'D', Down}, {'L', Left}, {'R', Right}};
  for (const auto& c : cases) {
    EXPECT_EQ(FacingOfLetter(c.letter), c.facing) << c.letter;
    EXPECT_EQ(LetterOfFacing(c.facing), c.letter) << c.letter;
  }
  for (const char other : {'u', 'x', ' ', '\0'}) {
    EXPECT_EQ(FacingOfLetter(other), 0) << static_cast<int>(other);
  }
  EXPECT_EQ(LetterOfFacing(0), '?');
}

TEST(MoveString, PushesOfAMoveString) {
  struct PushesCase {
    const char* name;
    std::vector<std::string> rows;
    std::string moves;
    std::vector<Push> pushes;
  };
  const PushesCase cases[] = {
      {"walks alone", {"...", "..."}, "RDL", {}},
      {"a push and a vanish", {".R.R", "...."}, "RR", {{2, 1, Right}, {3, 1, Right}}},
      {"a push down after a walk", {"..", ".B", ".."}, "RD", {{2, 2, Down}}},
      {"a blocked move, after a push", {".G.#"}, "RR", {}},
      {"a letter that is no move", {".G.."}, "Rx", {}},
  };
  for (const PushesCase& c : cases) {
    const std::vector<Push> pushes = PushesOf(FromRows(c.rows), c.moves);
    ASSERT_EQ(pushes.size(), c.pushes.size()) << c.name;
    for (size_t i = 0; i < pushes.size(); ++i) {
      EXPECT_EQ(pushes[i].col, c.pushes[i].col) << c.name << " " << i;
      EXPECT_EQ(pushes[i].row, c.pushes[i].row) << c.name << " " << i;
      EXPECT_EQ(pushes[i].facing, c.pushes[i].facing) << c.name << " " << i;
    }
  }
}

TEST(SameBoard, ComparesThePlayfieldOnly) {
  const Board board = BoardFromRows({".R.", "B.."});
  Board other = board;
  EXPECT_TRUE(SameBoard(board, other));
  other.cell[kLastPlayCol][kLastPlayRow] = Red;
  EXPECT_FALSE(SameBoard(board, other)) << "the playfield's last cell";
  other = board;
  other.cell[kFirstPlayCol][kFirstPlayRow] = Green;
  EXPECT_FALSE(SameBoard(board, other)) << "its first cell";
  other = board;
  other.cell[kBoardColumns - 1][kBoardRows - 1] = Red;
  EXPECT_TRUE(SameBoard(board, other)) << "the slack outside the ring";
  const Position at{board, 1, 1, Down};
  EXPECT_TRUE(SamePosition(at, {board, 1, 1, Up})) << "the facing aside";
  EXPECT_FALSE(SamePosition(at, {board, 1, 2, Down})) << "another cell";
}

}  // namespace
