// The generator's loop: carve a room, put pairs of blocks and the figure in it, reject what the
// layout rules refuse, solve it on a budget of positions, rate the solution, keep it in band.
#include "generator/generator.h"

#include <algorithm>
#include <vector>

#include "board/move_string.h"
#include "board/position.h"
#include "board/share_code.h"
#include "generator/random.h"
#include "generator/room.h"

namespace generator {

namespace {

struct BandShape {
  int32_t pairs;
  int32_t colours;
  int32_t width;
  int32_t height;
};
// What each band is made of unless asked otherwise: more pairs, colours and room as it grows.
constexpr BandShape kBandShapes[kBandCount] = {
    {2, 2, 6, 5}, {3, 2, 7, 6}, {3, 3, 8, 6}, {4, 3, 9, 7}, {5, 4, 10, 8},
};

constexpr int32_t kColours[7] = {Red, Blue, Green, Yellow, Pink, Purple, Black};

// A solution with fewer moves than this is too short to be a puzzle in any band.
constexpr int32_t kLeastMoves = 8;

struct Placed {
  Board board{};
  int32_t col = 0;
  int32_t row = 0;
};

// Pairs of blocks on cells where each can be pushed, and the figure on a free floor cell.
bool PlacePieces(Random& random, const Choices& choices, Placed& placed) {
  std::vector<std::pair<int32_t, int32_t>> floor;
  for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
    for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
      if (placed.board.cell[col][row] == Empty) {
        floor.emplace_back(col, row);
      }
    }
  }
  if (static_cast<int32_t>(floor.size()) < 2 * choices.pairs + 3) {
    return false;
  }
  // The first `colours` of the seven, in an order of the seed's own.
  int32_t palette[7];
  std::copy(std::begin(kColours), std::end(kColours), palette);
  for (int32_t i = 6; i > 0; --i) {
    std::swap(palette[i], palette[random.Below(i + 1)]);
  }
  for (int32_t block = 0; block < 2 * choices.pairs; ++block) {
    // A few draws for a cell the block can leave; a room without one is rejected later.
    int32_t at = random.Below(static_cast<int32_t>(floor.size()));
    for (int32_t draw = 0;
         draw < 8 && !CanBePushed(placed.board, floor[at].first, floor[at].second); ++draw) {
      at = random.Below(static_cast<int32_t>(floor.size()));
    }
    placed.board.cell[floor[at].first][floor[at].second] = palette[(block / 2) % choices.colours];
    floor.erase(floor.begin() + at);
  }
  const int32_t at = random.Below(static_cast<int32_t>(floor.size()));
  placed.col = floor[at].first;
  placed.row = floor[at].second;
  return true;
}

struct Solved {
  Rejection rejection = Rejection::NotSolved;
  solver::SolveReport report;
  Rating rating;
};

// The first solution's search alone tells how hard it was to find; the full solve then shortens
// it, and proves it the fewest where the budget allows.
Solved SolveAndRate(const Placed& placed, int64_t nodes, const std::atomic<bool>* cancel) {
  Solved solved;
  solver::SolveOptions first = GeneratorSolveOptions(nodes);
  first.improve = false;
  first.prove = false;
  const solver::SolveReport found = solver::Solve(placed.board, placed.col, placed.row, first, {}, cancel);
  if (found.moves.empty()) {
    return solved;
  }
  solved.report =
      solver::Solve(placed.board, placed.col, placed.row, GeneratorSolveOptions(nodes), {}, cancel);
  if (solved.report.moves.empty()) {
    solved.report = found;
  }
  solved.rating = RateSolution(placed.board, placed.col, placed.row, solved.report.moves,
                               static_cast<int64_t>(found.nodes));
  solved.rejection =
      solved.rating.moves < kLeastMoves || solved.rating.pushes <= solved.rating.pairs
          ? Rejection::TooShort
          : Rejection::None;
  return solved;
}

// Walls on every floor cell that neither the figure nor a block stands on while `moves` play.
Board Tidy(const Placed& placed, const std::string& moves) {
  bool used[kBoardColumns][kBoardRows] = {};
  Position at;
  at.board = placed.board;
  at.col = placed.col;
  at.row = placed.row;
  const auto mark = [&] {
    used[at.col][at.row] = true;
    for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
      for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
        used[col][row] = used[col][row] || IsBlock(at.board.cell[col][row]);
      }
    }
  };
  mark();
  for (char letter : moves) {
    Step(at, FacingOfLetter(letter));
    mark();
  }
  Board tidy = placed.board;
  for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
    for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
      if (tidy.cell[col][row] == Empty && !used[col][row]) {
        tidy.cell[col][row] = Wall;
      }
    }
  }
  return tidy;
}

}  // namespace

Choices WithBandDefaults(Choices choices) {
  const BandShape& shape = kBandShapes[std::clamp(choices.band, 1, kBandCount) - 1];
  choices.pairs = choices.pairs > 0 ? choices.pairs : shape.pairs;
  choices.colours = choices.colours > 0 ? choices.colours : std::min(shape.colours, choices.pairs);
  choices.width = choices.width > 0 ? choices.width : shape.width;
  choices.height = choices.height > 0 ? choices.height : shape.height;
  return choices;
}

std::string CheckChoices(const Choices& given) {
  if (given.band < 0 || given.band > kBandCount) {
    return "unknown band " + std::to_string(given.band) + " (the bands are 1 to 5)";
  }
  const Choices choices = WithBandDefaults(given);
  if (choices.width < 4 || choices.width > kLastPlayCol || choices.height < 4 ||
      choices.height > kLastPlayRow) {
    return "a room of " + std::to_string(choices.width) + "x" + std::to_string(choices.height) +
           " does not fit: from 4x4 to 18x13";
  }
  if (choices.pairs < 1 || choices.pairs > 20) {
    return "pairs must be 1 to 20";
  }
  // About a third of a room is wall; blocks on more than a third of the rest leave no room to
  // walk between them.
  if (6 * choices.pairs > choices.width * choices.height) {
    return std::to_string(choices.pairs) + " pairs are too many for a room of " +
           std::to_string(choices.width) + "x" + std::to_string(choices.height) + " (at most " +
           std::to_string(choices.width * choices.height / 6) + ")";
  }
  if (choices.colours < 1 || choices.colours > 7) {
    return "colours must be 1 to 7";
  }
  if (choices.colours > choices.pairs) {
    return "more colours than pairs: each colour needs a pair";
  }
  if (choices.solveNodes < 1 || choices.maxTries < 1) {
    return "the budget must be at least one position and one try";
  }
  return "";
}

uint64_t StageSeed(uint64_t seed, int32_t index) {
  uint64_t state = seed ^ (0xD1B54A32D192ED03ull * static_cast<uint64_t>(index + 1));
  return SplitMix(state);
}

solver::SolveOptions GeneratorSolveOptions(int64_t nodes) {
  solver::SolveOptions options;
  options.budgetSeconds = 0;
  options.budgetNodes = nodes;
  options.workers = 1;
  // The tables of a small room's search stay small; the web build has little memory to give.
  options.budgetMb = 256;
  return options;
}

Made MakeStage(const Choices& given) {
  Made made;
  made.why = CheckChoices(given);
  if (!made.why.empty()) {
    return made;
  }
  const Choices choices = WithBandDefaults(given);
  Random random(choices.seed);
  for (made.tries = 1; made.tries <= choices.maxTries; ++made.tries) {
    if (choices.cancel != nullptr && choices.cancel->load()) {
      made.why = "cancelled";
      return made;
    }
    Placed placed;
    placed.board = CarveRoom(random, choices.width, choices.height);
    if (!PlacePieces(random, choices, placed)) {
      ++made.rejected[static_cast<int32_t>(Rejection::Cramped)];
      continue;
    }
    Rejection rejection = CheckLayout(placed.board, placed.col, placed.row);
    Solved solved;
    if (rejection == Rejection::None) {
      solved = SolveAndRate(placed, choices.solveNodes, choices.cancel);
      rejection = solved.rejection;
      if (rejection == Rejection::None && choices.tidy) {
        // The room without the floor the solution never touches: fewer dead ends that lead
        // nowhere. Kept only when it still keeps every rule, rated afresh.
        Placed tidy = placed;
        tidy.board = Tidy(placed, solved.report.moves);
        if (!SameBoard(tidy.board, placed.board) &&
            CheckLayout(tidy.board, tidy.col, tidy.row) == Rejection::None) {
          const Solved tidySolved = SolveAndRate(tidy, choices.solveNodes, choices.cancel);
          if (tidySolved.rejection == Rejection::None) {
            placed = tidy;
            solved = tidySolved;
          }
        }
      }
      if (rejection == Rejection::None && choices.band != 0 && solved.rating.band != choices.band) {
        rejection = Rejection::OutOfBand;
      }
    }
    if (rejection != Rejection::None) {
      ++made.rejected[static_cast<int32_t>(rejection)];
      continue;
    }
    made.made = true;
    made.stage.board = placed.board;
    made.stage.startCol = placed.col;
    made.stage.startRow = placed.row;
    CentreOnPlayfield(made.stage);
    made.stage.blockTotal = BlocksLeft(made.stage.board);
    made.stage.theme = 1 + random.Below(4);
    made.moves = solved.report.moves;
    made.verdict = solved.report.verdict;
    made.rating = solved.rating;
    return made;
  }
  made.tries = choices.maxTries;
  made.why = "no stage of band " + std::to_string(choices.band) + " in " +
             std::to_string(choices.maxTries) + " tries";
  return made;
}

void CentreOnPlayfield(PackStage& stage) {
  int32_t left = kLastPlayCol;
  int32_t right = kFirstPlayCol;
  int32_t top = kLastPlayRow;
  int32_t bottom = kFirstPlayRow;
  for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
    for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
      if (stage.board.cell[col][row] != Wall) {
        left = std::min(left, col);
        right = std::max(right, col);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
      }
    }
  }
  if (left > right) {
    return;  // no floor at all: nothing to place
  }
  const int32_t width = right - left + 1;
  const int32_t height = bottom - top + 1;
  const int32_t dx = kFirstPlayCol + (kLastPlayCol - kFirstPlayCol + 1 - width) / 2 - left;
  const int32_t dy = kFirstPlayRow + (kLastPlayRow - kFirstPlayRow + 1 - height) / 2 - top;
  Board moved = stage.board;
  for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
    for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) moved.cell[col][row] = Wall;
  }
  for (int32_t col = left; col <= right; ++col) {
    for (int32_t row = top; row <= bottom; ++row) {
      moved.cell[col + dx][row + dy] = stage.board.cell[col][row];
    }
  }
  stage.board = moved;
  stage.startCol += dx;
  stage.startRow += dy;
}

}  // namespace generator
