// A stage pack written as text in the format ReadStagePack reads (docs/stage-format.md), so that
// stages made or changed in the game can be saved and shared as a pack file.
#pragma once

#include <string>

#include "board/stage_pack.h"

// The pack as text: its header, then each stage with its name (when it has one), its theme and
// its grid, the figure's start as "@". A pack ReadStagePack accepts reads back from it as the same
// pack, stage for stage. A line break inside a text would end its field, so each is written as a
// blank; the known solutions of a pack live in a file of their own, not here.
std::string WriteStagePack(const StagePack& pack);
