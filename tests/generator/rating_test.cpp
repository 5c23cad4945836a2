// The rating on stages of plainly growing difficulty: a lone pair, a pack's lessons, then the
// built-in stages 1 and 20 with their stored solutions. Each scores above the one before.
#include "generator/rating.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "board_rows.h"
#include "generator/generator.h"
#include "generator/solutions_text.h"

namespace {

// Rates stages by way of the solver and RateSolution, then checks the order of the scores, the
// counted features and the table of bands. StoredSolution supplies moves for the built-in stages;
// an empty string from it makes Rate search for moves itself. Rate also runs a first, smaller
// search on every stage, because the rating takes a node count besides the moves.
std::string StoredSolution(int32_t stage) {
  std::ifstream file(std::string(TESSARIND_SOURCE_DIR) + "/Data/solutions.txt");
  std::string line;
  while (std::getline(file, line)) {
    const auto record = generator::ReadSolutionLine(line);
    if (record && record->stage == stage) {
      return record->moves;
    }
  }
  return "";
}

generator::Rating Rate(const PackStage& stage, const std::string& stored) {
  // This search is run for its node count. Its moves serve only to tell whether it found a
  // solution; they are never the ones rated.
  solver::SolveOptions first = generator::GeneratorSolveOptions(5000);
  first.improve = false;
  first.prove = false;
  const solver::SolveReport found =
      solver::Solve(stage.board, stage.startCol, stage.startRow, first);
  // A search that found nothing counts as the full 5000, so a stage too hard for it gets the
  // highest figure used here.
  const int64_t nodes = found.moves.empty() ? 5000 : static_cast<int64_t>(found.nodes);
  std::string moves = stored;
  // The second search gets a larger budget and keeps its options as they come. Should it find
  // nothing too, empty moves go on to the rating, and the caller's check for more than 0 moves
  // reports it.
  if (moves.empty()) {
    moves = solver::Solve(stage.board, stage.startCol, stage.startRow,
                          generator::GeneratorSolveOptions(20000))
                .moves;
  }
  return generator::RateSolution(stage.board, stage.startCol, stage.startRow, moves, nodes);
}

TEST(RatingTest, GrowsWithPlainlyHarderStages) {
  const std::vector<std::pair<const char*, generator::Rating>> rated = {
      {"a lone pair", Rate(StageOfRows({"@.R..R."}), "")},
      {"two pairs round a wall",
       Rate(StageOfRows({"@...#...", ".##.#.R.", "..#.#...", "B.#...R.", "...B...."}), "")},
      {"three colours",
       Rate(StageOfRows({"@.......", ".R.G.B..", "........", ".B.R.G..", "........"}), "")},
      {"built-in stage 1", Rate(BuiltInStage(1), StoredSolution(1))},
      {"built-in stage 20", Rate(BuiltInStage(20), StoredSolution(20))},
  };
  // The order of the list is part of the test, as each stage is held against the one before.
  // Scores must rise strictly, while neighbours may share a band.
  for (size_t i = 0; i < rated.size(); ++i) {
    EXPECT_GT(rated[i].second.moves, 0) << rated[i].first << ": no solution rated";
    if (i > 0) {
      EXPECT_GT(rated[i].second.score, rated[i - 1].second.score)
          << rated[i].first << " against " << rated[i - 1].first;
      EXPECT_GE(rated[i].second.band, rated[i - 1].second.band) << rated[i].first;
    }
  }
  // Pins both ends of the scale, so scores that rise but stay within the lower bands still fail.
  EXPECT_EQ(rated.front().second.band, 1);
  EXPECT_EQ(rated.back().second.band, generator::kBandCount);
}

// Moves that do not clear the stage are not rated up: a player could not follow them.
TEST(RatingTest, MovesThatDoNotClearRateNothing) {
  const PackStage stage = StageOfRows({"@.R..R."});
  // Counting columns from 0, the first R walks to column 1 and the second pushes the block from 2
  // to 3, short of its match at 5. Two more pushes, as in "RRRR" below, take it through 4 onto 5
  // and clear the pair.
  EXPECT_EQ(generator::RateSolution(stage.board, stage.startCol, stage.startRow, "RR", 0).score,
            0.0);
  EXPECT_GT(generator::RateSolution(stage.board, stage.startCol, stage.startRow, "RRRR", 0).score,
            0.0);
}

// One block pushed right twice: one run, no change of block, one pair.
TEST(RatingTest, FeaturesOfAStraightShove) {
  // The player stands against the block, so both moves are pushes: column 1 to 2, then 2 to 3 onto
  // its match.
  const PackStage stage = StageOfRows({"@R.R."});
  const generator::Rating rating =
      generator::RateSolution(stage.board, stage.startCol, stage.startRow, "RR", 40);
  EXPECT_EQ(rating.moves, 2);
  EXPECT_EQ(rating.pushes, 2);
  EXPECT_EQ(rating.runs, 1);
  EXPECT_EQ(rating.blockChanges, 0);
  EXPECT_EQ(rating.reversals, 0);
  EXPECT_EQ(rating.pairs, 1);
  EXPECT_EQ(rating.searchNodes, 40);
}

TEST(RatingTest, BandsHaveNamesInBothLanguagesAndRisingFloors) {
  for (int32_t band = 1; band <= generator::kBandCount; ++band) {
    EXPECT_STRNE(generator::NameOfBand(band).english, "");
    EXPECT_STRNE(generator::NameOfBand(band).japanese, "");
    // A floor belongs to its own band, and a score 0.01 under it to the band below. Band 1 has
    // none below, so it skips the second check.
    EXPECT_EQ(generator::BandOfScore(generator::BandFloor(band)), band);
    if (band > 1) {
      EXPECT_EQ(generator::BandOfScore(generator::BandFloor(band) - 0.01), band - 1);
    }
  }
  EXPECT_STREQ(generator::NameOfBand(1).english, "Gentle");
  EXPECT_STREQ(generator::NameOfBand(5).english, "Fiendish");
}

}  // namespace
