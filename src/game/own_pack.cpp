#include "game/own_pack.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <utility>

#include "board/pack_writer.h"
#include "game/pack_file.h"
#include "game/read_whole.h"
#include "game/safe_write.h"

namespace {

PackSaving Refused(PackSaving::Outcome outcome, std::string why) {
  PackSaving saving;
  saving.outcome = outcome;
  saving.why = std::move(why);
  return saving;
}

bool SameStage(const PackStage& a, const PackStage& b) {
  for (int32_t col = kFirstPlayCol; col <= kLastPlayCol; ++col) {
    for (int32_t row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
      if (a.board.cell[col][row] != b.board.cell[col][row]) return false;
    }
  }
  return a.name == b.name && a.theme == b.theme && a.startCol == b.startCol &&
         a.startRow == b.startRow;
}

bool Replace(const std::string& path, const std::string& text, const char* what) {
  return ReplaceFileWhole(path.c_str(), text.data(), text.size(), what) == ReplaceResult::Replaced;
}

// The solutions file with the stage's line put in (or taken out, for no moves): "<stage> <count>
// known <moves>", the other stages' lines kept as they were.
std::string WithSolution(const std::string& old, int32_t stage, const std::string& moves) {
  std::istringstream lines(old);
  std::ostringstream out;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    int32_t number = 0;
    if (words >> number && number == stage) continue;
    out << line << '\n';
  }
  if (!moves.empty()) out << stage << ' ' << moves.size() << " known " << moves << '\n';
  return out.str();
}

}  // namespace

PackSaving SaveStageInPack(const std::string& path, const std::string& solutionsPath,
                           const PackStage& stage, int32_t replace, const std::string& knownMoves) {
  const std::vector<StageFault> faults =
      CheckStageRules(stage.board, stage.startCol, stage.startRow);
  if (!faults.empty())
    return Refused(PackSaving::Outcome::Unplayable,
                   "the stage cannot be played yet: " + faults.front().what);

  StagePack pack;
  std::string text;
  if (ReadWholeFile(path, kLargestPackFile, text)) {
    const PackReading reading = ReadStagePack(text);
    if (!reading.Accepted()) {
      return Refused(PackSaving::Outcome::Unreadable,
                     path + " is no pack the game can read; mend or move it first");
    }
    pack = reading.pack;
  } else if (errno != ENOENT) {
    return Refused(PackSaving::Outcome::Unreadable,
                   path + " cannot be read (" + std::strerror(errno) + ")");
  } else {
    pack.title = "My stages";
    pack.author = "Tessarind player";
  }

  PackSaving saving;
  if (replace >= 1 && replace <= static_cast<int32_t>(pack.stages.size())) {
    pack.stages[static_cast<size_t>(replace - 1)] = stage;
    saving.stageNumber = replace;
  } else if (static_cast<int32_t>(pack.stages.size()) >= kMaxPackStages) {
    return Refused(PackSaving::Outcome::Full, path + " holds twenty stages already");
  } else {
    pack.stages.push_back(stage);
    saving.stageNumber = static_cast<int32_t>(pack.stages.size());
  }

  // Only a text the loader reads back as this very pack is written.
  const std::string written = WriteStagePack(pack);
  const PackReading check = ReadStagePack(written);
  if (!check.Accepted() || check.pack.stages.size() != pack.stages.size() ||
      !SameStage(check.pack.stages[static_cast<size_t>(saving.stageNumber - 1)], stage)) {
    return Refused(PackSaving::Outcome::NotReadBack,
                   "the stage would not read back as it is; nothing written");
  }
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  if (!Replace(path, written, "the stage pack")) {
    return Refused(PackSaving::Outcome::WriteFailed, "could not write " + path);
  }
  // The stage's line follows it: its new moves, or none where the stage changed without any, so
  // that no line names moves of a stage that is no more. The pack is saved either way; a solution
  // that could not be kept is only a par the less.
  std::string solutions;
  const bool hadSolutions = ReadWholeFile(solutionsPath, kLargestPackFile, solutions);
  if (hadSolutions || !knownMoves.empty()) {
    Replace(solutionsPath, WithSolution(solutions, saving.stageNumber, knownMoves),
            "the pack's solutions");
  }
  saving.outcome = PackSaving::Outcome::Saved;
  saving.pack = std::make_shared<const StagePack>(check.pack);
  return saving;
}
