// Rooms for generated stages: the playfield's top-left width x height cells with short walls
// strewn in, no 3 x 3 square left open, and every floor cell joined to the rest.
#pragma once

#include <cstdint>

#include "board/cell.h"
#include "generator/random.h"

namespace generator {

// Every cell outside the room is wall; inside it, floor and walls, no block yet.
Board CarveRoom(Random& random, int32_t width, int32_t height);

}  // namespace generator
