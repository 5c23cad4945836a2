// Sound in the window, through SDL2_mixer. With no sound device the game plays silently: every
// call here then does nothing and tells so, and the rest of the game runs as ever.
#pragma once

#include <cstdint>

namespace window_audio {

// Opens the sound device; false (with the reason on standard error) where there is none.
bool Open();
void Close();
bool IsOpen();
// Holds every sound and the music where they are, and lets them go on from there.
void Pause();
void Resume();

// A sound owns `voices` mixer channels and uses them in turn: a play beyond the last voice cuts
// off the oldest. Its handle, or -1.
int32_t LoadSound(const char* path, int32_t voices);
int32_t PlayOnce(int32_t handle);
// The music at `path`, looped, in place of the music playing; -1 where it cannot be played.
int32_t StartMusic(const char* path);

}  // namespace window_audio
