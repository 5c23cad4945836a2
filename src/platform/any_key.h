// Which inputs end a wait for any key; the same rule on every platform.
#pragma once

#include <cstdint>

// Every key counts but Caps Lock, Kana and Kanji (DirectInput 58, 112 and 148), which toggle an
// input mode rather than act. A key with no DirectInput number (0) counts too.
bool CountsAsAnyKey(int32_t directInputKey);

// M (50 on a US layout) mutes and unmutes in the window, which reads it by the letter it types;
// like F11 it is the platform's own key and never ends a wait.
constexpr int32_t kMuteKey = 50;
