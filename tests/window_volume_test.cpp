// The window's volumes: the settings file's music and effect volumes are what the mixer plays at,
// and M mutes and then comes back to them, not to full volume.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/window_mute.h"

namespace {

class WindowVolume : public testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    Mix_AllocateChannels(4);
  }
  void TearDown() override {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

TEST_F(WindowVolume, TheSettingsVolumesHoldAndUnmutingReturnsToThem) {
  const struct {
    int music;
    int effects;
    int mixerMusic;  // on SDL_mixer's scale of 0 to 128
    int mixerEffects;
  } cases[] = {
      {40, 10, 51, 13},
      {0, 100, 0, MIX_MAX_VOLUME},
      {100, 50, MIX_MAX_VOLUME, 64},
      {100, 100, MIX_MAX_VOLUME, MIX_MAX_VOLUME},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.music) + " " + std::to_string(c.effects));
    window_mute::SetVolumes(true, c.music, c.effects);
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mixerMusic);
    EXPECT_EQ(Mix_MasterVolume(-1), c.mixerEffects);
    window_mute::Toggle(true, 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    window_mute::Toggle(true, 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mixerMusic);
    EXPECT_EQ(Mix_MasterVolume(-1), c.mixerEffects);
  }
}

TEST_F(WindowVolume, VolumesSetWhileMutedWaitForTheUnmute) {
  window_mute::SetVolumes(true, 100, 100);
  window_mute::Toggle(true, 0);
  window_mute::SetVolumes(true, 25, 75);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  window_mute::Toggle(true, 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 32);
  EXPECT_EQ(Mix_MasterVolume(-1), 96);
}

}  // namespace
