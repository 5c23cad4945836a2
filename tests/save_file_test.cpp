// "Savedata.dat": 124 bytes, 31 little-endian signed 32-bit integers, read once and replaced whole.
#include "game/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// Lays the bytes out low byte first whatever the machine's own order. Going through uint32_t keeps
// the bits of negative values, so -4 becomes FC FF FF FF.
Bytes LittleEndian(std::initializer_list<int32_t> values) {
  Bytes bytes;
  for (const int32_t value : values) {
    const auto raw = static_cast<uint32_t>(value);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<unsigned char>(raw >> (8 * k)));
  }
  return bytes;
}

// Gives each test a new directory with the save's path inside it. Put and Get handle the raw
// bytes, Read and WriteAsNobody go through the code under test, so that a fault in reading cannot
// hide one in writing.
class SaveFile : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("tessarind-save");
    path_ = (dir_ / "Savedata.dat").string();
  }
  void TearDown() override {
    // Tests change the directory's mode, and removing its entries needs the owner's write and
    // search rights.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  // Creates the file or empties an existing one, whose mode stays. The stream is a temporary, so
  // the bytes are flushed and the file closed when the statement ends.
  void Put(const Bytes& bytes) {
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // Gives an empty result for a missing file as well as for an empty one.
  Bytes Get() {
    std::ifstream file(path_, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string s = text.str();
    return {s.begin(), s.end()};
  }
  SaveData Read() {
    SaveData data;
    std::memset(&data, 0x5A, sizeof data);  // ReadSaveFile must set every byte
    ReadSaveFile(data, path_.c_str());
    return data;
  }
  // Runs WriteSaveFile as an unprivileged user, since root writes through file modes.
  bool WriteAsNobody(const SaveData& data) {
    // Dropping root cannot be undone, so it happens in a child and the test process keeps its
    // rights for the later checks and the clean-up.
    const pid_t child = fork();
    if (child == 0) {
      // The group goes first, since without root's user id it could no longer be changed. Status 3
      // keeps a failed drop apart from a refused write, and _exit leaves without running the test
      // program's own exit work.
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      _exit(WriteSaveFile(data, path_.c_str()) ? 0 : 1);
    }
    int status = 0;
    // Waiting also makes sure that the write is over before the caller looks at the files.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 3) << "could not drop privileges";
    return WEXITSTATUS(status) == 0;
  }
  // Lists the top level only, in no fixed order, so compare whole lists only when one name is
  // expected.
  std::vector<std::string> FilesInDir() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    return names;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(SaveFile, MissingFileGivesAnAllZeroRecord) {
  const SaveData data = Read();
  const Bytes zero(kSaveFileBytes, 0);
  EXPECT_EQ(std::memcmp(&data, zero.data(), kSaveFileBytes), 0);
}

// Bytes that are not there count as zero, even within a field: 07 00 reads as 7. In {3, 99, 12}
// the 99 lands in slot 0 and the 12 in slot 1, which is why the loop below starts at slot 2.
TEST_F(SaveFile, ShortFilesFillFromTheStartAndLeaveTheRestZero) {
  const struct {
    Bytes bytes;
    int32_t clearedStage;
    int32_t best1;
  } cases[] = {
      {{}, 0, 0},
      {LittleEndian({5}), 5, 0},
      {{0x07, 0x00}, 7, 0},
      {LittleEndian({3, 99, 12}), 3, 12},
      {LittleEndian({-4, 0, -9}), -4, -9},
  };
  for (const auto& c : cases) {
    Put(c.bytes);
    const SaveData data = Read();
    EXPECT_EQ(data.clearedStage, c.clearedStage);
    EXPECT_EQ(data.bestSteps[1], c.best1);
    for (int32_t n = 2; n < kBestStepSlots; ++n) EXPECT_EQ(data.bestSteps[n], 0) << n;
  }
}

// Field i holds i * 1000 - 7, so no two are alike and a shifted or swapped field shows. Slot n is
// field n + 1: slot 0 holds 993 and slot 29 holds 29993.
TEST_F(SaveFile, AFullRecordIsRestoredExactlyAndExtraBytesAreIgnored) {
  Bytes bytes;
  for (int32_t i = 0; i < 31; ++i) {
    const Bytes field = LittleEndian({i * 1000 - 7});
    bytes.insert(bytes.end(), field.begin(), field.end());
  }
  Bytes longer = bytes;
  longer.insert(longer.end(), {1, 2, 3, 4, 5});
  Put(longer);
  const SaveData data = Read();
  EXPECT_EQ(data.clearedStage, -7);
  EXPECT_EQ(data.bestSteps[0], 993);
  EXPECT_EQ(data.bestSteps[29], 29993);
  // Every field from its own four bytes, in the order of the file.
  for (int32_t n = 0; n < kBestStepSlots; ++n)
    EXPECT_EQ(data.bestSteps[n], (n + 1) * 1000 - 7) << n;

  ASSERT_TRUE(WriteSaveFile(data, path_.c_str()));
  EXPECT_EQ(Get(), bytes) << "the next save writes exactly 124 bytes, spare slots unchanged";
}

// The cleared stage takes bytes 0 to 3 and slot 0 bytes 4 to 7, so slot 1 starts at byte 8. Both
// values fit in their lowest byte.
TEST_F(SaveFile, WritesTheRecordByteForByteAndLeavesNothingElseBehind) {
  SaveData data{};
  data.clearedStage = 1;
  data.bestSteps[1] = 12;
  ASSERT_TRUE(WriteSaveFile(data, path_.c_str()));
  Bytes expected(kSaveFileBytes, 0);
  expected[0] = 1;
  expected[8] = 12;
  EXPECT_EQ(Get(), expected);
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Savedata.dat"});
}

// The directory's mode would let anyone rename a new file over the old one, so the refusal has to
// come from the file's own mode.
TEST_F(SaveFile, AReadOnlyFileIsNotReplaced) {
  const Bytes old = LittleEndian({4, 0, 20, 30, 40, 50});
  Put(old);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir_, fs::perms::all);  // the directory itself is writable by anyone
  SaveData data{};
  data.clearedStage = 5;
  EXPECT_FALSE(WriteAsNobody(data));
  EXPECT_EQ(Get(), old);
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"Savedata.dat"});
}

// The reverse case: anyone may write the file, but no new file can be made beside it. The write
// must fail without having emptied the old record.
TEST_F(SaveFile, AReadOnlyDirectoryKeepsTheOldFile) {
  const Bytes old = LittleEndian({2, 0, 17, 25});
  Put(old);
  fs::permissions(path_, fs::perms::all);
  // Others keep read and search rights, so the child can still reach the file and only creating or
  // renaming entries is denied.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  SaveData data{};
  data.clearedStage = 3;
  EXPECT_FALSE(WriteAsNobody(data));
  EXPECT_EQ(Get(), old);
}

// A newly created file would take its mode from the defaults, so the old mode has to be carried
// over to the replacement.
TEST_F(SaveFile, ReplacingKeepsTheFilesPermissions) {
  Put(LittleEndian({1}));
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteSaveFile(SaveData{}, path_.c_str()));
  EXPECT_EQ(fs::status(path_).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Get().size(), static_cast<size_t>(kSaveFileBytes));
}

// A save kept in a synced folder through a link: the link stays a link and the file it points to
// is replaced, with nothing left beside either.
TEST_F(SaveFile, ALinkedSaveIsWrittenThroughToItsTarget) {
  // A relative linkTarget is resolved from the directory that holds the link, not from the working
  // directory.
  struct LinkCase {
    const char* name;
    std::string linkTarget;  // as written in the link
    fs::path file;           // where the record must land
  };
  const fs::path synced = dir_ / "synced";
  fs::create_directories(synced / "deeper");
  const LinkCase cases[] = {
      {"absolute", (synced / "a.dat").string(), synced / "a.dat"},
      {"relative", "synced/b.dat", synced / "b.dat"},
      {"target not there yet", (synced / "new.dat").string(), synced / "new.dat"},
      {"a link to a link", "synced/hop.dat", synced / "deeper" / "c.dat"},
  };
  // Makes the last case a chain: Savedata.dat leads to synced/hop.dat, which leads to
  // synced/deeper/c.dat. Stopping after one step would replace hop.dat itself.
  fs::create_symlink("deeper/c.dat", synced / "hop.dat");
  for (const LinkCase& c : cases) {
    // The other targets start with three bytes, so a size of 124 below shows that the record
    // reached the target.
    if (c.name != std::string("target not there yet")) {
      std::ofstream(c.file, std::ios::binary) << "old";
    }
    // This removes the link of the round before, not its target; create_symlink fails when the
    // name is already taken.
    fs::remove(path_);
    fs::create_symlink(c.linkTarget, path_);
    SaveData data{};
    data.clearedStage = 7;
    ASSERT_TRUE(WriteSaveFile(data, path_.c_str())) << c.name;
    EXPECT_TRUE(fs::is_symlink(path_)) << c.name;
    EXPECT_EQ(fs::read_symlink(path_), c.linkTarget) << c.name;
    EXPECT_EQ(fs::file_size(c.file), static_cast<uintmax_t>(kSaveFileBytes)) << c.name;
    EXPECT_EQ(Read().clearedStage, 7) << c.name;
  }
  EXPECT_EQ(FilesInDir().size(), 2u) << "the link and the synced folder only";
  size_t inSynced = 0;
  for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(synced)) ++inSynced;
  EXPECT_EQ(inSynced, 6u) << "a, b, new, hop, deeper and c: no temporary file left";
}

// The two links point at each other, so following them never reaches a file. The checks afterwards
// look at the link itself, which works although the path cannot be resolved.
TEST_F(SaveFile, ALoopOfLinksIsRefusedAndLeftAsItWas) {
  fs::create_symlink("Loop.dat", path_);
  fs::create_symlink("Savedata.dat", dir_ / "Loop.dat");
  EXPECT_FALSE(WriteSaveFile(SaveData{}, path_.c_str()));
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(fs::read_symlink(path_), "Loop.dat");
}

}  // namespace
