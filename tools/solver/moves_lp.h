// A lower bound on a position's fewest moves by linear programming, walking between pushes
// counted: the figure's traversals of the grid's edges, each block's pushes along them, and every
// push tied to the figure's step behind it. Solved by COIN-OR CLP, which only the solver's tools
// link: the game never does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/cell.h"
#include "solver/puzzle.h"

namespace solver {

struct MovesLp {
  // Feasible and solved to optimality; otherwise `reason` says why not in one line. An
  // infeasible LP means the board can never be cleared (a block that can never reach a partner
  // on the bare walls, say). The converse fails: three blocks of a colour pair up as halves.
  bool solved = false;
  bool infeasible = false;
  std::string reason;
  double value = 0;  // the fewest moves of the relaxation: never above the real fewest
  // Per push (cell * kDirections + d: a block on `cell` pushed in direction d), the dual price
  // of the push's tie to the figure's step behind it; 0 where no such push exists. Never
  // negative (up to the solver's tolerance). The cost partitioning of solver/push_prices.h
  // reads them.
  std::vector<double> pushPrices;
};

// The LP of the position: blocks as they stand on `board`, the figure on (col, row).
//
// Variables, all non-negative: x(a, d), the figure's steps from cell a in direction d; end(v),
// the figure ending on v; per block i, p(i, u, d) its pushes from u in direction d that leave it
// on the next cell, and q(i, u, d) those that push it into a partner there, so that both vanish;
// per two blocks i, j of one colour and cell v, meet(i, j, v): i pushed into j waiting on v.
// Rows:
// - the figure's flow: out(v) - in(v) + end(v) = 1 on its cell, 0 elsewhere;
// - each block's flow: out(v) - in(v) + (meetings on v where it waits) = 1 on its cell, 0
//   elsewhere, out counting p and q, in counting p;
// - each block's pushes into a partner on v equal its meetings there as the one pushed;
// - each push u -> u + d needs a step of the figure w -> u with w = u - d:
//   x(w, d) - sum over blocks of (p + q)(u, d) >= 0.
// Objective: the sum of the figure's steps, which is the moves. A real solution is a feasible
// point of it (every move a step of the figure, every push one such step, each block's pushes a
// path from its cell to where it vanishes), so the optimum is a lower bound. It is weak in one
// way: nothing ties the figure's steps into one walk, so a loop of steps anywhere (w -> u -> w)
// serves pushes there without the walk to it. Flows per colour rather than per block were weaker
// still: half a block pushed into the other half of itself vanished it for one push.
//
// connected adds, per block i, a walk of the figure to it: a flow r(i, a, d) of one unit from
// the figure's cell to the open cells beside i's cell, each r(i, a, d) <= x(a, d). A real
// solution still fits: the figure walks along its steps to behind each block before its first
// push, and a block that never moves is met by a push whose step ends beside it. It ties the
// steps to the figure's cell block by block, at the price of a larger LP.
MovesLp SolveMovesLp(const Puzzle& puzzle, const Board& board, int32_t col, int32_t row,
                     bool connected = false);

}  // namespace solver
