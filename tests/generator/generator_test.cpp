// Generated stages: the same from the same seed and choices, read back by the pack loader as
// written, cleared by their own solutions under the game's rule, and kept in the asked band.
#include "generator/generator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/pack_writer.h"
#include "board/position.h"
#include "board/share_code.h"
#include "generator/daily.h"

namespace {

struct ChoiceCase {
  uint64_t seed;
  int32_t band;
  int32_t pairs;
  int32_t colours;
  int32_t width;
  int32_t height;
};

// Small budgets keep the test quick; every band but the slowest is here.
const ChoiceCase kChoices[] = {
    {1, 1, 0, 0, 0, 0},  {42, 2, 0, 0, 0, 0},    {7, 3, 0, 0, 0, 0},
    {99, 1, 2, 1, 6, 6}, {2026, 2, 3, 3, 8, 5},  {18446744073709551615ull, 1, 0, 0, 0, 0},
    {5, 0, 2, 2, 5, 5},  {31337, 4, 0, 0, 0, 0},
};

generator::Choices ChoicesOf(const ChoiceCase& c) {
  generator::Choices choices;
  choices.seed = c.seed;
  choices.band = c.band;
  choices.pairs = c.pairs;
  choices.colours = c.colours;
  choices.width = c.width;
  choices.height = c.height;
  choices.solveNodes = 8000;
  return choices;
}

std::string CodeOf(const PackStage& stage) { return WriteShareCode(stage).code; }

// Each case's stage made once for the tests that read it (generating is most of their time);
// the determinism test makes each a second time.
const std::vector<generator::Made>& MadeOnce() {
  static const std::vector<generator::Made> made = [] {
    std::vector<generator::Made> all;
    for (const ChoiceCase& c : kChoices) {
      all.push_back(generator::MakeStage(ChoicesOf(c)));
    }
    return all;
  }();
  return made;
}

TEST(GeneratorTest, SameSeedAndChoicesMakeTheSameStage) {
  std::vector<std::string> codes;
  for (size_t i = 0; i < std::size(kChoices); ++i) {
    const ChoiceCase& c = kChoices[i];
    const generator::Made& first = MadeOnce()[i];
    const generator::Made second = generator::MakeStage(ChoicesOf(c));
    ASSERT_TRUE(first.made) << "seed " << c.seed << ": " << first.why;
    ASSERT_TRUE(second.made) << "seed " << c.seed << ": " << second.why;
    EXPECT_EQ(CodeOf(first.stage), CodeOf(second.stage)) << "seed " << c.seed;
    EXPECT_EQ(first.moves, second.moves) << "seed " << c.seed;
    EXPECT_EQ(first.tries, second.tries) << "seed " << c.seed;
    codes.push_back(CodeOf(first.stage));
  }
  // Different seeds make different stages.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(std::unique(codes.begin(), codes.end()), codes.end());
}

TEST(GeneratorTest, StagesReadBackAndTheirSolutionsClearThem) {
  StagePack pack;
  pack.title = "Generated";
  pack.author = "test";
  const std::vector<generator::Made>& made = MadeOnce();
  for (const generator::Made& one : made) {
    ASSERT_TRUE(one.made) << one.why;
    pack.stages.push_back(one.stage);
  }
  const PackReading reading = ReadStagePack(WriteStagePack(pack));
  ASSERT_TRUE(reading.Accepted());
  ASSERT_EQ(reading.pack.stages.size(), made.size());
  for (size_t i = 0; i < made.size(); ++i) {
    const PackStage& read = reading.pack.stages[i];
    const ChoiceCase& c = kChoices[i];
    EXPECT_TRUE(SameBoard(read.board, made[i].stage.board)) << "stage " << i + 1;
    EXPECT_EQ(generator::CheckLayout(read.board, read.startCol, read.startRow),
              generator::Rejection::None);
    if (c.band != 0) {
      EXPECT_EQ(made[i].rating.band, c.band) << "stage " << i + 1;
    }
    // The figure's room is no larger than the asked size, and stands in the playfield's middle:
    // as much wall left of it as right (give or take one), and above as below.
    const generator::Choices shaped = generator::WithBandDefaults(ChoicesOf(c));
    int32_t left = kLastPlayCol, right = kFirstPlayCol, top = kLastPlayRow, bottom = kFirstPlayRow;
    for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
      for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
        if (read.board.cell[col][row] != Wall) {
          left = std::min(left, col);
          right = std::max(right, col);
          top = std::min(top, row);
          bottom = std::max(bottom, row);
        }
      }
    }
    EXPECT_LE(right - left + 1, shaped.width) << "stage " << i + 1;
    EXPECT_LE(bottom - top + 1, shaped.height) << "stage " << i + 1;
    EXPECT_LE(std::abs((left - kFirstPlayCol) - (kLastPlayCol - right)), 1) << "stage " << i + 1;
    EXPECT_LE(std::abs((top - kFirstPlayRow) - (kLastPlayRow - bottom)), 1) << "stage " << i + 1;
    Position at;
    at.board = read.board;
    at.col = read.startCol;
    at.row = read.startRow;
    for (char letter : made[i].moves) {
      const int32_t facing = letter == 'U'   ? Up
                             : letter == 'D' ? Down
                             : letter == 'L' ? Left
                                             : Right;
      ASSERT_NE(Step(at, facing).outcome, MoveOutcome::Blocked) << "stage " << i + 1;
    }
    EXPECT_EQ(BlocksLeft(at.board), 0) << "stage " << i + 1;
  }
}

TEST(GeneratorTest, BadChoicesAreRefusedWithAReason) {
  struct Case {
    generator::Choices choices;
    const char* why;
  };
  generator::Choices band;
  band.band = 6;
  generator::Choices crowded;
  crowded.pairs = 9;
  crowded.width = 6;
  crowded.height = 5;
  generator::Choices wide;
  wide.width = 19;
  generator::Choices colours;
  colours.pairs = 2;
  colours.colours = 3;
  for (const Case& c : {Case{band, "band"}, Case{crowded, "too many"}, Case{wide, "does not fit"},
                        Case{colours, "more colours"}}) {
    const generator::Made made = generator::MakeStage(c.choices);
    EXPECT_FALSE(made.made);
    EXPECT_NE(made.why.find(c.why), std::string::npos) << made.why;
  }
}

// The daily stage of a fixed date, stored once the generator was settled: a change to the
// generator, the solver or the rating that changes what players get on a day shows here.
TEST(GeneratorTest, DailyStageOfAFixedDate) {
  generator::Date date;
  ASSERT_EQ(generator::ReadDate("2026-12-16", date), "");
  const generator::Made made = generator::MakeStage(generator::DailyChoices(date));
  ASSERT_TRUE(made.made) << made.why;
  EXPECT_EQ(CodeOf(made.stage), "11XK2P8NANANANANANANANAN94HC9AJHMCNAB115AJ52DAHD49AHS80CFJCSF");
}

}  // namespace
