// tessarind-lp-bound: the moves LP (moves_lp.h) at a stage's start, beside the solver's start
// bound (MoveBound), for the built-in stages, a pack's or a share code's.
//
//   tessarind-lp-bound [--pack FILE | --stage CODE] [STAGE...]
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "moves_lp.h"
#include "solver/puzzle.h"
#include "stage_source.h"

namespace {

constexpr const char* kUsage = "usage: tessarind-lp-bound [--pack FILE | --stage CODE] [STAGE...]";

int Fail(const std::string& why) {
  std::fprintf(stderr, "tessarind-lp-bound: %s\n%s\n", why.c_str(), kUsage);
  return 2;
}

// One line per stage: the start bound, the LP's value, and that rounded up (moves are whole).
int Report(const StageSource& source, int32_t stage) {
  const Position start = source.Start(stage);
  const solver::Puzzle puzzle(start.board);
  const int32_t bound = puzzle.LowerBound(start.board, start.col, start.row);
  const solver::MovesLp lp = solver::SolveMovesLp(puzzle, start.board, start.col, start.row);
  const std::string label = source.Label(stage);
  const std::string moveBound = bound >= solver::kInfinite ? "never" : std::to_string(bound);
  if (!lp.solved) {
    std::printf("%s: MoveBound %s, LP %s\n", label.c_str(), moveBound.c_str(), lp.reason.c_str());
    return lp.infeasible ? 0 : 1;
  }
  std::printf("%s: MoveBound %s, LP %.2f\n", label.c_str(), moveBound.c_str(), lp.value);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<StageSource> source = StageSource::BuiltIn();
  std::vector<int32_t> stages;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--pack" || arg == "--stage") && i + 1 < argc) {
      const std::string value = argv[++i];
      source = arg == "--pack" ? StageSource::FromPack(value) : StageSource::FromShareCode(value);
      if (!source) {
        return 1;  // the reason is on stderr already
      }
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
    status |= Report(*source, stage);
  }
  return status;
}
