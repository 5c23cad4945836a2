// Each stage group's floor, wall ring, inner-wall image and music.
#pragma once

#include <cstdint>

#include "game/asset_catalogue.h"

struct StageTheme {
  int32_t group;
  ImageId floorTile;
  bool ringOfPieces;  // group 3 frames the screen with eight stone pieces
  ImageId ringImage;  // every ring cell, when the ring is one image
  ImageId innerWall;
  const char* music;
};

struct GameState;

// The theme of a stage in play: the built-in grouping, or what the pack gives it.
const StageTheme& ThemeFor(const GameState& state, int32_t stage);
// The look and music of one of the four groups (1..4; anything else reads as 4).
const StageTheme& ThemeOfGroup(int32_t group);
