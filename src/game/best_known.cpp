// Lines it cannot read are passed over: the counts only add marks, never change play.
#include "game/best_known.h"

#include <fstream>
#include <sstream>
#include <string>

#include "platform/asset_path.h"

void ReadBestKnown(int32_t (&bestKnown)[kBestStepSlots], const char* gamePath) {
  for (int32_t& count : bestKnown) {
    count = 0;
  }
  const std::string file = ResolveAssetPath(gamePath);
  if (file.empty()) {
    return;
  }
  std::ifstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    int32_t stage = 0;
    int32_t count = 0;
    if (words >> stage >> count && stage >= 1 && stage < kBestStepSlots && count > 0) {
      bestKnown[stage] = count;
    }
  }
}
