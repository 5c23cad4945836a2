// Plain text, so that a player can read and share a solution; the game writes it whole after a
// clear that shortens a stage's best, never while a stage is played.
#include "game/own_best.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "board/move_string.h"
#include "board/stage_layouts.h"
#include "game/safe_write.h"

namespace {

bool IsMoveString(const std::string& moves) {
  return !moves.empty() && std::all_of(moves.begin(), moves.end(),
                                       [](char letter) { return FacingOfLetter(letter) != 0; });
}

std::string FileText(const std::string (&moves)[kBestStepSlots]) {
  std::string text;
  for (int32_t stage = 1; stage <= kStageCount; ++stage) {
    if (!moves[stage].empty()) {
      text += std::to_string(stage) + " " + moves[stage] + "\n";
    }
  }
  return text;
}

}  // namespace

void ReadOwnBest(std::string (&moves)[kBestStepSlots], const char* path) {
  for (std::string& stageMoves : moves) {
    stageMoves.clear();
  }
  std::ifstream lines(path);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    int32_t stage = 0;
    std::string stageMoves;
    std::string more;
    if (words >> stage >> stageMoves && !(words >> more) && stage >= 1 && stage <= kStageCount &&
        IsMoveString(stageMoves)) {
      moves[stage] = stageMoves;
    }
  }
}

bool KeepOwnBest(std::string (&moves)[kBestStepSlots], int32_t stage, const std::string& attempt,
                 const char* path) {
  if (stage < 1 || stage > kStageCount || !IsMoveString(attempt)) {
    return false;
  }
  std::string& best = moves[stage];
  if (!best.empty() && best.size() <= attempt.size()) {
    return false;
  }
  best = attempt;
  const std::string text = FileText(moves);
  // Whatever the write gives, the new best stays in memory for this run's replays.
  (void)ReplaceFileWhole(path, text.data(), text.size(), "your best moves");
  return true;
}
