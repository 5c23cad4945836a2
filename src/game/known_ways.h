// The stage's known solutions as the hint uses them (the best known, shipped with the game or a
// pack, and the player's own best clear): the positions they pass through, each with the moves
// left from there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/position.h"
#include "solver/solver.h"

// The start and the position right after each push of the moves played from `start` (the walks
// between pushes keep the board, and the figure in the same region), each with the moves that
// follow it; the last push, which clears the board, gives none. Nothing when the moves do not
// clear the stage from `start`: a kept line that no longer fits the stage is no guide.
std::vector<solver::SolveGoal> StopsAlong(const Position& start, const std::string& moves);

// The way from `at` along a known solution: when its board is one of the stops' and the figure can
// walk to where that stop's figure stands, that walk and the stop's moves (the shortest of them
// where several fit); nothing otherwise.
std::optional<std::string> KnownWayFrom(const std::vector<solver::SolveGoal>& stops,
                                        const Position& at);
