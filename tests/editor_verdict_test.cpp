// The stage editor's live verdict, on the desktop's background threads: the loader's own words at
// once and no search, a first way before the settled count, the fewest where the solver proves
// it, a dead stage with the blocks the stuck notice would mark, a new edit that replaces a search
// under way, and answers of the wrong shape taken for no answer. Waits are on the verdict itself;
// a search that never ended would hang, and CTest's time limit fails the test.
#include "game/editor_verdict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/stage_pack.h"
#include "game/verdict_message.h"
#include "generator/rating.h"
#include "solver/board_text.h"
#include "solver/locked_region.h"
#include "solver/puzzle.h"
#include "solver/replay.h"
#include "solver/solver.h"

namespace {

using solver::BoardFromRows;
using solver::kStartCol;
using solver::kStartRow;
using solver::StageBoard;

// Polls as the editor does once a pass, until the verdict is settled; returns every distinct
// verdict kind-and-moves it showed on the way.
std::vector<std::pair<VerdictKind, int32_t>> PollUntilSettled(VerdictState& state) {
  std::vector<std::pair<VerdictKind, int32_t>> shown;
  while (true) {
    const Verdict& verdict = PollVerdict(state);
    if (shown.empty() || shown.back() != std::make_pair(verdict.kind, verdict.moves)) {
      shown.emplace_back(verdict.kind, verdict.moves);
    }
    if (verdict.settled) return shown;
    std::this_thread::yield();
  }
}

std::string ReadSourceFile(const std::string& path) {
  std::ifstream file(std::string(TESSARIND_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

PackReading ReadPack(const std::string& text) {
  return ReadStagePack("title: t\nauthor: a\n\n" + text);
}

TEST(EditorVerdict, TheLoadersOwnProblemAtOnceInItsWordsWithNoSearch) {
  struct Case {
    const char* name;
    const char* grid;
    const char* words;  // the rules' own, where the loader tells a text's writer more
  };
  const Case cases[] = {
      {"an odd colour", "@RR\n.R.\n", nullptr},
      {"no free start", "RR.\n", "the figure does not start on a floor cell"},
      {"no blocks", "@..\n", nullptr},
  };
  for (const Case& c : cases) {
    const PackReading reading = ReadPack(c.grid);
    ASSERT_FALSE(reading.problems.empty()) << c.name;
    VerdictState state;
    StartVerdict(state, reading.pack.stages.at(0));
    EXPECT_EQ(state.job, -1) << c.name << ": no search started";
    const Verdict& verdict = PollVerdict(state);
    EXPECT_EQ(verdict.kind, VerdictKind::Malformed) << c.name;
    EXPECT_TRUE(verdict.settled) << c.name;
    EXPECT_EQ(verdict.reason, c.words != nullptr ? c.words : reading.problems.front().what)
        << c.name;
  }
  // A board no pack makes: a start off the playfield, and a gap in the wall ring.
  VerdictState state;
  StartVerdict(state, BoardFromRows({".RR"}), 0, 1);
  EXPECT_EQ(PollVerdict(state).kind, VerdictKind::Malformed);
  Board gap = BoardFromRows({".RR"});
  gap.cell[0][1] = Empty;
  StartVerdict(state, gap, 1, 1);
  EXPECT_EQ(PollVerdict(state).kind, VerdictKind::Malformed);
  EXPECT_EQ(state.job, -1);
}

TEST(EditorVerdict, ABuiltInStageShowsAFirstWayThenSettlesOnAShorterOrEqualOne) {
  // A small second budget: the built-in stages are not proven within any budget a test can
  // spend, so this is about the order of the verdicts, and what each search finds.
  const VerdictBudget budget{kVerdictFirstNodes, 5000};
  VerdictState state(budget);
  StartVerdict(state, StageBoard(1), kStartCol, kStartRow);
  const auto shown = PollUntilSettled(state);
  VerdictQuestion asked;
  asked.board = StageBoard(1);
  asked.budgetNodes = budget.firstNodes;
  const VerdictAnswer firstWay = SearchVerdict(asked);
  asked.search = static_cast<int32_t>(VerdictSearch::Fewest);
  asked.budgetNodes = budget.fullNodes;
  const VerdictAnswer fewest = SearchVerdict(asked);
  ASSERT_EQ(firstWay.finding, VerdictFinding::Clearable);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0].first, VerdictKind::Thinking);
  EXPECT_EQ(shown[1], std::make_pair(VerdictKind::Clearable, firstWay.moves))
      << "the first way shows while the longer search runs";
  EXPECT_EQ(state.verdict.kind, VerdictKind::Clearable);
  EXPECT_EQ(state.verdict.moves, std::min(firstWay.moves, fewest.moves));
  EXPECT_EQ(state.verdict.proven, fewest.finding == VerdictFinding::Fewest);
  EXPECT_EQ(state.verdict.nodes, firstWay.nodes + fewest.nodes);
}

TEST(EditorVerdict, TheShippedPacksStagesSettleOnTheirProvenFewest) {
  const PackReading reading = ReadStagePack(ReadSourceFile("packs/first-lessons.txt"));
  ASSERT_TRUE(reading.Accepted());
  std::istringstream solutions(ReadSourceFile("packs/first-lessons.solutions.txt"));
  size_t checked = 0;
  for (std::string line; std::getline(solutions, line);) {
    std::istringstream words(line);
    size_t stage = 0;
    int32_t moves = 0;
    std::string kind;
    std::string way;
    words >> stage >> moves >> kind >> way;
    if (kind != "optimal") continue;
    VerdictState state;
    const PackStage& packed = reading.pack.stages.at(stage - 1);
    StartVerdict(state, packed);
    PollUntilSettled(state);
    EXPECT_EQ(state.verdict.kind, VerdictKind::Clearable) << "stage " << stage;
    EXPECT_TRUE(state.verdict.proven) << "stage " << stage;
    EXPECT_EQ(state.verdict.moves, moves) << "stage " << stage;
    // Rated as the generator rates a stage, on a way of the fewest moves (the stored one may be
    // another of the same length, so the band is checked within one of the stored way's).
    const int32_t storedBand =
        generator::RateSolution(packed.board, packed.startCol, packed.startRow, way, 1).band;
    EXPECT_GE(state.verdict.band, 1) << "stage " << stage;
    EXPECT_LE(std::abs(state.verdict.band - storedBand), 1) << "stage " << stage;
    ++checked;
  }
  EXPECT_EQ(checked, reading.pack.stages.size()) << "every stage's fewest is on record";
}

TEST(EditorVerdict, ADeadStageIsToldWithTheBlocksThatMakeItSo) {
  const solver::ReplayResult stranded =
      solver::Replay(StageBoard(1), kStartCol, kStartRow, "DDRRRDDDDDDDDD");
  ASSERT_TRUE(stranded.legal);
  const Board locked = BoardFromRows({"...R", "....", "...R", "R.R."});
  struct Case {
    const char* name;
    Board board;
    int32_t col;
    int32_t row;
    std::vector<std::pair<int32_t, int32_t>> blocks;  // as play marks them
  };
  const solver::Puzzle lockedPuzzle(locked);
  const solver::LockedBlock lockedBlock = solver::FindLockedBlock(lockedPuzzle, locked, 1, 1);
  ASSERT_TRUE(lockedBlock.found);
  const Case cases[] = {
      // The stuck notice's own example: stage 1's yellow pushed to the bottom row.
      {"yellow stranded", stranded.end.board, stranded.end.col, stranded.end.row,
       solver::FindDeadBlocks(stranded.end.board, stranded.end.col, stranded.end.row).blocks},
      {"walled apart", BoardFromRows({".R#R"}), 1, 1, {{2, 1}, {4, 1}}},
      // Free to move, but one red's corner can never be left: the solver's proof, not the
      // stuck notice's quick tests.
      {"locked in", locked, 1, 1, {{lockedBlock.col, lockedBlock.row}}},
  };
  for (const Case& c : cases) {
    VerdictState state;
    StartVerdict(state, c.board, c.col, c.row);
    PollUntilSettled(state);
    EXPECT_EQ(state.verdict.kind, VerdictKind::Dead) << c.name;
    EXPECT_FALSE(state.verdict.reason.empty()) << c.name;
    EXPECT_FALSE(c.blocks.empty()) << c.name;
    EXPECT_EQ(state.verdict.blocks, c.blocks) << c.name;
  }
}

TEST(EditorVerdict, ANewEditReplacesTheSearchUnderWay) {
  // A proof with no end in sight for stage 1: only the new edit ends it.
  VerdictState state(VerdictBudget{kVerdictFirstNodes, int64_t{1} << 40});
  StartVerdict(state, StageBoard(1), kStartCol, kStartRow);
  while (PollVerdict(state).kind != VerdictKind::Clearable) std::this_thread::yield();
  ASSERT_FALSE(state.verdict.settled) << "the search for the fewest runs";
  ASSERT_EQ(state.verdict.phase, VerdictPhase::Fewest);

  const Board edited = BoardFromRows({"..R.R"});
  StartVerdict(state, edited, 1, 1);  // returns once the old search has stopped
  EXPECT_EQ(state.verdict.kind, VerdictKind::Thinking) << "nothing of the old stage is kept";
  EXPECT_EQ(state.verdict.moves, -1);
  PollUntilSettled(state);
  EXPECT_EQ(state.verdict.kind, VerdictKind::Clearable);
  EXPECT_TRUE(state.verdict.proven);
  // A step, then two pushes: the red into its partner.
  ASSERT_TRUE(solver::Replay(edited, 1, 1, "RRR").cleared);
  EXPECT_EQ(state.verdict.moves, 3);

  // And one dropped by the editor's leaving keeps what it had.
  StartVerdict(state, StageBoard(1), kStartCol, kStartRow);
  CancelVerdict(state);
  EXPECT_TRUE(state.verdict.settled);
  EXPECT_EQ(state.job, -1);
}

TEST(VerdictMessage, AnAnswerComesBackWholeAndBytesOfAnotherShapeAreNone) {
  VerdictAnswer dead;
  dead.finding = VerdictFinding::Dead;
  dead.reason = "blocks that can never be pushed nor hit by a partner";
  dead.blocks = {{2, 1}, {18, 13}};
  dead.nodes = 12;
  const std::vector<uint8_t> bytes = EncodeVerdictAnswer(dead);
  const auto back = DecodeVerdictAnswer(bytes.data(), bytes.size());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->finding, dead.finding);
  EXPECT_EQ(back->reason, dead.reason);
  EXPECT_EQ(back->blocks, dead.blocks);
  EXPECT_EQ(back->nodes, dead.nodes);
  for (size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_FALSE(DecodeVerdictAnswer(bytes.data(), size).has_value()) << "cut to " << size;
  }
  std::vector<uint8_t> longer = bytes;
  longer.push_back('!');
  EXPECT_FALSE(DecodeVerdictAnswer(longer.data(), longer.size()).has_value());

  // The head's fields, each set wrong: finding, moves, blocks, reason bytes, band (in that order).
  struct Corruption {
    const char* name;
    size_t field;
    int32_t value;
  };
  const Corruption corruptions[] = {
      {"unknown finding", 0, 9},
      {"moves for a dead stage", 1, 40},
      {"no moves for a way", 1, -1},
      {"blocks counted negative", 2, -1},
      {"blocks past the bytes", 2, 1 << 29},
      {"reason past the bytes", 3, kMostReasonBytes},
      {"reason too long", 3, kMostReasonBytes + 1},
      {"a band for a dead stage", 4, 3},
      {"a band past the hardest", 4, 6},
  };
  for (const Corruption& c : corruptions) {
    std::vector<uint8_t> wrong = bytes;
    if (c.name == std::string("no moves for a way")) {
      const int32_t clearable = static_cast<int32_t>(VerdictFinding::Clearable);
      std::memcpy(wrong.data(), &clearable, sizeof(int32_t));
    }
    std::memcpy(wrong.data() + c.field * sizeof(int32_t), &c.value, sizeof(int32_t));
    EXPECT_FALSE(DecodeVerdictAnswer(wrong.data(), wrong.size()).has_value()) << c.name;
  }
  VerdictAnswer offBoard = dead;
  offBoard.blocks = {{19, 1}};
  const std::vector<uint8_t> off = EncodeVerdictAnswer(offBoard);
  EXPECT_FALSE(DecodeVerdictAnswer(off.data(), off.size()).has_value()) << "a block in the wall";

  // A question of the wrong size is answered with nothing, which the editor takes for unknown.
  const std::vector<uint8_t> question = EncodeVerdictQuestion(VerdictQuestion{});
  const std::atomic<bool> never{false};
  EXPECT_TRUE(VerdictWork({question.begin(), question.end() - 1}, never).empty());
  EXPECT_TRUE(DecodeVerdictQuestion(question.data(), question.size()).has_value());
}

}  // namespace
