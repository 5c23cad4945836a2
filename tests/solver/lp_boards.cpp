/*
 * Puts hand-drawn boards together with the shared small ones that are cheap enough to search, and
 * keeps each exhaustive search in a map keyed by the board's joined rows.
 */
#include "lp_boards.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "solver/board_text.h"

namespace solver {

std::vector<std::vector<std::string>> LpBoards() {
  std::vector<std::vector<std::string>> boards = {
      {"....", "R..B", "....", "B..R"},     {"....", ".R.B", "....", "B.R."},
      {"....", "R#B.", "....", "B#R."},     {"......", ".R..R.", "......"},
      {".....", "..#..", ".R.R.", "....."}, {"....", ".RR.", "....", "..GG"},
  };
  // Less the one whose search of every position takes seconds: over 16 cells with 4 blocks.
  for (auto& rows : AllSmallBoards()) {
    int32_t blocks = 0;
    for (const auto& row : rows) {
      // Walls and empty cells are no blocks: ".R#R." counts 5 - 3 = 2.
      blocks += static_cast<int32_t>(row.size() - std::count_if(row.begin(), row.end(), [](char c) {
                                       return c == '.' || c == '#';
                                     }));
    }
    // Walls count as cells here: 4 x 4 with 4 blocks stays, 3 x 6 with 4 goes.
    if (rows.size() * rows[0].size() <= 16 || blocks <= 2) {
      boards.push_back(rows);
    }
  }
  return boards;
}

const Exhaustive& Explored(const std::vector<std::string>& rows) {
  // Nothing is erased and rehashing moves no elements, so references returned earlier stay valid
  // as boards are added.
  static std::unordered_map<std::string, Exhaustive> explored;
  auto found = explored.find(Joined(rows));
  if (found == explored.end()) {
    const Board start = BoardFromRows(rows);
    found = explored.emplace(Joined(rows), ExploreAll(start, kStartCol, kStartRow)).first;
  }
  return found->second;
}

}  // namespace solver
