// The player's own pack, where the editor keeps the stages made in it: packs/my-stages.txt in
// the game's folder (beside the other packs the stage select offers), in the text format of
// docs/stage-format.md, and the known solutions of its stages beside it, as the shipped pack has
// them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "board/stage_pack.h"

constexpr const char* kOwnPackPath = "packs/my-stages.txt";
constexpr const char* kOwnPackSolutionsPath = "packs/my-stages.solutions.txt";
// Where its progress is kept, as for every pack: packs/<file name>.dat.
constexpr const char* kOwnPackSavePath = "packs/my-stages.txt.dat";

struct PackSaving {
  enum class Outcome {
    Saved,
    Unplayable,   // the stage breaks the loader's rules
    Unreadable,   // the file there is no pack the game can read: left for the player to mend
    Full,         // the pack holds twenty stages already
    NotReadBack,  // the text would not read back as the same pack
    WriteFailed,  // the disk refused it; the old file stands
  };
  Outcome outcome = Outcome::Unplayable;
  bool Saved() const { return outcome == Outcome::Saved; }
  // What went wrong, in English, one line, for stderr ("" when saved).
  std::string why;
  int32_t stageNumber = 0;                // where the stage now stands in the pack, 1..20
  std::shared_ptr<const StagePack> pack;  // the pack as written
};

// Writes stage into the pack at path: over stage number `replace` (1-based), or after the last
// one when replace is 0 or beyond the pack. A new file gets a title and an author of its own.
// Nothing is written when the stage cannot be played, the file there cannot be read as a pack
// (it is left for the player to mend), the pack holds twenty stages already, or the text written
// would not read back as the same pack. knownMoves become the stage's line in the solutions file
// beside it (no moves: no line). Both files are replaced whole, never left half written.

PackSaving SaveStageInPack(const std::string& path, const std::string& solutionsPath,
                           const PackStage& stage, int32_t replace, const std::string& knownMoves);
