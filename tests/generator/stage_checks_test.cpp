// The layout rules on small rooms made by hand: each breaks one rule and is rejected for it, and
// a room that breaks none passes.
#include "generator/stage_checks.h"

#include <gtest/gtest.h>

#include "board_rows.h"

namespace {

struct RoomCase {
  const char* what;
  std::vector<std::string> rows;
  generator::Rejection expected;
};

const RoomCase kRooms[] = {
    {"open 3x3 area", {"@....#", ".R.#..", "...R..", "#.#..."}, generator::Rejection::OpenArea},
    {"floor beyond a wall",
     {"@.#.#.", ".R#...", "#.#R#.", "..#..#"},
     generator::Rejection::CutOffFloor},
    {"block in a corner",
     {"R.#..#", ".@..R.", "#.#..#", "..#..."},
     generator::Rejection::ImmovableBlock},
    {"a pair one push apart",
     {"@RR.#.", "#...#.", "..#...", "#.#.#."},
     generator::Rejection::OnePushClear},
    {"blocks held to two walls apart",
     {"#.R..#", "..#...", "@..#..", "#..R.#"},
     generator::Rejection::DeadStart},
    {"a fair room", {"@.#..#", ".R...#", "#.#R..", "..#..."}, generator::Rejection::None},
};

TEST(StageChecksTest, EachRoomIsRejectedForItsOwnRule) {
  for (const RoomCase& room : kRooms) {
    const PackStage stage = StageOfRows(room.rows);
    EXPECT_EQ(generator::CheckLayout(stage.board, stage.startCol, stage.startRow), room.expected)
        << room.what << ": "
        << generator::RejectionName(
               generator::CheckLayout(stage.board, stage.startCol, stage.startRow));
  }
}

// The one push must clear the last pair: a pair one push apart beside another pair is a start.
TEST(StageChecksTest, OnePushClearsOnlyWhenNothingIsLeft) {
  const PackStage two = StageOfRows({"@RR.#.", "#...#.", "..#B..", "#.#.#B"});
  EXPECT_FALSE(generator::OnePushClears(two.board, two.startCol, two.startRow));
  const PackStage one = StageOfRows({"@RR.#.", "#...#.", "..#...", "#.#.#."});
  EXPECT_TRUE(generator::OnePushClears(one.board, one.startCol, one.startRow));
}

}  // namespace
