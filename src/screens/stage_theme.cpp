// The four stage groups' looks and music.
#include "screens/stage_theme.h"

#include "board/stage_layouts.h"
#include "game/game_state.h"
#include "screens/stage_setup.h"

namespace {

// Picks the floor, walls and music of a stage. A pack's stage brings its own theme number and
// other stages get theirs from ThemeGroupOf; both count from 1, so the rows must stay in group
// order.
const StageTheme kThemes[4] = {
    {1, ImgTile1, false, ImgWood, ImgWood, "Sounds\\5_village10.mp3"},
    {2, ImgTile2, false, ImgMountain, ImgMountain, "Sounds\\5_village08.mp3"},
    {3, ImgTile3, true, ImgWallPiece1, ImgDungeonBlock, "Sounds\\6_dangeon22.mp3"},
    {4, ImgTile4, false, ImgBlueWall, ImgBlueWall, "Sounds\\4_field08.mp3"},
};

}  // namespace

const StageTheme& ThemeFor(const GameState& state, int32_t stage) {
  if (Records(state).pack && stage >= 1 &&
      stage <= static_cast<int32_t>(Records(state).pack->stages.size())) {
    return kThemes[Records(state).pack->stages[static_cast<size_t>(stage - 1)].theme - 1];
  }
  return kThemes[ThemeGroupOf(stage) - 1];
}

const StageTheme& ThemeOfGroup(int32_t group) {
  // Group 2 reads kThemes[1]; 0 and 5 both read kThemes[3].
  return kThemes[group >= 1 && group <= 4 ? group - 1 : 3];
}
