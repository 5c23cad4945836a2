#include "game/pack_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

PackFile ReadPackFile(const std::string& path) {
  PackFile file;
  file.savePath = "packs/" + std::filesystem::path(path).filename().string() + ".dat";
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    file.messages.push_back(path + ": cannot be read");
    return file;
  }
  const PackReading reading = ReadStagePack(text.str());
  for (const PackProblem& problem : reading.problems) {
    file.messages.push_back(DescribeProblem(path, problem));
  }
  if (reading.Accepted()) {
    file.pack = std::make_shared<const StagePack>(reading.pack);
  }
  return file;
}

bool MakePackSaveFolder(const std::string& savePath) {
  const std::filesystem::path folder = std::filesystem::path(savePath).parent_path();
  if (folder.empty()) {
    return true;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return !error;
}
