/*
 * Finds stage packs on disk, reads each into a PackFile and works out the paths of the files that
 * go with it. FindPacks gathers candidates from both folders, sorts them and puts each through
 * ReadPackFile, keeping those that come back with a pack. ReadPackFile sets the paths before it
 * reads, so a refused file carries them too.
 */
#include "game/pack_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "game/read_whole.h"

std::string SolutionsPathOf(const std::string& packPath) {
  return std::filesystem::path(packPath).replace_extension(".solutions.txt").string();
}

PackFile ReadPackFile(const std::string& path) {
  PackFile file;
  // The pack's own folder is dropped: Data/packs/a.txt keeps its progress in packs/a.txt.dat.
  file.savePath = "packs/" + std::filesystem::path(path).filename().string() + ".dat";
  file.solutionsPath = SolutionsPathOf(path);
  // No file can make this hang: at most kLargestPackFile bytes are read (a FIFO or a device
  // ends in a refusal), and the pack's reader goes over its lines once.
  std::string text;
  if (!ReadWholeFile(path, kLargestPackFile, text)) {
    file.messages.push_back(path + ": cannot be read (" + std::strerror(errno) + ")");
    return file;
  }
  const PackReading reading = ReadStagePack(text);
  file.messages = DescribeProblems(path, reading.problems);
  if (reading.Accepted()) {
    file.pack = std::make_shared<const StagePack>(reading.pack);
  }
  return file;
}

std::vector<PackFile> FindPacks() {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"packs", "Data/packs"}) {
    std::error_code error;
    // Given an error_code, a folder that cannot be opened yields an empty range instead of an
    // exception, so either may be missing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      const bool text = name.size() > 4 && name.ends_with(".txt");
      if (text && !name.ends_with(".solutions.txt") && entry.is_regular_file(error)) {
        files.push_back(entry.path());
      }
    }
  }
  // Compared without their folders, so the packs of both mix in one order.
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  std::vector<PackFile> packs;
  for (const std::filesystem::path& path : files) {
    PackFile file = ReadPackFile(path.string());
    if (!file.pack) {
      for (const std::string& message : file.messages) {
        std::fprintf(stderr, "%s\n", message.c_str());
      }
      continue;
    }
    packs.push_back(std::move(file));
  }
  return packs;
}

bool MakePackSaveFolder(const std::string& savePath) {
  const std::filesystem::path folder = std::filesystem::path(savePath).parent_path();
  if (folder.empty()) {
    return true;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A folder already there is no error, so repeated calls succeed.
  return !error;
}
