// Solutions the solver finds for a few quick built-in stages replay and clear the stage.
#include <gtest/gtest.h>

#include <string>

#include "solver/board_text.h"
#include "solver/replay.h"
#include "solver/solver.h"

namespace solver {
namespace {

struct QuickStage {
  int32_t stage;
  int32_t lockedBelow;      // with locked regions looked for in the search, or not
  bool regionKeys = false;  // the search by pairs and pushes alone, keyed by the figure's region
  bool lineGuide = false;   // the same, cornered blocks first and guided by lines
};

class StageSolutionTest : public testing::TestWithParam<QuickStage> {};

TEST_P(StageSolutionTest, FoundSolutionClearsTheStage) {
  const Board board = StageBoard(GetParam().stage);
  SolveOptions options;
  options.lockedBelow = GetParam().lockedBelow;
  options.regionKeys = GetParam().regionKeys;
  options.lineGuide = GetParam().lineGuide;
  options.tightWeight = GetParam().lineGuide ? 40 : 0;
  options.pairsAloneFirst = !GetParam().regionKeys && !GetParam().lineGuide;
  // A budget in positions alone: the same positions in every build.
  options.budgetSeconds = 0;
  options.budgetNodes = 5000;
  options.budgetMb = 1024;
  options.improve = false;
  options.prove = false;
  const SolveReport report = Solve(board, kStartCol, kStartRow, options);
  ASSERT_EQ(report.verdict, Verdict::Found);
  EXPECT_LE(report.lowerBound, report.steps);
  const ReplayResult replay = Replay(board, kStartCol, kStartRow, report.moves);
  EXPECT_TRUE(replay.legal) << report.moves;
  EXPECT_TRUE(replay.cleared) << report.moves;
  EXPECT_EQ(replay.steps, report.steps);
  EXPECT_EQ(static_cast<int32_t>(report.moves.size()), report.steps);
}

INSTANTIATE_TEST_SUITE_P(QuickStages, StageSolutionTest,
                         testing::Values(QuickStage{1, 0}, QuickStage{6, 0}, QuickStage{12, 0},
                                         QuickStage{6, 40}, QuickStage{10, 0, true},
                                         QuickStage{14, 0, true},
                                         // Found at once only when the pairing test sees the
                                         // pink and blue that hold each other in a shaft.
                                         QuickStage{18, 0},
                                         // Found at once only when the reds in the corner and
                                         // three cells up the edge, a pink stuck between them,
                                         // are not taken for a pair.
                                         QuickStage{19, 0, false, true}),
                         // Names that say which stage and which search failed, for ctest.
                         [](const testing::TestParamInfo<QuickStage>& param) {
                           const QuickStage& q = param.param;
                           return "Stage" + std::to_string(q.stage) +
                                  (q.lockedBelow > 0 ? "LockedBelow" + std::to_string(q.lockedBelow)
                                                     : "") +
                                  (q.regionKeys ? "RegionKeys" : "") +
                                  (q.lineGuide ? "LineGuide" : "");
                         });

}  // namespace
}  // namespace solver
