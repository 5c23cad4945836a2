// Stage packs read from text: a good pack's boards, and every problem of a bad one named by line
// and column.
#include "board/stage_pack.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/stage_layouts.h"
#include "solver/replay.h"
#include "support/headless_session.h"

namespace {

const char* const kGoodPack =
    "title: First Steps\n"
    "author: Tessarind\n"
    "description: two small lessons\n"
    "website: nowhere\n"
    "\n"
    "name: Meet in the middle\n"
    "theme: 3\n"
    "#####\n"
    "@R.R#\r\n"
    "\n"
    "\n"
    "..G\n"
    "G  \n";

TEST(StagePack, AGoodPackGivesItsStagesOnWallFilledBoards) {
  const PackReading read = ReadStagePack(kGoodPack);
  EXPECT_TRUE(read.Accepted());
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_TRUE(read.problems[0].warning) << "an unknown header is a warning only";
  EXPECT_EQ(read.problems[0].line, 4);
  EXPECT_EQ(read.pack.title, "First Steps");
  EXPECT_EQ(read.pack.author, "Tessarind");
  EXPECT_EQ(read.pack.description, "two small lessons");
  ASSERT_EQ(read.pack.stages.size(), 2u);

  const PackStage& first = read.pack.stages[0];
  EXPECT_EQ(first.name, "Meet in the middle");
  EXPECT_EQ(first.theme, 3);
  EXPECT_EQ(first.startCol, 1);
  EXPECT_EQ(first.startRow, 2);
  EXPECT_EQ(first.blockTotal, 2);
  // Cells are [column][row], both counted from 1 at the grid's top left, so the '@' in the second
  // row is cell[1][2]. The figure is kept only in startCol and startRow, and its cell on the board
  // is empty.
  EXPECT_EQ(first.board.cell[1][2], Empty);
  EXPECT_EQ(first.board.cell[2][2], Red);
  EXPECT_EQ(first.board.cell[3][2], Empty);
  // The row with the \r\n ending has its '#' here as the fifth and last symbol; the \r must be
  // read neither as a sixth column nor as an unknown symbol.
  EXPECT_EQ(first.board.cell[5][2], Wall);
  EXPECT_EQ(first.board.cell[6][2], Wall) << "right of the grid";
  EXPECT_EQ(first.board.cell[1][3], Wall) << "below the grid";
  EXPECT_EQ(first.board.cell[kLastPlayCol][kLastPlayRow], Wall);

  const PackStage& second = read.pack.stages[1];
  EXPECT_EQ(second.name, "");
  // ThemeGroupOf takes the stage's number from 1, so index 1 of the list asks for stage 2.
  EXPECT_EQ(second.theme, ThemeGroupOf(2)) << "the built-in grouping by position";
  EXPECT_EQ(second.startCol, 1) << "the built-in start cell";
  EXPECT_EQ(second.startRow, 1);
  EXPECT_EQ(second.board.cell[3][1], Green);
  EXPECT_EQ(second.board.cell[1][2], Green);
  EXPECT_EQ(second.line, 12);
}

// One refused pack. Line and column count from 1 in the whole text, header included, and belong to
// the last problem told, the only one whose place and words are checked.
struct BadPack {
  const char* name;
  std::string stages;  // after a good header
  int32_t line;
  int32_t column;
  const char* says;
  // Set only where a row causes more than one problem, such as the row with two unknown symbols.
  size_t problems = 1;
};

std::string Header() { return "title: T\nauthor: A\n\n"; }

std::string TooManyStages() {
  std::string stages;
  for (int i = 0; i < kMaxPackStages + 1; ++i) stages += ".RR\n\n";
  return stages;
}

TEST(StagePack, EveryProblemIsNamedByLineAndColumn) {
  const BadPack cases[] = {
      {"unknown symbol", ".RRX\n", 4, 4, "unknown symbol \"X\""},
      {"a character beyond ASCII", ".Rあ\n.R\n", 4, 3, "unknown symbol \"あ\""},
      {"the next symbol after it", ".Rあx\n.R\n", 4, 4, "unknown symbol \"x\"", 2},
      {"too wide", ".RR................\n", 4, 19, "at most 18 columns"},
      {"too tall", ".RR\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n", 17, 1, "at most 13 rows"},
      {"no free start cell", "#RR\n", 4, 1, "no free start cell"},
      {"a second figure", "@RR@\n", 4, 4, "a second figure start"},
      {"an odd colour", ".RR\n.R.\n", 5, 2, "odd number of \"R\" blocks (3)"},
      {"no blocks", "...\n", 4, 1, "no blocks"},
      {"no grid", "name: empty\n", 4, 1, "no grid"},
      {"a bad theme", "theme: 5\n.RR\n", 4, 8, "1, 2, 3 or 4"},
      {"too many stages", TooManyStages(), 4 + 2 * kMaxPackStages, 1, "too many stages"},
  };
  for (const BadPack& c : cases) {
    const PackReading read = ReadStagePack(Header() + c.stages);
    EXPECT_FALSE(read.Accepted()) << c.name;
    ASSERT_EQ(read.problems.size(), c.problems) << c.name << ": " << read.problems.back().what;
    const PackProblem& problem = read.problems.back();
    EXPECT_FALSE(problem.warning) << c.name;
    EXPECT_EQ(problem.line, c.line) << c.name;
    EXPECT_EQ(problem.column, c.column) << c.name;
    EXPECT_NE(problem.what.find(c.says), std::string::npos) << c.name << ": " << problem.what;
  }
}

TEST(StagePack, AHeaderWithoutTitleOrAuthorAndAPackWithoutStagesAreRefused) {
  const PackReading read = ReadStagePack("description: nothing\n");
  EXPECT_FALSE(read.Accepted());
  std::vector<std::string> said;
  for (const PackProblem& problem : read.problems) said.push_back(problem.what);
  // Compared as a whole list, so all three problems must come from one reading, in this order and
  // with nothing between them.
  EXPECT_EQ(said, (std::vector<std::string>{"the pack has no \"title:\" line",
                                            "the pack has no \"author:\" line",
                                            "the pack has no stage"}));
}

TEST(StagePack, AProblemReadsAsACompilerWouldSayIt) {
  // The braces fill a PackProblem in the order line, column, text, warning; the last one alone
  // turns "error" into "warning".
  EXPECT_EQ(DescribeProblem("my.txt", {3, 7, "unknown symbol \"X\"", false}),
            "my.txt:3:7: error: unknown symbol \"X\"");
  EXPECT_EQ(DescribeProblem("my.txt", {1, 1, "unknown header", true}),
            "my.txt:1:1: warning: unknown header");
}

// A file that is no pack at all has a problem on nearly every line: twenty are told, then a
// count of the rest, as compilers stop.
TEST(StagePack, AfterTwentyProblemsTheRestAreCounted) {
  // 23 problems give 20 lines and one line counting the remaining 3, hence 21.
  std::vector<PackProblem> problems;
  for (int32_t line = 1; line <= 23; ++line) problems.push_back({line, 1, "no pack", false});
  const std::vector<std::string> told = DescribeProblems("junk.bin", problems);
  ASSERT_EQ(told.size(), 21u);
  EXPECT_EQ(told[0], "junk.bin:1:1: error: no pack");
  EXPECT_EQ(told[19], "junk.bin:20:1: error: no pack");
  EXPECT_EQ(told[20], "junk.bin: 3 more problems not shown");
  problems.resize(20);
  EXPECT_EQ(DescribeProblems("junk.bin", problems).size(), 20u) << "no count when none is left";
}

// The pack shipped with the game: accepted without a word, and every stage cleared by the solution
// stored beside it, which the solver found.
TEST(StagePack, TheShippedPackIsCleanAndEveryStoredSolutionClearsItsStage) {
  const std::string dir = std::string(TESSARIND_SOURCE_DIR) + "/packs/";
  const PackReading read = ReadStagePack(ReadText(dir + "first-lessons.txt"));
  EXPECT_TRUE(read.problems.empty()) << DescribeProblem("first-lessons.txt", read.problems[0]);
  ASSERT_GE(read.pack.stages.size(), 5u);

  size_t checked = 0;
  for (const SolutionLine& line : ReadSolutionLines(dir + "first-lessons.solutions.txt")) {
    // ReadSolutionLines keeps a line it cannot parse as a reset entry, which stops the test here.
    // The check also has to come before the cast, which would turn a negative number into a huge
    // one.
    ASSERT_GT(line.stage, 0) << "a line that reads as <stage> <steps> <kind> <moves>";
    const auto stage = static_cast<size_t>(line.stage);
    // A gap, a duplicate or a swapped pair of lines breaks the run 1, 2, 3 and ends the test at
    // that line.
    ASSERT_EQ(stage, checked + 1) << "one line a stage, in order";
    ASSERT_LE(stage, read.pack.stages.size());
    // Stage numbers start at 1 and the list at 0; the two checks above keep this index in range.
    const PackStage& packed = read.pack.stages[stage - 1];
    const solver::ReplayResult played =
        solver::Replay(packed.board, packed.startCol, packed.startRow, line.moves);
    EXPECT_TRUE(played.legal && played.cleared) << "stage " << stage << ": " << played.failure;
    EXPECT_EQ(played.steps, line.steps) << "stage " << stage;
    ++checked;
  }
  // The loop simply ends when the solutions file is short or cannot be opened, so only this
  // comparison notices stages left without a solution.
  EXPECT_EQ(checked, read.pack.stages.size()) << "a solution for every stage";
}

}  // namespace
