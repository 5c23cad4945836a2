// The stage solver: a search over pushes. Between two pushes the figure walks the shortest way to
// the cell behind the next block; a step of that walk and the push itself each count one move.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/cell.h"

namespace solver {

constexpr int32_t kColourCount = Black - Red + 1;
// Blocks of one colour the bound pairs up at most.
constexpr int32_t kMaxBlocksOfColour = 12;
constexpr int32_t kInfinite = 1 << 29;

// One push: the block at (col, row) is pushed in facing (Down, Left, Right, Up).
struct Push {
  int32_t col;
  int32_t row;
  int32_t facing;
};

class BlockReach;

// What never changes on a board: its open cells, the walls, and the distance tables the lower
// bound reads. Blocks are not part of it, so one Puzzle serves every position with these walls.
class Puzzle {
 public:
  explicit Puzzle(const Board& board);

  int32_t CellCount() const { return cellCount_; }
  // Compact index of an open cell, -1 for a wall.
  int32_t CellAt(int32_t col, int32_t row) const { return compact_[col][row]; }
  int32_t ColOf(int32_t cell) const { return cols_[cell]; }
  int32_t RowOf(int32_t cell) const { return rows_[cell]; }
  // The open cell one step in direction d (0 Down, 1 Left, 2 Right, 3 Up: facing - 1), or -1.
  int32_t Next(int32_t cell, int32_t d) const { return next_[cell * 4 + d]; }
  // Fewest pushes that move a lone block from one cell to another (walls only), kInfinite if never.
  int32_t PushDistance(int32_t from, int32_t to) const;
  // Fewest pushes that bring two lone blocks of one colour together and vanish them, counting the
  // vanishing push; kInfinite if they can never meet.
  int32_t PairCost(int32_t a, int32_t b) const;
  // A hint for finding a solution, not a proof: blocks on these two cells never count as a pair.
  void ForbidPair(int32_t a, int32_t b);
  // A guide for finding a solution, not a proof: from now on ReachBound also leaves out two
  // blocks in a line with a block of another colour stuck between them (see LineBlocked in
  // solver.cpp).
  void GuideByLines() { guideByLines_ = true; }
  // Steps between two open cells with no block in the way.
  int32_t WalkDistance(int32_t from, int32_t to) const;
  // Cheapest way to vanish all these blocks of one colour in pairs: kInfinite for an odd count.
  // Given pairs (bit j of pairs[i]: the i-th and j-th block can meet), only those pairs count.
  int32_t ColourBound(const uint8_t* cells, int32_t count, const uint32_t* pairs = nullptr) const;
  // ColourBound over the pairs that can still meet from this position (see block_reach.h): the
  // blocks of one colour, ascending, on the board `occupant` with the figure on `player`.
  int32_t ReachBound(const uint8_t* occupant, int32_t player, const uint8_t* cells,
                     int32_t count) const;

  // A lower bound on the moves still needed from this position (blocks on board, figure at
  // (col, row)); kInfinite when the position is dead.
  int32_t LowerBound(const Board& board, int32_t col, int32_t row) const;
  // True when the position can never be cleared, by the solver's tests (never for a position
  // that can be cleared).
  bool IsDead(const Board& board) const;
  // Blocks no push can ever move or vanish (see FrozenBlocks in solver.cpp): a position with one
  // is dead. occupant holds 0 or the block code of each compact cell; player, the figure's
  // compact cell, or -1 for anywhere.
  bool HasFrozenBlock(const uint8_t* occupant, int32_t player = -1) const;
  // False when some colour's blocks can never all be paired, from where each block can still go
  // (see block_reach.h).
  bool CanPairAll(const uint8_t* occupant, int32_t player = -1) const;
  // Every test above that looks at one position: frozen blocks or a colour that cannot pair.
  bool NeverClears(const uint8_t* occupant, int32_t player) const {
    return HasFrozenBlock(occupant, player) || !CanPairAll(occupant, player);
  }

 private:
  int32_t cellCount_ = 0;
  int32_t compact_[kBoardColumns][kBoardRows];
  std::vector<int32_t> cols_;
  std::vector<int32_t> rows_;
  std::vector<int32_t> next_;
  std::vector<uint16_t> pushDistance_;
  std::vector<uint16_t> pairCost_;
  std::vector<uint16_t> walkDistance_;
  std::shared_ptr<const BlockReach> reach_;
  bool guideByLines_ = false;
};

// Steps from the figure's cell to every cell it can walk to around walls and blocks (occupant:
// 0 or the block code of each compact cell); -1 where it cannot.
void WalkSteps(const Puzzle& puzzle, const uint8_t* occupant, int32_t from, int16_t* walk);
// The lowest cell the figure can walk to from `from`: one name for all the figure's places that
// reach the same pushes.
int32_t RegionCell(const Puzzle& puzzle, const uint8_t* occupant, int32_t from);

enum class Verdict {
  Optimal,     // the fewest moves, proven
  Found,       // a solution, with a proven lower bound on the fewest moves
  Unsolvable,  // proven: no sequence of moves clears the stage
  NotFound,    // the budget ran out first
};

struct SolveOptions {
  double budgetSeconds = 30.0;  // 0: no limit in time
  // Positions expanded by all the searches together; 0: no limit. Every share of the budget (the
  // search by pairs alone, each restart's slice, the second pass, the proof) is a share of both
  // this and the time, and the polish tries up to a tenth of this many changes. A run on one
  // worker with no time limit then does the same on every machine, sanitizers or not.
  int64_t budgetNodes = 0;
  int64_t budgetMb = 8000;
  bool pairsAloneFirst = true;  // try the search by pairs alone before pairs and pushes
  // Added to the priority, per block left, times the directions it can never be pushed in on
  // the bare walls: the search then clears cornered blocks before free ones.
  int32_t tightWeight = 0;
  uint32_t firstSeed = 0;  // the restarts of the search by pairs and pushes start at this seed
  // Hints, col row col row each: blocks on the two cells are never paired. With hints the
  // search only finds; it neither proves a count nor, except by a locked region at the start
  // (locked_region.h), that a stage cannot be cleared.
  std::vector<int32_t> forbiddenPairs;
  // The search by pairs and pushes tells positions apart by the figure's region, not its cell.
  bool regionKeys = false;
  // Every search for a first solution is guided by lines (Puzzle::GuideByLines), not only every
  // fourth restart.
  bool lineGuide = false;
  bool improve = true;  // after a solution is found, a second pass and a polish for a shorter one
  bool prove = true;    // then search on for the fewest moves
  // Below this many blocks the searches for a solution also drop positions where some block's
  // neighbourhood can never be emptied (see locked_region.h); 0 never looks.
  int32_t lockedBelow = 0;
  // The searches for a solution also drop positions where the blocks of one or two colours alone,
  // at most this many, can never be cleared (see colour_subsets.h); 0 never looks.
  int32_t subsetBlocks = 6;
  // The searches by pairs and pushes take positions with blocks where none stood before first
  // (see novelty.h).
  bool novelty = true;
  // Searches for a first solution run side by side on this many threads.
  int32_t workers = 1;
  bool progress = false;     // progress lines on stderr
  bool showDeepest = false;  // each new fewest-blocks position of a search to stderr
  std::string label;         // names the search in progress lines
};

struct SolveReport {
  Verdict verdict = Verdict::NotFound;
  std::string moves;       // U D L R, empty without a solution
  int32_t steps = -1;      // moves.size() when solved
  int32_t lowerBound = 0;  // proven lower bound on the fewest moves
  int32_t startBound = 0;  // the lower bound of the start position alone
  std::string reason;      // why the stage cannot be cleared, where the proof names one
  uint64_t nodes = 0;      // positions expanded, all searches together
  double seconds = 0.0;
};

SolveReport Solve(const Board& board, int32_t playerCol, int32_t playerRow,
                  const SolveOptions& options);

// The move string for a push sequence: the shortest walk before each push, then the push.
// Throws std::logic_error if a push cannot be made.
std::string MovesForPushes(const Board& board, int32_t playerCol, int32_t playerRow,
                           const std::vector<Push>& pushes);

// Peak resident memory of this process in kB (VmHWM), 0 where /proc is missing.
int64_t PeakMemoryKb();

}  // namespace solver
