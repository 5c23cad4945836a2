// Push paths: the walks between pushes, and where a solution stands before each push.
#include "solver/push_paths.h"

#include <stdexcept>
#include <utility>

#include "board/push_rule.h"

namespace solver {

// Turns a list of pushes into a playable string of letters, and replays such a string to record
// the positions between pushes. TryMovesForPushes plays on its own copy of the board, so each walk
// is searched with the earlier pushes already made; the first failure sets `problem` and ends it.
// MovesForPushes turns that problem into an exception. WaypointsOf goes the other way, from
// letters back to positions.
PushMoves TryMovesForPushes(const Board& board, int32_t playerCol, int32_t playerRow,
                            const std::vector<Push>& pushes) {
  Position at{board, playerCol, playerRow};
  const Board& now = at.board;
  PushMoves made;
  std::string& moves = made.moves;
  for (const Push& push : pushes) {
    const CellStep step = StepFor(push.facing);
    const int32_t goalCol = push.col - step.dx;
    const int32_t goalRow = push.row - step.dy;
    // Shortest walk over empty cells, found backwards from the goal so the walk reads forwards.
    int32_t from[kBoardColumns][kBoardRows];
    for (auto& column : from) {
      for (int32_t& f : column) {
        f = -1;
      }
    }
    std::vector<std::pair<int32_t, int32_t>> queue{{goalCol, goalRow}};
    // A value of 0 or more marks a cell as seen; the walk below stops on the goal before it could
    // read this 0 as a facing.
    from[goalCol][goalRow] = 0;
    for (size_t head = 0; head < queue.size() && from[at.col][at.row] < 0; ++head) {
      const auto [x, y] = queue[head];
      for (int32_t facing = Down; facing <= Up; ++facing) {
        const CellStep s = StepFor(facing);
        const int32_t nx = x - s.dx;
        const int32_t ny = y - s.dy;
        if (nx >= 0 && nx < kBoardColumns && ny >= 0 && ny < kBoardRows && from[nx][ny] < 0 &&
            now.cell[nx][ny] == Empty) {
          from[nx][ny] = facing;
          queue.emplace_back(nx, ny);
        }
      }
    }
    // The search starts from the goal without looking at what stands there, so an occupied goal
    // has to be refused separately.
    if (from[at.col][at.row] < 0 || now.cell[goalCol][goalRow] != Empty) {
      made.problem = "the figure cannot reach the cell behind a push";
      return made;
    }
    while (at.col != goalCol || at.row != goalRow) {
      const int32_t facing = from[at.col][at.row];
      if (Step(at, facing).outcome != MoveOutcome::Walk) {
        made.problem = "a walk step is not a walk";
        return made;
      }
      moves += LetterOfFacing(facing);
    }
    const MoveOutcome outcome = Step(at, push.facing).outcome;
    if (outcome != MoveOutcome::Push && outcome != MoveOutcome::Vanish) {
      made.problem = "a push is not a push";
      return made;
    }
    moves += LetterOfFacing(push.facing);
  }
  return made;
}

std::string MovesForPushes(const Board& board, int32_t playerCol, int32_t playerRow,
                           const std::vector<Push>& pushes) {
  PushMoves made = TryMovesForPushes(board, playerCol, playerRow, pushes);
  if (made.problem != nullptr) {
    throw std::logic_error(made.problem);
  }
  return std::move(made.moves);
}

// A push adds the position right after it, before the walk to the next push. Three walks, a push,
// two walks and a push give waypoints at 0, 4 and 7 moves; walks after the last push add none.
std::vector<Waypoint> WaypointsOf(const Position& from, const std::string& moves) {
  std::vector<Waypoint> waypoints{{from, 0}};
  Waypoint now = waypoints.back();
  for (const char letter : moves) {
    const MoveOutcome outcome = Step(now.position, FacingOfLetter(letter)).outcome;
    ++now.moves;
    if (outcome == MoveOutcome::Push || outcome == MoveOutcome::Vanish) {
      waypoints.push_back(now);
    }
  }
  return waypoints;
}

}  // namespace solver
