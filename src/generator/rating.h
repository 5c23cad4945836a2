// How hard a stage is, from the solver's work and its solution rather than the move count alone,
// and the five bands a player sees, named in both the game's languages.
#pragma once

#include <cstdint>
#include <string>

#include "board/cell.h"

namespace generator {

constexpr int32_t kBandCount = 5;

struct BandName {
  const char* english;
  const char* japanese;  // UTF-8
};
// Bands 1..kBandCount; the game shows these.
const BandName& NameOfBand(int32_t band);

struct Rating {
  int32_t moves = 0;
  int32_t pushes = 0;
  // Pushes of another block than the push before: how often the player must switch plans.
  int32_t blockChanges = 0;
  // Runs of pushes of one block in one direction: a long straight shove is one idea, not many.
  int32_t runs = 0;
  // Pushes that send a block back the way its own last push came: the detours a player finds
  // only by seeing that the direct route jams.
  int32_t reversals = 0;
  int32_t pairs = 0;
  // Positions the solver expanded before its first solution: how hard the search found it.
  int64_t searchNodes = 0;
  double score = 0.0;
  int32_t band = 1;
};

// The score's band: 1..kBandCount.
int32_t BandOfScore(double score);
// The least score of a band (band 1: 0).
double BandFloor(int32_t band);

// Rates `moves`, a solution of the stage with the figure at (col, row), found after
// `searchNodes` positions. Moves that do not clear the stage rate as band 1 with score 0.
Rating RateSolution(const Board& board, int32_t col, int32_t row, const std::string& moves,
                    int64_t searchNodes);

}  // namespace generator
