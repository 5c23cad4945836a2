/*
 * Replays a known solution into stops, then matches a later position against them to join the
 * solution partway. StopsAlong plays the moves through Step once and notes what remains after each
 * push. KnownWayFrom looks for a stop with the same board and puts the walk to it before the moves
 * left.
 */
#include "game/known_ways.h"

#include "board/move_string.h"
#include "board/walk_route.h"

namespace {

bool OnPlayfield(const Position& at) {
  return at.col >= kFirstPlayCol && at.col <= kLastPlayCol && at.row >= kFirstPlayRow &&
         at.row <= kLastPlayRow;
}

}  // namespace

std::vector<solver::SolveGoal> StopsAlong(const Position& start, const std::string& moves) {
  if (!OnPlayfield(start)) {
    return {};
  }
  std::vector<solver::SolveGoal> stops{{start.board, start.col, start.row, moves}};
  Position at = start;
  for (size_t k = 0; k < moves.size(); ++k) {
    const int32_t facing = FacingOfLetter(moves[k]);
    if (facing == 0 || BlocksLeft(at.board) == 0) {
      return {};  // no move, or one after the clear
    }
    const StepTaken step = Step(at, facing);
    if (step.outcome == MoveOutcome::Blocked) {
      return {};
    }
    // A push as the fourth of ten moves adds a stop with the last six.
    if (step.outcome != MoveOutcome::Walk && k + 1 < moves.size()) {
      stops.push_back({at.board, at.col, at.row, moves.substr(k + 1)});
    }
  }
  if (BlocksLeft(at.board) != 0) {
    return {};
  }
  return stops;
}

std::optional<std::string> KnownWayFrom(const std::vector<solver::SolveGoal>& stops,
                                        const Position& at) {
  std::optional<std::string> best;
  if (!OnPlayfield(at)) {
    return best;
  }
  for (const solver::SolveGoal& stop : stops) {
    if (!SameBoard(stop.board, at.board)) {
      continue;
    }
    // Standing on the stop is settled first, because an empty walk otherwise means that it cannot
    // be reached.
    const bool there = stop.col == at.col && stop.row == at.row;
    const std::string walk = there ? "" : WalkRoute(at, stop.col, stop.row);
    if (!there && walk.empty()) {
      continue;  // the same board, but another region: a push is needed first
    }
    // Strictly shorter, so between equal ways the earlier stop's is kept.
    if (!best || walk.size() + stop.moves.size() < best->size()) {
      best = walk + stop.moves;
    }
  }
  return best;
}
