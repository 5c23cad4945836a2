// The solutions file beside a pack, as the shipped pack and the editor's own pack keep it: a line
// a stage, "<stage> <moves count> <optimal|best> <moves>".
#pragma once

#include <cstdint>
#include <string>

namespace generator {

std::string SolutionLine(int32_t stage, const std::string& moves, bool optimal);

// "x.txt" -> "x.solutions.txt"; any other name gets ".solutions.txt" added.
std::string SolutionsPathFor(const std::string& packPath);

}  // namespace generator
