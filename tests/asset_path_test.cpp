// Asset paths as the game writes them find the files on disk whatever their letter case.
#include "platform/asset_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

// Each test gets its own small tree, so a file one test adds is never seen by another.
class AssetPath : public testing::Test {
 protected:
  void SetUp() override {
    base_ = MakeTempDir("tessarind-paths");
    fs::create_directories(base_ / "Sounds");
    fs::create_directories(base_ / "Images");
    // The temporary stream closes at the end of the statement, so the file is on disk before a
    // test looks it up. Its content is never read here.
    std::ofstream(base_ / "Sounds" / "se_pc03.mp3") << "x";
    std::ofstream(base_ / "Images" / "Title.PNG") << "x";
    std::ofstream(base_ / "Images" / "red.png") << "x";
  }
  void TearDown() override { fs::remove_all(base_); }
  std::string Resolve(const std::string& gamePath) { return ResolveAssetPath(gamePath, base_); }
  std::string Under(const std::string& relative) { return (base_ / relative).string(); }

  fs::path base_;
};

TEST_F(AssetPath, BackslashesAndLetterCaseAreNotSignificant) {
  EXPECT_EQ(Resolve("sounds\\se_pc03.mp3"), Under("Sounds/se_pc03.mp3"));
  EXPECT_EQ(Resolve("Images\\title.png"), Under("Images/Title.PNG"));
  EXPECT_EQ(Resolve("IMAGES\\RED.PNG"), Under("Images/red.png"));
  EXPECT_EQ(Resolve("Images/red.png"), Under("Images/red.png"));
}

TEST_F(AssetPath, PrefersTheExactNameWhenTwoDifferOnlyInCase) {
  // This needs a file system that tells letter case apart, so that RED.png and red.png are two
  // files. Both are asked for because a lookup that took the first match regardless of case would
  // give one file for both names and fail one of the checks.
  std::ofstream(base_ / "Images" / "RED.png") << "x";
  EXPECT_EQ(Resolve("Images\\RED.png"), Under("Images/RED.png"));
  EXPECT_EQ(Resolve("Images\\red.png"), Under("Images/red.png"));
}

TEST_F(AssetPath, MissingFilesAndDirectoriesGiveNothing) {
  EXPECT_EQ(Resolve("Images\\blue.png"), "");
  // The file name exists, but under Sounds: the directory has to match too.
  EXPECT_EQ(Resolve("Music\\se_pc03.mp3"), "");
  EXPECT_EQ(Resolve("Images"), "") << "a directory is not an asset";
}
