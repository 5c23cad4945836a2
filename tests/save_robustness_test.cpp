// Nothing saved is ever lost: killed at any step of a save, or with a full disk, the game leaves
// "Savedata.dat" holding either the old record or the new one, always 124 bytes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/headless_session.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The save file is compared with the record's bytes in memory, so one comparison covers length and
// contents: a truncated file fails just as a mixed one does.
Bytes BytesOf(const SaveData& data) {
  const auto* raw = reinterpret_cast<const unsigned char*>(&data);
  return {raw, raw + sizeof data};
}

const SaveData kOld = SaveWith(0, {{1, 500}, {7, 33}});

// Copies kOld and changes just the two fields that clearing stage 1 should touch, so a save that
// lost another entry, such as the one for 7, fails too.
SaveData NewRecord() {
  SaveData data = kOld;
  data.clearedStage = 1;
  data.bestSteps[1] = kStage1Steps;
  return data;
}

struct InjectedKill {
  const char* name;
  const char* syscalls;  // strace's names
  int when;              // the how-many-th call of them is killed
  // Turns true only past the rename: until that call takes effect, the save's name still leads to
  // the old file.
  bool newRecord;        // what the file holds afterwards
};

// GoogleTest calls this for its failure messages; without it the struct would be printed as raw
// bytes.
void PrintTo(const InjectedKill& c, std::ostream* os) { *os << c.name; }

class KilledDuringTheSave : public testing::TestWithParam<InjectedKill> {};

// The run writes nothing but the save (no trace, no screenshots), so the first write and the
// first fsync of the process are the save's own.
TEST_P(KilledDuringTheSave, LeavesTheOldRecordOrTheNewOneWhole) {
  if (std::system("command -v strace >/dev/null") != 0) GTEST_SKIP() << "strace is not installed";
  const InjectedKill& c = GetParam();
  HeadlessSession session;
  session.WriteSave(kOld);
  // For the last case this ends in "-e trace=fsync -e inject=fsync:signal=SIGKILL:when=2". -f
  // follows threads and child processes too, and strace's own output is thrown away.
  const std::string wrapper = std::string("strace -f -qq -o /dev/null -e trace=") + c.syscalls +
                              " -e inject=" + c.syscalls +
                              ":signal=SIGKILL:when=" + std::to_string(c.when);
  const SessionRun run = session.RunWrapped(ClearStage1(), wrapper);
  // Proves that the kill struck. A run that never made the chosen call would exit with 0, and in
  // the directory case its finished save would look like a pass.
  EXPECT_NE(run.exitStatus, 0) << "the runner was killed";
  EXPECT_EQ(session.ReadSaveBytes(), BytesOf(c.newRecord ? NewRecord() : kOld));
}

// The cases follow the steps of a save. The signal arrives as the call is entered, so a kill at
// the rename still leaves the old record.
INSTANTIATE_TEST_SUITE_P(AtEachStep, KilledDuringTheSave,
                         testing::Values(InjectedKill{"writing_the_record", "write", 1, false},
                                         InjectedKill{"flushing_it_to_disk", "fsync", 1, false},
                                         InjectedKill{"renaming_it_over_the_old_file",
                                                      "rename,renameat,renameat2", 1, false},
                                         InjectedKill{"flushing_the_directory", "fsync", 2, true}),
                         [](const testing::TestParamInfo<InjectedKill>& p) {
                           return std::string(p.param.name);
                         });

TEST(KilledAtRandom, NeverLeavesAShortOrMixedFile) {
  HeadlessSession session;
  const std::string command = session.CommandLine(ClearStage1());
  // How long a whole run takes here, so that the kills fall across all of it.
  session.WriteSave(kOld);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto whole = std::chrono::steady_clock::now() - start;
  // Without this check, a script that never got as far as saving would pass every round below with
  // the old record.
  ASSERT_EQ(session.ReadSaveBytes(), BytesOf(NewRecord()));

  std::mt19937 random(20261215);
  std::uniform_int_distribution<int64_t> when(
      0, std::chrono::duration_cast<std::chrono::microseconds>(whole).count());
  for (int round = 0; round < 25; ++round) {
    // An earlier round may have got its save through, so the old record is put back before each
    // kill.
    session.WriteSave(kOld);
    const pid_t child = fork();
    if (child == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit skips the exit handlers and stream buffers copied
      // from the test process, which exit would run and flush a second time.
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(when(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const Bytes bytes = session.ReadSaveBytes();
    EXPECT_TRUE(bytes == BytesOf(kOld) || bytes == BytesOf(NewRecord())) << "round " << round;
  }
}

TEST(FullDisk, KeepsTheOldRecord) {
  HeadlessSession session;
  const std::filesystem::path disk = session.Dir() / "disk";
  std::filesystem::create_directory(disk);
  // Tested in this order so that mount is tried only as root.
  if (geteuid() != 0 || mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "mounting a small tmpfs needs root";
  }
  {
    // The temporary stream closes at the end of the statement, so the old record is on the disk
    // before the filler takes the rest.
    std::ofstream(disk / "Savedata.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(&kOld), sizeof kOld);
    // Fill what is left of the disk.
    std::ofstream filler(disk / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Ends at the first write that fails. The closing brace then closes the filler before the game
    // starts.
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
  for (const char* assets : {"Images", "Sounds"}) {
    std::filesystem::create_directory_symlink(session.Dir() / assets, disk / assets);
  }
  // The game runs inside the full disk, so its save goes there, while the script and stderr sit
  // one folder up, where there is still room.
  const std::string command = "cd '" + disk.string() +
                              "' && '" TESSARIND_HEADLESS
                              "' --script ../script.txt 2> ../stderr.txt";
  session.CommandLine(ClearStage1());  // writes the script
  const int status = std::system(command.c_str());
  std::ifstream file(disk / "Savedata.dat", std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // An open file would keep the disk busy and make umount fail.
  file.close();
  std::ifstream errors(session.Dir() / "stderr.txt");
  const std::string stderrText((std::istreambuf_iterator<char>(errors)),
                               std::istreambuf_iterator<char>());
  umount(disk.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a failed write is no reason to stop playing";
  EXPECT_EQ(bytes, BytesOf(kOld));
  EXPECT_NE(stderrText.find("could not save"), std::string::npos) << stderrText;
}

}  // namespace

namespace {

TEST(NoLeak, AWholeClearUnderValgrindLosesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "valgrind does not run sanitized programs";
#endif
  if (std::system("command -v valgrind >/dev/null") != 0) GTEST_SKIP() << "no valgrind";
  HeadlessSession session(Assets::Real);
  // Only definite leaks count as errors, so memory still reachable at exit does not turn the exit
  // status into 99.
  const SessionRun run =
      session.RunWrapped(ClearStage1(),
                         "valgrind --leak-check=full --errors-for-leak-kinds=definite "
                         "--error-exitcode=99 --log-file=valgrind.txt");
  EXPECT_EQ(run.exitStatus, 0) << "99 is valgrind's: see valgrind.txt";
  std::ifstream log(session.Dir() / "valgrind.txt");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  // Valgrind prints the second text in place of the leak summary when every heap block was freed.
  EXPECT_TRUE(text.find("definitely lost: 0 bytes in 0 blocks") != std::string::npos ||
              text.find("no leaks are possible") != std::string::npos)
      << text;
  EXPECT_TRUE(std::filesystem::exists(session.SavePath())) << "the whole clear ran";
}

}  // namespace
