// Where the solver tool's stages come from: the twenty built in, or a stage pack's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/position.h"
#include "board/stage_pack.h"

class StageSource {
 public:
  static StageSource BuiltIn();
  // Reads a pack, printing its problems to stderr as FILE:LINE:COLUMN lines; nothing when the
  // file cannot be read or the pack is refused.
  static std::optional<StageSource> FromPack(const std::string& path);
  // The one stage of a share code, as stage 1; nothing when the code cannot be read, which is
  // said on stderr in one line.
  static std::optional<StageSource> FromShareCode(const std::string& code);

  int32_t Count() const;
  // Where the stage starts; stage is 1..Count().
  Position Start(int32_t stage) const;
  // The stage as a pack holds it, with its name and theme; stage is 1..Count().
  PackStage Stage(int32_t stage) const;
  // "stage 3", with the pack's name for it where it has one: "stage 3 (Corners)".
  std::string Label(int32_t stage) const;

 private:
  std::optional<StagePack> pack_;
};
