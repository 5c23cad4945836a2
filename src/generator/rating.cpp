// The rating's features and their weights. The weights were set by the calibration of
// `tessarind-generate --calibrate` (docs/generator.md): the built-in stages and the shipped pack
// were made to grow harder stage by stage, and the score follows those orders more closely than
// the move count does.
#include "generator/rating.h"

#include <algorithm>
#include <cmath>

#include "board/move_string.h"
#include "board/position.h"
#include "solver/replay.h"

namespace generator {

namespace {

constexpr BandName kBandNames[kBandCount] = {
    {"Gentle", "やさしい"}, {"Easy", "かんたん"},     {"Medium", "ふつう"},
    {"Hard", "むずかしい"}, {"Fiendish", "ごくむず"},
};

// The least score of bands 2..5.
constexpr double kBandFloors[kBandCount - 1] = {8.0, 12.0, 16.0, 21.0};

}  // namespace

const BandName& NameOfBand(int32_t band) { return kBandNames[std::clamp(band, 1, kBandCount) - 1]; }

int32_t BandOfScore(double score) {
  int32_t band = 1;
  for (double floor : kBandFloors) {
    if (score >= floor) {
      ++band;
    }
  }
  return band;
}

double BandFloor(int32_t band) {
  return band <= 1 ? 0.0 : kBandFloors[std::min(band, kBandCount) - 2];
}

Rating RateSolution(const Board& board, int32_t col, int32_t row, const std::string& moves,
                    int64_t searchNodes) {
  Rating rating;
  const solver::ReplayResult replay = solver::Replay(board, col, row, moves);
  if (!replay.legal || !replay.cleared) {
    return rating;
  }
  Position start;
  start.board = board;
  start.col = col;
  start.row = row;
  rating.moves = static_cast<int32_t>(moves.size());
  rating.pairs = BlocksLeft(board) / 2;
  rating.searchNodes = searchNodes;
  // The block each push moves is followed by where the push before left it.
  int32_t lastCol = -1;
  int32_t lastRow = -1;
  int32_t lastFacing = 0;
  for (const Push& push : PushesOf(start, moves)) {
    ++rating.pushes;
    const bool sameBlock = push.col == lastCol && push.row == lastRow;
    if (!sameBlock && rating.pushes > 1) {
      ++rating.blockChanges;
    }
    if (!sameBlock || push.facing != lastFacing) {
      ++rating.runs;
    }
    const bool backwards = (push.facing == Up && lastFacing == Down) ||
                           (push.facing == Down && lastFacing == Up) ||
                           (push.facing == Left && lastFacing == Right) ||
                           (push.facing == Right && lastFacing == Left);
    if (sameBlock && backwards) {
      ++rating.reversals;
    }
    const CellStep step = StepFor(push.facing);
    lastCol = push.col + step.dx;
    lastRow = push.row + step.dy;
    lastFacing = push.facing;
  }
  // Each run of pushes is a step of the plan, a change of block or a push back the way a block
  // came a harder one; the search's effort counts by its order of magnitude, since it grows
  // exponentially with the depth of a trap; the pairs are things to keep in mind at once, and the
  // moves, a tenth each, the length of the plan. The calibration chose these weights.
  rating.score = 0.1 * rating.moves + 1.0 * rating.pairs + 0.25 * rating.blockChanges +
                 0.5 * rating.runs + 1.0 * rating.reversals +
                 1.5 * std::log2(1.0 + static_cast<double>(searchNodes) / 16.0);
  rating.band = BandOfScore(rating.score);
  return rating;
}

}  // namespace generator
