/*
 * Turns the platform's held-or-not answer into presses and repeats by keeping state between calls:
 * each key's last answer, and one repeating key with its count of passes.
 */
#include "game/key_reader.h"

#include "platform/platform.h"

bool KeyReader::Held(int32_t key) { return IsKeyDown(key) == 1; }

bool KeyReader::Pressed(int32_t key) {
  const bool down = Held(key);
  bool& before = heldAtLastLook_[key];
  const bool pressed = down && !before;
  before = down;
  return pressed;
}

void KeyReader::TakeAsHeld(std::initializer_list<int32_t> keys) {
  for (const int32_t key : keys) {
    heldAtLastLook_[key] = true;
  }
}

bool KeyReader::Repeats(int32_t key) {
  if (key != repeatKey_) {
    repeatKey_ = key;
    repeatPasses_ = 0;
  }
  if (key == 0) {
    return false;
  }
  repeatPasses_ += 1;
  // Held without a break, a key answers true on passes 1, 19, 26 and 33.
  const int32_t sinceDelay = repeatPasses_ - 1 - kRepeatDelayPasses;
  return repeatPasses_ == 1 || (sinceDelay >= 0 && sinceDelay % kRepeatEveryPasses == 0);
}

void KeyReader::StopRepeat() {
  repeatKey_ = 0;
  repeatPasses_ = 0;
}
