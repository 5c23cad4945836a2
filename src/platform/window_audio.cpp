// The mixer's channels are shared out to the sounds as they load; the music has its own.
#include "platform/window_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/asset_path.h"

namespace window_audio {

namespace {

constexpr int kAudioRate = 44100;
constexpr int kAudioChunk = 1024;

// Owns the mixer channels from firstChannel to firstChannel + voices - 1; nextVoice is the offset
// of the one to use next.
struct Sound {
  Mix_Chunk* chunk = nullptr;
  int firstChannel = 0;
  int voices = 0;
  int nextVoice = 0;
};

bool open = false;
std::vector<Sound> sounds;
// Also the first free channel number; it only grows until Close resets it.
int channelsInUse = 0;
Mix_Music* music = nullptr;

}  // namespace

bool Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "tessarind: no sound: %s\n", SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(kAudioRate, MIX_DEFAULT_FORMAT, 2, kAudioChunk) != 0) {
    std::fprintf(stderr, "tessarind: no sound device, playing silently: %s\n", Mix_GetError());
    // Undoes the earlier steps in reverse; open stays false, so the other calls do nothing.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Drops the mixer's default channels; LoadSound adds them as sounds need them.
  Mix_AllocateChannels(0);
  open = true;
  return true;
}

void Close() {
  if (!open) {
    return;
  }
  Mix_HaltMusic();
  Mix_FreeMusic(music);
  music = nullptr;
  // Playback stops before the chunks are freed, and they are freed before the device closes.
  Mix_HaltChannel(-1);
  for (Sound& sound : sounds) {
    Mix_FreeChunk(sound.chunk);
  }
  sounds.clear();
  channelsInUse = 0;
  Mix_CloseAudio();
  Mix_Quit();
  open = false;
}

bool IsOpen() { return open; }

void Pause() {
  if (open) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  }
}

void Resume() {
  if (open) {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

int32_t LoadSound(const char* path, int32_t voices) {
  if (!open || voices < 1) {
    return -1;
  }
  const std::string file = ResolveAssetPath(path);
  Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
  if (chunk == nullptr) {
    return -1;
  }
  Sound sound;
  sound.chunk = chunk;
  // A first sound with 3 voices gets channels 0 to 2, a second with 2 voices gets 3 and 4.
  sound.firstChannel = channelsInUse;
  sound.voices = voices;
  channelsInUse += voices;
  // Takes the new total, not the number added.
  Mix_AllocateChannels(channelsInUse);
  sounds.push_back(sound);
  return static_cast<int32_t>(sounds.size() - 1);
}

int32_t PlayOnce(int32_t handle) {
  if (!open || handle < 0 || static_cast<size_t>(handle) >= sounds.size()) {
    return -1;
  }
  Sound& sound = sounds[static_cast<size_t>(handle)];
  const int channel = sound.firstChannel + sound.nextVoice;
  // With 3 voices the offsets run 0, 1, 2, 0, so the channel chosen is the one started longest
  // ago.
  sound.nextVoice = (sound.nextVoice + 1) % sound.voices;
  Mix_HaltChannel(channel);
  Mix_PlayChannel(channel, sound.chunk, 0);
  return 0;
}

int32_t StartMusic(const char* path) {
  if (!open) {
    return -1;
  }
  // The old music goes before the new path is tried, so a failed start leaves silence.
  Mix_HaltMusic();
  Mix_FreeMusic(music);
  music = nullptr;
  const std::string file = ResolveAssetPath(path);
  if (file.empty()) {
    return -1;
  }
  music = Mix_LoadMUS(file.c_str());
  // The -1 loops without end. If playing fails, the loaded music stays in music until the next
  // StartMusic or Close frees it.
  if (music == nullptr || Mix_PlayMusic(music, -1) != 0) {
    return -1;
  }
  return 0;
}

}  // namespace window_audio
