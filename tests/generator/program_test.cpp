// tessarind-generate run as a player runs it: a bad choice is one line on stderr and exit status
// 1, and a pack written with --out reads back with a solution line for each stage.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/stage_pack.h"

namespace {

// Starts the generator program through a shell and judges it by what a caller can see: exit
// status, printed text and written files. RunGenerate is the single way in, and both tests read
// the ProgramRun it returns. Its status stays at -1 when the pipe cannot be opened or the program
// does not exit normally, so such a run matches neither the 1 nor the 0 the tests expect.
struct ProgramRun {
  int status = -1;
  std::string output;  // stdout and stderr together
};

ProgramRun RunGenerate(const std::string& arguments) {
  ProgramRun run;
  // popen captures stdout alone, so stderr is joined to it here. The shell splits the arguments at
  // spaces, which lets one string hold several options.
  const std::string command = std::string(TESSARIND_GENERATE_PROGRAM) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return run;
  }
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    run.output += buffer;
  }
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code itself, so the code has to be unpacked before
  // it can be compared with 1. A program ended by a signal gives -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ProgramTest, BadChoicesAreOneLineAndStatusOne) {
  struct Case {
    const char* arguments;
    const char* why;
  };
  const Case cases[] = {
      {"--seed 1 --band 6", "the bands are 1 to 5"},
      {"--seed 1 --band x", "the bands are 1 to 5"},
      {"--seed 1 --pairs 9 --size 6x5", "too many for a room of 6x5"},
      {"--daily 2026-02-30", "does not exist"},
      {"--daily 18.12.2026", "YYYY-MM-DD"},
      {"--seed abc", "not a whole number"},
      {"--seed -1", "not a whole number"},
      {"--seed 99999999999999999999", "not a whole number"},
      {"--seed 1 --size 20x5", "does not fit"},
      {"--seed 1 --size 8by6", "WxH"},
      {"--seed 1 --pairs 2 --colours 3", "more colours than pairs"},
      {"--seed 1 --count 21", "1 to 20 stages"},
      {"--seed", "needs a value"},
      {"--band 2", "no --seed"},
      {"--daily 2026-12-18 --seed 4", "--daily takes no"},
      {"--seed 1 --frobnicate 2", "unknown option"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunGenerate(c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_NE(run.output.find(c.why), std::string::npos) << c.arguments << ": " << run.output;
    // Exactly one newline: a usage text printed after the reason fails here, and so does a message
    // without a line end.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1)
        << c.arguments << ": " << run.output;
  }
}

TEST(ProgramTest, OutWritesThePackAndItsSolutions) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "generate-out";
  std::filesystem::create_directories(dir);
  const std::filesystem::path pack = dir / "made.txt";
  const ProgramRun run = RunGenerate("--quiet --seed 3 --count 3 --band 1 --out " + pack.string());
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream packFile(pack);
  std::stringstream text;
  text << packFile.rdbuf();
  const PackReading reading = ReadStagePack(text.str());
  ASSERT_TRUE(reading.Accepted()) << text.str();
  EXPECT_EQ(reading.pack.stages.size(), 3u);
  std::ifstream solutions(dir / "made.solutions.txt");
  std::string line;
  int32_t lines = 0;
  while (std::getline(solutions, line)) {
    ++lines;
    EXPECT_EQ(line.rfind(std::to_string(lines) + " ", 0), 0u) << line;
  }
  EXPECT_EQ(lines, 3);
  // Only the two files: the temporary ones were renamed over them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator()),
            2);
  std::filesystem::remove_all(dir);
}

}  // namespace
