// The asset pack: every file of the catalogue and every music track exists, decodes, and has the
// size its place on the screen needs.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

#include "game/asset_catalogue.h"
#include "game/game_state.h"
#include "platform/asset_path.h"
#include "screens/stage_theme.h"

namespace {

struct Size {
  int w;
  int h;
};

// The size each image's role needs: cells and the figure fill a 32-pixel cell; the panels and
// strips frame the texts drawn over them.
Size ExpectedSize(int32_t image) {
  // The cases hold the images with a size of their own. The default takes the banners as one
  // unbroken range of ids, ImgBanner1 to ImgBanner20, and holds whatever is left to 32 by 32, so a
  // new image of another size needs its own case.
  switch (image) {
    case ImgBackground:
      return {640, 480};
    case ImgStageClearPanel:
      return {320, 160};
    case ImgStageSelectPanel:
      return {520, 400};
    case ImgSelectCursor:
      return {250, 24};
    case ImgHeaderStrip:
      return {640, 26};
    case ImgTitle:
      return {440, 300};
    default:
      if (image >= ImgBanner1 && image <= ImgBanner20) return {320, 60};
      return {32, 32};
  }
}

std::string Resolve(const char* gamePath) {
  return ResolveAssetPath(gamePath, TESSARIND_SOURCE_DIR);
}

TEST(AssetPack, EveryImageDecodesAtTheSizeItsRoleNeeds) {
  for (int32_t i = 0; i < kImageCount; ++i) {
    const std::string file = Resolve(kImagePaths[i]);
    // An empty path means nothing was found. The assertion ends the whole test, so images after
    // the first missing one are not looked at.
    ASSERT_FALSE(file.empty()) << kImagePaths[i] << " is missing";
    SDL_Surface* image = IMG_Load(file.c_str());
    ASSERT_NE(image, nullptr) << file << ": " << IMG_GetError();
    const Size expected = ExpectedSize(i);
    EXPECT_EQ(image->w, expected.w) << file;
    EXPECT_EQ(image->h, expected.h) << file;
    SDL_FreeSurface(image);
  }
}

TEST(AssetPack, BlocksAndTheFigureLetTheFloorShowThrough) {
  for (const int32_t i : {ImgRedBlock, ImgBlackBlock, ImgDown1, ImgLeft3, ImgUp2, ImgRight1}) {
    SDL_Surface* image = IMG_Load(Resolve(kImagePaths[i]).c_str());
    ASSERT_NE(image, nullptr) << kImagePaths[i];
    // The file may be stored with a palette or another channel order. After the conversion each
    // pixel is four bytes in the order R, G, B, A, so byte 3 is the first pixel's alpha; an image
    // without transparency gives 255 there and fails.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    EXPECT_EQ(pixels[3], 0) << kImagePaths[i] << ": the top-left corner is transparent";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
  }
}

// Decoded as the game does, on SDL's silent audio driver.
class AssetPackSound : public testing::Test {
 protected:
  void SetUp() override {
    // Must come before SDL_Init, which picks the driver; the final 1 replaces a value already set
    // in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
  }
  // Undoes SetUp in reverse order. GoogleTest calls it even when an assertion in SetUp failed.
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
};

TEST_F(AssetPackSound, EffectsDecodeAndStayShort) {
  for (const char* gamePath : kSoundPaths) {
    const std::string file = Resolve(gamePath);
    ASSERT_FALSE(file.empty()) << gamePath << " is missing";
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    ASSERT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
    // Mix_LoadWAV converts the sound to the format opened in SetUp, so alen counts bytes of 44100
    // frames a second, 2 channels, 2 bytes a sample: 176400 bytes are one second, and 0.02 seconds
    // are 3528. A change to Mix_OpenAudio's arguments must be made here too.
    const double seconds = chunk->alen / (44100.0 * 2 * 2);
    EXPECT_GT(seconds, 0.02) << file;
    EXPECT_LT(seconds, 1.0) << file << ": an effect must not drag on";
    Mix_FreeChunk(chunk);
  }
}

TEST_F(AssetPackSound, EveryMusicTrackOpens) {
  std::vector<const char*> tracks = {kTitleMusic};
  const GameState builtIn{};
  // Asking ThemeFor keeps the list in step with the music the themes name for these stages.
  for (int32_t stage : {1, 6, 11, 16}) tracks.push_back(ThemeFor(builtIn, stage).music);
  for (const char* gamePath : tracks) {
    const std::string file = Resolve(gamePath);
    ASSERT_FALSE(file.empty()) << gamePath << " is missing";
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    ASSERT_NE(music, nullptr) << file << ": " << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3) << file;
    // Mix_MusicDuration gives -1 when it can't tell the length, which fails here as well.
    EXPECT_GT(Mix_MusicDuration(music), 15.0) << file << ": a loop long enough not to tire";
    Mix_FreeMusic(music);
  }
}

}  // namespace
