// What --edit asks of a run: to start in the stage editor, and on which stage of which pack.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "board/stage_pack.h"

struct EditorStart {
  bool on = false;
  // The pack to edit and save into ("" for the player's own), its stage (1 unless named), and the
  // pack as read when the file is there (null for a pack not made yet).
  std::string packPath;
  int32_t stage = 1;
  std::shared_ptr<const StagePack> pack;
};
