/*
 * Finds what keeps a board from being played and returns it as a list of problems, empty when
 * there is none. CheckStageBoard first has IsSound look at the playfield and the ring around it; a
 * failure there ends the check, because counting the blocks uses cell codes as array indexes. The
 * start, the number of blocks and the pairs are then judged independently, so one call can report
 * several problems.
 */
#include "board/stage_checks.h"

#include <array>

#include "board/stage_layouts.h"

namespace {

constexpr int32_t kColours = Black - Red + 1;

bool OnPlayfield(int32_t col, int32_t row) {
  return col >= kFirstPlayCol && col <= kLastPlayCol && row >= kFirstPlayRow && row <= kLastPlayRow;
}

// The rules read only the playfield and its wall ring, and take every code from Empty to Black.
bool IsSound(const Board& board) {
  for (int32_t col = kFirstPlayCol - 1; col <= kLastPlayCol + 1; ++col) {
    for (int32_t row = kFirstPlayRow - 1; row <= kLastPlayRow + 1; ++row) {
      const int32_t code = board.cell[col][row];
      // On the ring, one cell beyond the playfield on each side, nothing but Wall passes, so a
      // block there fails too.
      if (OnPlayfield(col, row) ? (code < Empty || code > Black) : code != Wall) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

std::vector<StageProblem> CheckStageBoard(const Board& board, int32_t startCol, int32_t startRow) {
  std::vector<StageProblem> problems;
  if (!IsSound(board)) {
    problems.push_back({StageFault::NotABoard, 0, 0,
                        "not a board: a cell holds no symbol of the legend, or the wall ring "
                        "around the playfield has a gap"});
    return problems;
  }
  // OnPlayfield is asked first, so a start off the playfield is not used as an index.
  if (!OnPlayfield(startCol, startRow) || board.cell[startCol][startRow] != Empty) {
    problems.push_back({StageFault::NoStart, 0, 0,
                        "no free start cell: put \"@\" where the figure starts, or leave the "
                        "top-left cell empty"});
  }
  std::array<int32_t, kColours> counts{};
  int32_t blocks = 0;
  for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
    for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
      if (IsBlock(board.cell[col][row])) {
        ++counts[static_cast<size_t>(board.cell[col][row] - Red)];
        ++blocks;
      }
    }
  }
  if (blocks == 0) {
    problems.push_back({StageFault::NoBlocks, 0, 0, "the stage has no blocks"});
  }
  // Three R blocks and two B blocks give one problem, for R: 3 % 2 is 1, 2 % 2 is 0.
  for (size_t colour = 0; colour < counts.size(); ++colour) {
    if (counts[colour] % 2 != 0) {
      const int32_t code = static_cast<int32_t>(colour) + Red;
      problems.push_back({StageFault::OddColour, code, counts[colour],
                          "an odd number of \"" + std::string(1, kCellSymbols[code]) +
                              "\" blocks (" + std::to_string(counts[colour]) +
                              "): blocks vanish in pairs"});
    }
  }
  return problems;
}
