// The stage layouts against an independent table of their block and wall counts, and LoadStage.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "board/stage_layouts.h"
#include "game/game_state.h"
#include "screens/stage_setup.h"

namespace {

// Stage, group, total, then Red Blue Green Yellow Pink Purple Black, then inner walls.
struct StageCounts {
  int32_t stage;
  int32_t group;
  int32_t total;
  // Indexed by cell code minus Red, so the order of the columns must follow the order of the
  // colour codes.
  std::array<int32_t, 7> colours;
  int32_t walls;
};

// In each row the colours add up to the total, as in stage 1 with 4 + 4 + 4 + 2 = 14, and each
// colour's count is even, so its blocks can pair off.
const StageCounts kCounts[] = {
    {1, 1, 14, {4, 4, 4, 2, 0, 0, 0}, 0},   {2, 1, 20, {6, 6, 4, 4, 0, 0, 0}, 5},
    {3, 1, 24, {6, 6, 6, 6, 0, 0, 0}, 23},  {4, 1, 30, {8, 8, 6, 8, 0, 0, 0}, 25},
    {5, 1, 32, {8, 8, 8, 8, 0, 0, 0}, 32},  {6, 2, 22, {4, 4, 6, 4, 4, 0, 0}, 10},
    {7, 2, 24, {6, 4, 4, 6, 4, 0, 0}, 21},  {8, 2, 24, {6, 4, 6, 4, 4, 0, 0}, 22},
    {9, 2, 26, {6, 6, 6, 4, 4, 0, 0}, 33},  {10, 2, 22, {4, 4, 6, 4, 4, 0, 0}, 79},
    {11, 3, 24, {4, 4, 4, 4, 4, 4, 0}, 31}, {12, 3, 24, {4, 4, 4, 4, 4, 4, 0}, 33},
    {13, 3, 28, {4, 4, 4, 8, 4, 4, 0}, 34}, {14, 3, 24, {4, 4, 4, 4, 4, 4, 0}, 77},
    {15, 3, 28, {6, 4, 4, 6, 4, 4, 0}, 65}, {16, 4, 28, {4, 4, 4, 4, 4, 4, 4}, 40},
    {17, 4, 32, {4, 6, 4, 4, 4, 6, 4}, 45}, {18, 4, 36, {8, 4, 6, 6, 4, 4, 4}, 41},
    {19, 4, 44, {6, 6, 6, 8, 6, 6, 6}, 38}, {20, 4, 38, {6, 6, 6, 6, 6, 4, 4}, 64},
};

// InitBoard has to come before LoadStage: the cells around the playfield are its work, and
// LoadStage is expected to leave them as they are.
GameState FreshState() {
  GameState state{};
  InitBoard(state);
  return state;
}

// GoogleTest finds this by its name and the argument's namespace, and then prints a failing
// parameter as "stage 7" instead of raw bytes.
void PrintTo(const StageCounts& c, std::ostream* os) { *os << "stage " << c.stage; }

class EveryStage : public testing::TestWithParam<StageCounts> {};

TEST_P(EveryStage, LoadsWithTheCountedBlocksWallsAndAnIntactRing) {
  const StageCounts& expected = GetParam();
  GameState state = FreshState();
  LoadStage(state, expected.stage);

  std::array<int32_t, 7> colours{};
  int32_t walls = 0;
  for (int32_t x = kFirstPlayCol; x <= kLastPlayCol; ++x) {
    for (int32_t y = kFirstPlayRow; y <= kLastPlayRow; ++y) {
      const int32_t cell = state.play.position.board.cell[x][y];
      // These two are assertions that stop the test, because the cell code is turned into an array
      // index just below. A code outside the range must not get that far.
      ASSERT_GE(cell, Empty);
      ASSERT_LE(cell, Black);
      if (IsBlock(cell)) colours[static_cast<size_t>(cell - Red)] += 1;
      if (cell == Wall) walls += 1;
    }
  }
  EXPECT_EQ(colours, expected.colours);
  // Only playfield cells were counted, so walls in the surrounding ring are not part of the
  // expected number.
  EXPECT_EQ(walls, expected.walls);
  EXPECT_EQ(state.play.blocksLeft, expected.total);
  EXPECT_EQ(LayoutOf(expected.stage).blockTotal, expected.total);
  EXPECT_EQ(ThemeGroupOf(expected.stage), expected.group);
  EXPECT_EQ(state.play.position.board.cell[1][1], Empty) << "the player starts here";

  // LoadStage writes nothing outside the playfield.
  GameState ring = FreshState();
  // Walks the whole board and compares each cell outside the playfield with a state that only
  // InitBoard has touched.
  for (int32_t x = 0; x < kBoardColumns; ++x) {
    for (int32_t y = 0; y < kBoardRows; ++y) {
      const bool playfield =
          x >= kFirstPlayCol && x <= kLastPlayCol && y >= kFirstPlayRow && y <= kLastPlayRow;
      if (!playfield) {
        EXPECT_EQ(state.play.position.board.cell[x][y], ring.play.position.board.cell[x][y])
            << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryStage, testing::ValuesIn(kCounts),
                         [](const testing::TestParamInfo<StageCounts>& p) {
                           // The stage number makes each name unique, which GoogleTest demands of
                           // the tests in a suite.
                           return "Stage" + std::to_string(p.param.stage);
                         });

TEST(LoadStage, AfterPlayAndAfterAnotherStageGivesTheCatalogueBoardAgain) {
  GameState reference = FreshState();
  LoadStage(reference, 1);

  GameState state = FreshState();
  LoadStage(state, 10);  // the most walled stage, to leave walls behind if any could be
  LoadStage(state, 1);
  // What an attempt leaves behind: a pushed block, a vanished pair, a lower count.
  state.play.position.board.cell[3][3] = Empty;
  state.play.position.board.cell[3][5] = Red;
  state.play.position.board.cell[10][6] = Empty;
  state.play.position.board.cell[10][7] = Empty;
  // Any value other than stage 1's total of 14 would do: it shows that LoadStage sets the count
  // again rather than keeping it.
  state.play.blocksLeft = 10;
  LoadStage(state, 1);
  // Compares the whole board byte by byte, ring included, so a single cell left over from stage 10
  // or from the changes above fails the test.
  EXPECT_EQ(std::memcmp(&state.play.position.board, &reference.play.position.board, sizeof(Board)),
            0);
  EXPECT_EQ(state.play.blocksLeft, 14);
}

}  // namespace
