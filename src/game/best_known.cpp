// Lines it cannot read are passed over: the counts only add marks and the moves only replays and
// hints, never change play.
#include "game/best_known.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "board/move_string.h"
#include "platform/asset_path.h"

namespace {

// An empty string passes when count is 0, so the caller makes sure that count is positive first.
bool IsMoveStringOf(const std::string& moves, int32_t count) {
  return static_cast<int32_t>(moves.size()) == count &&
         std::all_of(moves.begin(), moves.end(),
                     [](char letter) { return FacingOfLetter(letter) != 0; });
}

// The lines of the file at `file` as it is given ("" reads nothing).
void ReadLines(const std::string& file, int32_t (&bestKnown)[kBestStepSlots],
               std::string (&moves)[kBestStepSlots], bool (&fewest)[kBestStepSlots]) {
  // All slots are cleared before the file is opened, so a caller's arrays keep nothing from an
  // earlier read even when there is no file.
  std::fill(std::begin(fewest), std::end(fewest), false);
  for (int32_t& count : bestKnown) {
    count = 0;
  }
  for (std::string& stageMoves : moves) {
    stageMoves.clear();
  }
  if (file.empty()) {
    return;
  }
  std::ifstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    int32_t stage = 0;
    int32_t count = 0;
    // A blank line, or one that doesn't begin with two numbers, fails here and is skipped. The
    // range check must come before the writes, since stage indexes all three arrays.
    if (words >> stage >> count && stage >= 1 && stage < kBestStepSlots && count > 0) {
      bestKnown[stage] = count;
      std::string kind;
      std::string stageMoves;
      words >> kind;
      fewest[stage] = kind == "optimal";
      // "3 5 optimal UURDL" gives stage 3 the count 5, the fewest mark and the moves; with "UUR"
      // the count and mark still hold, but the moves are not taken.
      if (words >> stageMoves && IsMoveStringOf(stageMoves, count)) {
        moves[stage] = stageMoves;
      }
    }
  }
}

}  // namespace

void ReadBestKnown(int32_t (&bestKnown)[kBestStepSlots], const char* gamePath) {
  std::string moves[kBestStepSlots];
  ReadBestKnown(bestKnown, moves, gamePath);
}

void ReadBestKnown(int32_t (&bestKnown)[kBestStepSlots], std::string (&moves)[kBestStepSlots],
                   const char* gamePath) {
  bool fewest[kBestStepSlots];
  ReadBestKnown(bestKnown, moves, fewest, gamePath);
}

void ReadBestKnown(int32_t (&bestKnown)[kBestStepSlots], std::string (&moves)[kBestStepSlots],
                   bool (&fewest)[kBestStepSlots], const char* gamePath) {
  ReadLines(ResolveAssetPath(gamePath), bestKnown, moves, fewest);
}

void ReadKnownMoves(std::string (&moves)[kBestStepSlots], const std::string& path) {
  int32_t counts[kBestStepSlots];
  bool fewest[kBestStepSlots];
  // The path is not resolved as an asset path here. The counts are thrown away, but reading them
  // is still what checks each move string's length.
  ReadLines(path, counts, moves, fewest);
}
