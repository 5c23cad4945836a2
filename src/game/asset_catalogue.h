// Every image and sound the game loads at start-up, in load order, and the music files.
#pragma once

#include <cstdint>

// One handle per load. The second walk frame of each facing is loaded twice, so that a walk
// cycle of four frames reads 1, 2, 3, 2 and each frame still has a handle of its own.
enum ImageId : int32_t {
  ImgBackground,
  ImgDown1,
  ImgDown2,
  ImgDown3,
  ImgDown4,
  ImgUp1,
  ImgUp2,
  ImgUp3,
  ImgUp4,
  ImgRight1,
  ImgRight2,
  ImgRight3,
  ImgRight4,
  ImgLeft1,
  ImgLeft2,
  ImgLeft3,
  ImgLeft4,
  ImgTile1,
  ImgTile2,
  ImgTile3,
  ImgTile4,
  ImgWallPiece1,
  ImgWallPiece2,
  ImgWallPiece3,
  ImgWallPiece4,
  ImgWallPiece5,
  ImgWallPiece6,
  ImgWallPiece7,
  ImgWallPiece8,
  ImgBlueWall,
  ImgWood,
  ImgMountain,
  ImgDungeonBlock,
  ImgRedBlock,
  ImgBlueBlock,
  ImgGreenBlock,
  ImgYellowBlock,
  ImgPinkBlock,
  ImgPurpleBlock,
  ImgBlackBlock,
  ImgStageClearPanel,
  ImgStageSelectPanel,
  ImgSelectCursor,
  ImgBanner1,
  ImgBanner2,
  ImgBanner3,
  ImgBanner4,
  ImgBanner5,
  ImgBanner6,
  ImgBanner7,
  ImgBanner8,
  ImgBanner9,
  ImgBanner10,
  ImgBanner11,
  ImgBanner12,
  ImgBanner13,
  ImgBanner14,
  ImgBanner15,
  ImgBanner16,
  ImgBanner17,
  ImgBanner18,
  ImgBanner19,
  ImgBanner20,
  ImgHeaderStrip,
  ImgTitle,
  kImageCount,
};
static_assert(kImageCount == 65, "65 image loads");

extern const char* const kImagePaths[kImageCount];

enum SoundId : int32_t {
  SndVanish,
  SndCursor,
  SndConfirm,
  kSoundCount,
};

extern const char* const kSoundPaths[kSoundCount];
constexpr int32_t kSoundVoices = 3;

constexpr const char* kTitleMusic = "Sounds\\5_village01.mp3";
