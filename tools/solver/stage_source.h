// Where the solver tool's stages come from: the twenty built in, or a stage pack's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/cell.h"
#include "board/stage_pack.h"

struct StageStart {
  Board board;
  int32_t col;
  int32_t row;
};

class StageSource {
 public:
  static StageSource BuiltIn();
  // Reads a pack, printing its problems to stderr as FILE:LINE:COLUMN lines; nothing when the
  // file cannot be read or the pack is refused.
  static std::optional<StageSource> FromPack(const std::string& path);

  int32_t Count() const;
  // stage is 1..Count().
  StageStart Start(int32_t stage) const;
  // "stage 3", with the pack's name for it where it has one: "stage 3 (Corners)".
  std::string Label(int32_t stage) const;

 private:
  std::optional<StagePack> pack_;
};
