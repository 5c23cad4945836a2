// The move rules: walk, push, vanish and blocked, in all four directions, with their counters,
// sound, pause and slide; and the key order and slide gating of a play pass.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/push_rule.h"
#include "board/stage_layouts.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "screens/play_screen.h"
#include "screens/stage_setup.h"
#include "support/trace_capture.h"

namespace {

// Rows of the playfield from (1, 1); '@' is the player on an empty cell. Legend as in the stage
// layouts: . # R B G Y P U K.
GameState StateWith(const std::vector<std::string>& rows) {
  // Everything starts at zero, so blocksLeft can be counted up cell by cell below. InitBoard has
  // to come before the rows are filled in, since it sets up the whole board including the ring.
  GameState state{};
  InitBoard(state);
  ResetPlayer(state);
  // With no sound loaded the handle is -1, which is why the vanish cases expect "PlaySoundOnce
  // -1".
  state.assets.vanishSound = -1;
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      // Text index 0 is playfield column 1, because column 0 and row 0 belong to the ring. The
      // first character of the first row is therefore cell (1, 1).
      const int32_t col = static_cast<int32_t>(x) + 1;
      const int32_t row = static_cast<int32_t>(y) + 1;
      if (rows[y][x] == '@') {
        state.play.position.col = col;
        state.play.position.row = row;
        // The sprite has to agree with the cell before a move, at 32 pixels a cell: an '@' at
        // column 2 gives spriteX 64.
        state.figure.spriteX = 32 * col;
        state.figure.spriteY = 32 * row;
      } else {
        state.play.position.board.cell[col][row] = CellCodeForSymbol(rows[y][x]);
        state.play.blocksLeft += IsBlock(state.play.position.board.cell[col][row]) ? 1 : 0;
      }
    }
  }
  return state;
}

// The reverse of StateWith, so a board after a move can be compared as text. It reads only the
// given width and height, and the ring is not part of the result.
std::vector<std::string> RowsOf(const GameState& state, size_t width, size_t height) {
  std::vector<std::string> rows;
  for (size_t y = 1; y <= height; ++y) {
    std::string row;
    for (size_t x = 1; x <= width; ++x) {
      const auto col = static_cast<int32_t>(x);
      const auto line = static_cast<int32_t>(y);
      // The player hides the cell underneath, so a figure that ended up on a block or a wall would
      // still read as '@'.
      row += (col == state.play.position.col && line == state.play.position.row)
                 ? '@'
                 : kCellSymbols[state.play.position.board.cell[col][line]];
    }
    rows.push_back(row);
  }
  return rows;
}

struct MoveCase {
  const char* name;
  // All rows need the width of the first, because the test reads the board back with
  // before[0].size() for each of them.
  std::vector<std::string> before;
  int32_t facing;
  std::vector<std::string> after;
  int32_t steps;   // stepCount after the move (from 0)
  int32_t blocks;  // blocksLeft change
  // The platform calls expected, in order; a blocked move and a plain walk make none.
  std::vector<std::string> calls;
};

// A vanish looks only at the block pushed and the cell right behind it before the move. "@YYY"
// loses two and leaves the third, and "@B.B" becomes ".@BB" with both partners still there, though
// they now touch.
const std::vector<MoveCase> kMoveCases = {
    {"walk right", {"@.."}, Right, {".@."}, 1, 0, {}},
    {"walk down", {"@", ".", "."}, Down, {".", "@", "."}, 1, 0, {}},
    {"walk into the ring", {"@.."}, Up, {"@.."}, 0, 0, {}},
    {"walk into an inner wall", {"@#."}, Right, {"@#."}, 0, 0, {}},
    {"push into empty", {"@R.."}, Right, {".@R."}, 1, 0, {"Pause 5"}},
    {"push up", {"..", "R.", "@."}, Up, {"R.", "@.", ".."}, 1, 0, {"Pause 5"}},
    {"push left", {".G@"}, Left, {"G@."}, 1, 0, {"Pause 5"}},
    {"push into a wall", {"@R#"}, Right, {"@R#"}, 0, 0, {}},
    {"push into the ring", {"R@"}, Left, {"R@"}, 0, 0, {}},
    {"push into another colour", {"@RB."}, Right, {"@RB."}, 0, 0, {}},
    {"vanish a pair", {"@RR."}, Right, {".@.."}, 1, -2, {"PlaySoundOnce -1", "Pause 5"}},
    {"vanish only the first two of three",
     {"@YYY"},
     Right,
     {".@.Y"},
     1,
     -2,
     {"PlaySoundOnce -1", "Pause 5"}},
    {"a gap between partners is a push", {"@B.B"}, Right, {".@BB"}, 1, 0, {"Pause 5"}},
    {"vanish downwards",
     {"@.", "K.", "K."},
     Down,
     {"..", "@.", ".."},
     1,
     -2,
     {"PlaySoundOnce -1", "Pause 5"}},
};

// GoogleTest finds this overload by its parameter type and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveRules : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveRules, ChangesBoardCountersAndFigureAsTheRuleSays) {
  const MoveCase& c = GetParam();
  // The capture opens before the board is built, so a platform call made during setup would show
  // up in the compared list too.
  TraceCapture capture;
  GameState state = StateWith(c.before);
  const int32_t blocksBefore = state.play.blocksLeft;
  const int32_t colBefore = state.play.position.col;
  const int32_t rowBefore = state.play.position.row;

  TryMove(state, c.facing);

  const size_t width = c.before[0].size();
  EXPECT_EQ(RowsOf(state, width, c.before.size()), c.after);
  EXPECT_EQ(state.play.position.facing, c.facing) << "the figure turns even when blocked";
  EXPECT_EQ(state.play.stepCount, c.steps);
  EXPECT_EQ(state.play.blocksLeft - blocksBefore, c.blocks);
  EXPECT_EQ(capture.Calls(), c.calls);
  // Each case makes one attempt from a count of 0, so a step count of 1 is the same as having
  // moved.
  const bool moved = c.steps == 1;
  const CellStep step = StepFor(c.facing);
  // Four passes of 8 pixels make up the 32 of one cell. "push left" has dx -1, so it expects
  // slideDX -8 and slideDY 0.
  EXPECT_EQ(state.figure.slideStepsLeft, moved ? 4 : 0);
  EXPECT_EQ(state.figure.slideDX, moved ? 8 * step.dx : 0);
  EXPECT_EQ(state.figure.slideDY, moved ? 8 * step.dy : 0);
  EXPECT_EQ(state.figure.spriteX, 32 * colBefore) << "the sprite slides later, pass by pass";
  EXPECT_EQ(state.figure.spriteY, 32 * rowBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveRules, testing::ValuesIn(kMoveCases),
                         [](const testing::TestParamInfo<MoveCase>& p) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter's name, so "walk right" becomes "walk_right". Two case
                           // names must not become equal this way, since names have to be unique.
                           std::string name = p.param.name;
                           for (char& ch : name) {
                             // std::isalnum is undefined for a negative char, hence the cast.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(MoveRules, BlockedMoveRepeatedAddsNoSteps) {
  TraceCapture capture;
  GameState state = StateWith({"@R#"});
  for (int i = 0; i < 5; ++i) TryMove(state, Right);
  EXPECT_EQ(state.play.stepCount, 0);
  EXPECT_TRUE(capture.Calls().empty());
}

TEST(MoveRules, SlideMovesTheSpriteEightPixelsAPassForFourPasses) {
  TraceCapture capture;
  GameState state = StateWith({"@.."});
  TryMove(state, Right);
  for (int pass = 1; pass <= 4; ++pass) {
    AdvanceSlide(state);
    // The sprite goes through 40, 48, 56 and 64, the last being column 2, where the player's
    // position has been since TryMove.
    EXPECT_EQ(state.figure.spriteX, 32 + 8 * pass);
  }
  AdvanceSlide(state);  // nothing left to run: no pause, no movement
  EXPECT_EQ(state.figure.spriteX, 64);
  EXPECT_EQ(capture.Calls(), std::vector<std::string>(4, "Pause 40"));
}

TEST(MoveRules, ReadMoveKeysActsOnTheFirstHeldKeyOnlyEvenWhenItIsBlocked) {
  // Down is blocked by the ring below row 13; Right is held too but is not even read.
  TraceCapture capture({"0 press Down", "0 press Right"});
  // No rows leaves an empty playfield, with the player where ResetPlayer puts it; only the row is
  // changed, to the last one above the bottom ring.
  GameState state = StateWith({});
  state.play.position.row = 13;
  ReadMoveKeys(state);
  EXPECT_EQ(state.play.position.facing, Down);
  EXPECT_EQ(state.play.position.col, 1);
  // One read in the trace shows that a held key ends the search even when its move fails.
  EXPECT_EQ(capture.Calls(), (std::vector<std::string>{"IsKeyDown 208 = 1"}));
}

TEST(MoveRules, ReadMoveKeysTestsDownLeftRightUpInTurn) {
  TraceCapture capture({"0 press Up"});
  // The player stands on row 2 with an empty cell above, so Up, the last key tested, has somewhere
  // to go.
  GameState state = StateWith({".", "@"});
  ReadMoveKeys(state);
  EXPECT_EQ(state.play.position.row, 1);
  EXPECT_EQ(capture.Calls(), (std::vector<std::string>{"IsKeyDown 208 = 0", "IsKeyDown 203 = 0",
                                                       "IsKeyDown 205 = 0", "IsKeyDown 200 = 1"}));
}

TEST(BoardLifeCycle, InitBoardRingsThePlayfieldAndClearPlayfieldKeepsTheRing) {
  GameState state{};
  InitBoard(state);
  for (int32_t x = 0; x < kBoardColumns; ++x) {
    for (int32_t y = 0; y < kBoardRows; ++y) {
      // Rows 0 and 14 are wall across the full width, while the side columns go on to row 15, one
      // past the bottom edge.
      const bool ring = y == 0 || y == 14 || ((x == 0 || x == 19) && y <= 15);
      EXPECT_EQ(state.play.position.board.cell[x][y], ring ? Wall : Empty) << x << "," << y;
    }
  }
  state.play.position.board.cell[5][5] = Red;
  // The last playfield cell, next to both the right and the bottom ring, so a clear that stops one
  // column or row short is caught.
  state.play.position.board.cell[18][13] = Wall;
  ClearPlayfield(state);
  GameState fresh{};
  InitBoard(fresh);
  // Comparing all bytes with a new board catches a block left behind as well as a ring cell wiped
  // by mistake.
  EXPECT_EQ(std::memcmp(&state.play.position.board, &fresh.play.position.board, sizeof(Board)), 0);
}

}  // namespace
