// The solutions file beside a pack, as the shipped pack and the editor's own pack keep it: a line
// a stage, "<stage> <moves count> <optimal|best> <moves>".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace generator {

std::string SolutionLine(int32_t stage, const std::string& moves, bool optimal);

// One line read back: nothing for a line that is not "<number> <number> <word> <moves>".
struct SolutionRecord {
  int32_t stage = 0;
  int32_t count = 0;
  std::string kind;  // "optimal" or "best"
  std::string moves;
};
std::optional<SolutionRecord> ReadSolutionLine(const std::string& line);

// "x.txt" -> "x.solutions.txt"; any other name gets ".solutions.txt" added.
std::string SolutionsPathFor(const std::string& packPath);

}  // namespace generator
