// The figure's shortest walk to a cell over floor alone, pushing nothing: what a tap on a floor
// cell asks for.
#pragma once

#include <cstdint>
#include <string>

#include "board/position.h"

// The moves (U D L R, a letter a step) of a shortest walk from the figure's cell to (col, row),
// every step onto an empty cell of the playfield. "" when the cell is the figure's own, is not
// empty floor, lies outside the playfield, or cannot be reached without a push. Among walks of one
// length it is always the same one, whatever the machine.
std::string WalkRoute(const Position& from, int32_t col, int32_t row);
