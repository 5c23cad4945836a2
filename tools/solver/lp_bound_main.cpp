// tessarind-lp-bound: the moves LP (moves_lp.h) at a stage's start, beside the solver's start
// bound (MoveBound) and the bound by the LP's push prices (solver/push_prices.h), for the
// built-in stages, a pack's or a share code's. With --prove N, the proof's A* from the start
// within N positions, by MoveBound alone and max'ed with the prices, each with its positions
// expanded and what it proved.
//
//   tessarind-lp-bound [--pack FILE | --stage CODE] [--connected] [--prove N] [STAGE...]
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "moves_lp.h"
#include "solver/position_key.h"
#include "solver/proof_search.h"
#include "solver/push_paths.h"
#include "solver/push_prices.h"
#include "solver/puzzle.h"
#include "solver/replay.h"
#include "stage_source.h"

namespace {

constexpr const char* kUsage =
    "usage: tessarind-lp-bound [--pack FILE | --stage CODE] [--connected] [--prove N] [STAGE...]";

int Fail(const std::string& why) {
  std::fprintf(stderr, "tessarind-lp-bound: %s\n%s\n", why.c_str(), kUsage);
  return 2;
}

// The proof from the start within `nodes` positions: "optimal K" or "at least L", the positions
// expanded, and the moves of the solution it found, checked by replaying them.
std::string Prove(const solver::Puzzle& puzzle, const Position& start, uint64_t nodes,
                  const solver::PushPriceBound* prices) {
  solver::ProofParams params;
  params.limits.nodes = nodes;
  params.memoryBytes = int64_t{4} << 30;
  if (prices != nullptr) {
    params.priceBounds.push_back(prices);
  }
  const solver::ProofResult proof =
      solver::ProveFewestMoves(puzzle, start.board, start.col, start.row, params);
  const std::string what = proof.solved && proof.exhausted
                               ? "optimal " + std::to_string(proof.cost)
                               : "at least " + std::to_string(proof.lowerBound);
  std::string line = what + " after " + std::to_string(proof.expanded) + " positions";
  if (proof.solved) {
    // The solution as moves, played by the game's rule: a proof that claims a count must show it.
    const solver::PushMoves moves =
        solver::TryMovesForPushes(start.board, start.col, start.row, proof.pushes);
    const solver::ReplayResult replay =
        solver::Replay(start.board, start.col, start.row, moves.moves);
    const bool clears =
        moves.problem == nullptr && replay.legal && replay.cleared && replay.steps == proof.cost;
    line += (clears ? ", clears in " : ", FAILS to clear in ") + moves.moves;
  }
  return line;
}

// One line per stage: the start bound, the LP's value, the prices' bound; the proofs after it.
int Report(const StageSource& source, int32_t stage, uint64_t proveNodes, bool connected) {
  const Position start = source.Start(stage);
  const solver::Puzzle puzzle(start.board);
  const int32_t bound = puzzle.LowerBound(start.board, start.col, start.row);
  const solver::MovesLp lp =
      solver::SolveMovesLp(puzzle, start.board, start.col, start.row, connected);
  const std::string label = source.Label(stage);
  const std::string moveBound = bound >= solver::kInfinite ? "never" : std::to_string(bound);
  if (!lp.solved) {
    std::printf("%s: MoveBound %s, LP %s\n", label.c_str(), moveBound.c_str(), lp.reason.c_str());
    return lp.infeasible ? 0 : 1;
  }
  const solver::PushPriceBound prices(puzzle, lp.pushPrices);
  const solver::Layout layout = solver::LayoutOfBoard(puzzle, start.board);
  const uint8_t* cells[solver::kColourCount];
  for (int32_t colour = 0; colour < solver::kColourCount; ++colour) {
    cells[colour] = layout.cells[colour];
  }
  const int32_t figure = puzzle.CellAt(start.col, start.row);
  const int32_t priced = prices.Bound(figure, cells, layout.counts);
  const int32_t firstWalk = prices.Bound(figure, cells, layout.counts, layout.occupant);
  std::printf("%s: MoveBound %s, LP %.2f, prices %s\n", label.c_str(), moveBound.c_str(), lp.value,
              prices.Usable() ? (std::to_string(priced) +
                                 " (the first walk whole: " + std::to_string(firstWalk) + ")")
                                    .c_str()
                              : "unusable");
  std::fflush(stdout);  // the proofs take minutes on a whole stage
  if (proveNodes > 0) {
    std::printf("  proof by MoveBound: %s\n", Prove(puzzle, start, proveNodes, nullptr).c_str());
    std::fflush(stdout);
    std::printf("  proof with prices:  %s\n", Prove(puzzle, start, proveNodes, &prices).c_str());
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<StageSource> source = StageSource::BuiltIn();
  std::vector<int32_t> stages;
  uint64_t proveNodes = 0;
  bool connected = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--pack" || arg == "--stage") && i + 1 < argc) {
      const std::string value = argv[++i];
      source = arg == "--pack" ? StageSource::FromPack(value) : StageSource::FromShareCode(value);
      if (!source) {
        return 1;  // the reason is on stderr already
      }
    } else if (arg == "--prove" && i + 1 < argc) {
      char* end = nullptr;
      proveNodes = std::strtoull(argv[++i], &end, 10);
      if (*end != '\0' || proveNodes == 0) {
        return Fail(std::string("not a count of positions: ") + argv[i]);
      }
    } else if (arg == "--connected") {
      connected = true;
    } else if (arg == "--help") {
      std::printf("%s\n", kUsage);
      return 0;
    } else {
      char* end = nullptr;
      const long stage = std::strtol(arg.c_str(), &end, 10);
      if (arg.empty() || *end != '\0' || stage < 1 || stage > 10000) {
        return Fail("not a stage number: " + arg);
      }
      stages.push_back(static_cast<int32_t>(stage));
    }
  }
  if (stages.empty()) {
    for (int32_t stage = 1; stage <= source->Count(); ++stage) {
      stages.push_back(stage);
    }
  }
  int status = 0;
  for (const int32_t stage : stages) {
    if (stage > source->Count()) {
      return Fail("there is no stage " + std::to_string(stage));
    }
    status |= Report(*source, stage, proveNodes, connected);
  }
  return status;
}
