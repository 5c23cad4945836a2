// "Generated.txt", the progress on generated stages: the file as the game writes it, lines it
// does not understand kept aside and written back, a day's fewest moves, and writes that fail.
#include "game/generated_progress.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/headless_session.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kHeader = "# Tessarind: generated stages cleared\n";

std::string EndlessLines(int32_t band2) {
  return "endless 1 0\nendless 2 " + std::to_string(band2) + "\nendless 3 0\nendless 4 0\n" +
         "endless 5 0\n";
}

void ExpectSame(const GeneratedProgress& got, const GeneratedProgress& want) {
  EXPECT_EQ(got.dailyBest, want.dailyBest);
  EXPECT_EQ(got.endlessCleared, want.endlessCleared);
  EXPECT_EQ(got.otherLines, want.otherLines);
}

class GeneratedProgressFile : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("tessarind-generated");
    path_ = (dir_ / "Generated.txt").string();
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  void Put(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
  GeneratedProgress Read() const { return ReadGeneratedProgress(path_.c_str()); }
  std::vector<std::string> FilesInDir() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    return names;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(GeneratedProgressFile, ClearsAreWrittenInTheirOrderAndReadBack) {
  GeneratedProgress progress = Read();
  EXPECT_TRUE(progress.dailyBest.empty() && progress.otherLines.empty()) << "a missing file";
  EXPECT_EQ(progress.endlessCleared, (std::array<int32_t, kProgressBands + 1>{}));

  ASSERT_TRUE(KeepDailyClear(progress, "2026-12-18", 34, path_.c_str()));
  ASSERT_TRUE(KeepEndlessClear(progress, 3, path_.c_str()));
  ASSERT_TRUE(KeepDailyClear(progress, "2024-02-29", 99999, path_.c_str()));
  ASSERT_TRUE(KeepEndlessClear(progress, 5, path_.c_str()));
  ASSERT_TRUE(KeepEndlessClear(progress, 3, path_.c_str()));
  const std::string text = kHeader +
                           "daily 2024-02-29 99999\ndaily 2026-12-18 34\n"
                           "endless 1 0\nendless 2 0\nendless 3 2\nendless 4 0\nendless 5 1\n";
  EXPECT_EQ(ReadText(path_), text);
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Generated.txt"});
  ExpectSame(Read(), progress);

  // Ended by CR LF, as an editor on Windows leaves them, the lines are the same facts.
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? "\r\n" : std::string(1, c);
  Put(crlf);
  ExpectSame(Read(), progress);
}

// Each line between two good ones, which must still be read; the line is kept aside as it was
// and written back after the game's own lines on the next clear.
TEST_F(GeneratedProgressFile, ALineNotUnderstoodIsKeptAsideAndWrittenBack) {
  struct Damaged {
    const char* why;
    std::string line;
  };
  const Damaged cases[] = {
      {"no such day", "daily 2026-02-29 12"},
      {"not a date", "daily 2026-1-05 12"},
      {"before 1970", "daily 1969-12-31 12"},
      {"no moves", "daily 2026-12-18 0"},
      {"too many moves", "daily 2026-12-18 100000"},
      {"a sign", "daily 2026-12-18 +34"},
      {"a leading zero", "daily 2026-12-18 034"},
      {"trailing junk", "daily 2026-12-18 34 moves"},
      {"a trailing space", "daily 2026-12-18 34 "},
      {"two spaces", "daily  2026-12-18 34"},
      {"a tab", "daily\t2026-12-18 34"},
      {"no count", "endless 2"},
      {"band 0", "endless 0 4"},
      {"band 6", "endless 6 4"},
      {"a negative count", "endless 2 -1"},
      {"too many clears", "endless 2 100000000"},
      {"past any integer", "endless 2 99999999999999999999"},
      {"upper case", "Endless 2 4"},
      {"a control character", "endless 2 4\x1b"},
      {"a CR inside", "endless 2\r4"},
      {"a NUL byte", std::string("endless 2 4\0", 12)},
      {"a CR kept with its line", "daily soon\r"},
      {"overlong", "daily 2026-12-18 " + std::string(5000, '9')},
      {"a player's note", "# cleared the 18th on the train"},
      {"a later version's fact", "streak 12"},
  };
  for (const Damaged& c : cases) {
    SCOPED_TRACE(c.why);
    Put(kHeader + "daily 2026-12-17 20\n" + c.line + "\nendless 2 7\n");
    GeneratedProgress progress = Read();
    EXPECT_EQ(progress.otherLines, std::vector<std::string>{c.line});
    EXPECT_EQ(progress.dailyBest, (std::map<std::string, int32_t>{{"2026-12-17", 20}}));
    EXPECT_EQ(progress.endlessCleared[2], 7);
    ASSERT_TRUE(KeepEndlessClear(progress, 2, path_.c_str()));
    EXPECT_EQ(ReadText(path_), kHeader + "daily 2026-12-17 20\n" + EndlessLines(8) + c.line + "\n");
  }
}

// The file holds 2026-12-18 three times; the fewest moves stand, and a clear replaces them only
// with fewer. The file is written after every clear all the same.
TEST_F(GeneratedProgressFile, ADayKeepsItsFewestMoves) {
  struct Clear {
    const char* date;
    int32_t moves;
    int32_t best18;  // the best of 2026-12-18 after the clear
    const char* otherDay;
  };
  const Clear clears[] = {{"2026-12-18", 24, 24, ""},
                          {"2026-12-18", 25, 25, ""},
                          {"2026-12-18", 26, 25, ""},
                          {"2026-12-19", 40, 25, "daily 2026-12-19 40\n"}};
  for (const Clear& c : clears) {
    SCOPED_TRACE(std::string(c.date) + " in " + std::to_string(c.moves));
    Put("daily 2026-12-18 30\ndaily 2026-12-18 25\ndaily 2026-12-18 41\n");
    GeneratedProgress progress = Read();
    EXPECT_EQ(progress.dailyBest, (std::map<std::string, int32_t>{{"2026-12-18", 25}}));
    ASSERT_TRUE(KeepDailyClear(progress, c.date, c.moves, path_.c_str()));
    EXPECT_EQ(progress.dailyBest["2026-12-18"], c.best18);
    EXPECT_EQ(ReadText(path_), kHeader + "daily 2026-12-18 " + std::to_string(c.best18) + "\n" +
                                   c.otherDay + EndlessLines(0));
  }
  // A band read twice keeps its most clears.
  Put("endless 2 9\nendless 2 11\nendless 2 10\n");
  EXPECT_EQ(Read().endlessCleared[2], 11);
}

// What the file could not read back as a fact is not kept: nothing changes, nothing is written.
TEST_F(GeneratedProgressFile, AClearTheFileCannotHoldIsRefused) {
  GeneratedProgress progress;
  for (const auto& [date, moves] : std::vector<std::pair<std::string, int32_t>>{
           {"2026-02-30", 5}, {"18.12.2026", 5}, {"2026-12-18", 0}, {"2026-12-18", 100000}}) {
    EXPECT_FALSE(KeepDailyClear(progress, date, moves, path_.c_str())) << date << " " << moves;
  }
  EXPECT_FALSE(KeepEndlessClear(progress, 0, path_.c_str()));
  EXPECT_FALSE(KeepEndlessClear(progress, kProgressBands + 1, path_.c_str()));
  EXPECT_TRUE(progress.dailyBest.empty());
  EXPECT_EQ(progress.endlessCleared, (std::array<int32_t, kProgressBands + 1>{}));
  EXPECT_FALSE(fs::exists(path_));

  // The count stops where the file's numbers do.
  progress.endlessCleared[4] = 99999999;
  ASSERT_TRUE(KeepEndlessClear(progress, 4, path_.c_str()));
  EXPECT_EQ(progress.endlessCleared[4], 99999999);
  EXPECT_EQ(Read().endlessCleared[4], 99999999);
}

// A folder the player cannot write in: the clears stay in memory, the old file as it was, and
// nothing is left beside it. Root writes through modes, so the clears are kept as nobody then.
TEST_F(GeneratedProgressFile, AWriteThatFailsKeepsTheOldFile) {
  const std::string old = kHeader + "daily 2026-12-18 34\n" + EndlessLines(3) + "a note\n";
  Put(old);
  fs::permissions(path_, fs::perms::all);
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  GeneratedProgress progress = Read();
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(8);
    const bool daily = KeepDailyClear(progress, "2026-12-18", 20, path_.c_str());
    const bool endless = KeepEndlessClear(progress, 2, path_.c_str());
    const bool kept = progress.dailyBest["2026-12-18"] == 20 && progress.endlessCleared[2] == 4;
    _exit((daily ? 1 : 0) | (endless ? 2 : 0) | (kept ? 0 : 4));
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1, 2: a clear told as written; 4: not kept in memory; "
                                       "8: could not drop privileges";
  EXPECT_EQ(ReadText(path_), old);
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Generated.txt"});

  // A file the player cannot read but could write over (mode 200): left as it is, as nobody.
  fs::permissions(dir_, fs::perms::all);
  fs::permissions(path_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
  const pid_t reader = fork();
  if (reader == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(8);
    GeneratedProgress unread = ReadGeneratedProgress(path_.c_str());
    const bool written = KeepEndlessClear(unread, 1, path_.c_str());
    _exit((unread.unreadable ? 0 : 1) | (written ? 2 : 0) | (unread.endlessCleared[1] == 1 ? 0 : 4));
  }
  waitpid(reader, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: read as no file; 2: written over; 4: not kept in "
                                       "memory; 8: could not drop privileges";
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadText(path_), old);

  // A folder in place of the file: read as no progress, never written over.
  fs::remove(path_);
  fs::create_directory(path_);
  progress = Read();
  EXPECT_TRUE(progress.dailyBest.empty() && progress.otherLines.empty());
  EXPECT_FALSE(KeepEndlessClear(progress, 1, path_.c_str()));
  EXPECT_EQ(progress.endlessCleared[1], 1);
  EXPECT_TRUE(fs::is_directory(path_));
}

// A file far larger than any the game writes is read as far as its first mebibyte: the line the
// bound cuts and everything past it are dropped, and a device without end is read no further.
TEST_F(GeneratedProgressFile, OfAFileTooLargeOnlyItsStartIsRead) {
  Put(kHeader + "daily 2026-12-18 34\nendless 1 5\n" + std::string(2 << 20, 'x') +
      "\nendless 2 6\n");
  const GeneratedProgress progress = Read();
  EXPECT_EQ(progress.dailyBest, (std::map<std::string, int32_t>{{"2026-12-18", 34}}));
  EXPECT_EQ(progress.endlessCleared[1], 5);
  EXPECT_EQ(progress.endlessCleared[2], 0);
  EXPECT_TRUE(progress.otherLines.empty());

  const GeneratedProgress zeros = ReadGeneratedProgress("/dev/zero");
  EXPECT_TRUE(zeros.dailyBest.empty() && zeros.otherLines.empty());
}

}  // namespace
