// The solver's public face: solve a board, tell a dead position, check moves (solver/replay.h).
//
// The solver searches over pushes: between two pushes the figure walks the shortest way to the
// cell behind the next block, and a step of that walk and the push itself each count one move.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/cell.h"
#include "solver/replay.h"

namespace solver {

// Moves, pushes and bounds at or above this mean "never".
constexpr int32_t kInfinite = 1 << 29;

enum class Verdict {
  Optimal,     // the fewest moves, proven
  Found,       // a solution, with a proven lower bound on the fewest moves
  Unsolvable,  // proven: no sequence of moves clears the stage
  NotFound,    // the budget ran out, or the search was cancelled, first
};

// A position the caller knows a way to clear from (a known solution passes through it), and the
// moves of that way. The search for a first solution stops at a position with the same board
// where the figure can walk to (col, row): the moves there, that walk and these moves clear it.
struct SolveGoal {
  Board board{};
  int32_t col = 0;
  int32_t row = 0;
  std::string moves;
};

struct SolveOptions {
  double budgetSeconds = 30.0;  // 0: no limit in time
  // Positions expanded by all the searches together; 0: no limit. Every share of the budget (the
  // search by pairs alone, each restart's slice, the second pass, the proof) is a share of both
  // this and the time, and the polish tries up to a tenth of this many changes. A run on one
  // worker with no time limit then does the same on every machine, sanitizers or not.
  int64_t budgetNodes = 0;
  int64_t budgetMb = 8000;
  // Searches for a first solution run side by side on this many threads; with more than one,
  // which of them finds it first depends on timing. The proof expands positions on as many, and
  // does the same whatever their timing.
  int32_t workers = 1;
  // The unit of the restarts of the search by pairs and pushes, in positions (0: the solver's
  // own); their slices are this times the Luby sequence 1 1 2 1 1 2 4 .... In positions, not
  // seconds, so that the runs do the same at every budget.
  int64_t sliceNodes = 0;
  bool improve = true;  // after a solution is found, a second pass and a polish for a shorter one
  bool prove = true;    // then search on for the fewest moves
  bool pairsAloneFirst = true;  // try the search by pairs alone before pairs and pushes
  // Added to the priority, per block left, times the directions it can never be pushed in on
  // the bare walls: the search then clears cornered blocks before free ones.
  int32_t tightWeight = 0;
  // The search by pairs and pushes tells positions apart by the figure's region, not its cell.
  bool regionKeys = false;
  // Every search for a first solution is guided by lines (Puzzle::GuideByLines), not only every
  // fourth restart.
  bool lineGuide = false;
  // Below this many blocks the searches for a solution also drop positions where some block's
  // neighbourhood can never be emptied (see solver/locked_region.h); 0 never looks.
  int32_t lockedBelow = 0;
  // Hints, col row col row each: blocks on the two cells are never paired. With hints the
  // search only finds; it neither proves a count nor, except by a locked region at the start
  // (solver/locked_region.h), that a stage cannot be cleared.
  std::vector<int32_t> forbiddenPairs;
  // Positions that count as found, besides a cleared board, for the first solution only (the
  // second pass and the proof look for clears alone). They end the search sooner and never make
  // it prove less: a position they stop at can be cleared.
  std::vector<SolveGoal> goals;
  // Sets of push prices, each a second bound for the proof (solver/push_prices.h): one price per
  // push, at cell * 4 + direction with the cells numbered as solver::Puzzle numbers the board's.
  // The moves LP of the solver's tools gives them; the library only reads them. Any prices keep
  // the proof sound (missing or negative ones count 0); a set that makes no bound is left out.
  std::vector<std::vector<double>> pushPrices;
};

// What the search has done so far, handed to the progress callback now and then (at most every
// half second within a search) and at the end of each phase after a solution is found.
struct SolveProgress {
  const char* phase = "";  // "pairs", "pairs and pushes", "second pass" (with the polish), "proof"
  uint64_t nodes = 0;      // positions expanded so far, all searches together
  size_t open = 0;         // positions waiting in the current search
  int32_t best = -1;       // moves of the best solution so far, -1 before one
  // In the proof and after it: the fewest moves are at least this many (it rises as the proof
  // goes); -1 before the proof.
  int32_t bound = -1;
  double seconds = 0.0;
};
// Calls never overlap, but with several workers they may come from any of the solver's threads.
using ProgressCallback = std::function<void(const SolveProgress&)>;

struct SolveReport {
  Verdict verdict = Verdict::NotFound;
  std::string moves;       // U D L R, empty without a solution
  int32_t steps = -1;      // moves.size() when solved
  int32_t lowerBound = 0;  // proven lower bound on the fewest moves
  int32_t startBound = 0;  // the lower bound of the start position alone
  std::string reason;      // why the stage cannot be cleared, where the proof names one
  uint64_t nodes = 0;      // positions expanded, all searches together
  double seconds = 0.0;
  bool cancelled = false;  // the cancel flag stopped it: the rest is what it had by then
};

// Solves the board from the figure at (playerCol, playerRow), which must be an open cell of the
// playfield (std::invalid_argument otherwise). progress, where set, is called now and then; once
// *cancel turns true the searches stop soon after and the report holds what was found by then.
// Moves it reports have been played with the game's rule and clear the board; a search that
// handed back any that do not would be a fault in the solver, thrown as std::logic_error rather
// than reported.
SolveReport Solve(const Board& board, int32_t playerCol, int32_t playerRow,
                  const SolveOptions& options, const ProgressCallback& progress = {},
                  const std::atomic<bool>* cancel = nullptr);

// Whether a position can never be cleared, by the quick tests the searches prune with: a colour
// with an odd count or no pairing on the bare walls, a set of frozen blocks (none can ever be
// pushed or hit by a partner), or a colour whose blocks cannot all be paired from where each can
// still go. Never says dead for a position that can be cleared; may miss some that cannot.
struct DeadBlocks {
  bool dead = false;
  std::string reason;  // which test, empty when not dead
  // (col, row) of the blocks that make it so: the frozen set, or the colour that cannot pair.
  std::vector<std::pair<int32_t, int32_t>> blocks;
};
// playerCol < 0: the figure may stand anywhere.
DeadBlocks FindDeadBlocks(const Board& board, int32_t playerCol, int32_t playerRow);

}  // namespace solver
