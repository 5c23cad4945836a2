/*
 * Writes and reads back the one-line records of stage solutions, and derives the solutions file's
 * path from the pack's. The fields are parted by spaces, so the moves must hold none.
 */
#include "generator/solutions_text.h"

#include <sstream>

namespace generator {

std::string SolutionLine(int32_t stage, const std::string& moves, bool optimal) {
  return std::to_string(stage) + " " + std::to_string(moves.size()) +
         (optimal ? " optimal " : " best ") + moves + "\n";
}

std::optional<SolutionRecord> ReadSolutionLine(const std::string& line) {
  std::istringstream fields(line);
  SolutionRecord record;
  // Fails when a field is missing, so empty moves give nothing; the count isn't compared with the
  // moves.
  if (fields >> record.stage >> record.count >> record.kind >> record.moves) {
    return record;
  }
  return std::nullopt;
}

std::string SolutionsPathFor(const std::string& packPath) {
  const std::string ending = ".txt";
  if (packPath.size() > ending.size() &&
      packPath.compare(packPath.size() - ending.size(), ending.size(), ending) == 0) {
    return packPath.substr(0, packPath.size() - ending.size()) + ".solutions.txt";
  }
  return packPath + ".solutions.txt";
}

}  // namespace generator
