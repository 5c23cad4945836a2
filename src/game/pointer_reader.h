// How a screen reads the pointer: one ReadPointer call a look, with what changed since the look
// before. Only a screen that takes the pointer looks, once a pass, so a screen that does not (and
// the classic game) reads nothing of it and its trace holds no pointer line.
#pragma once

#include <cstdint>

struct PointerLook {
  bool over = false;  // over the picture; when not, x and y are -1
  // The picture pixel under it, 0 to 639 and 0 to 479; the cell under it is the caller's to find.
  int32_t x = -1;
  int32_t y = -1;
  bool leftHeld = false;
  bool rightHeld = false;
  bool leftPressed = false;  // held now and not at the look before
  bool rightPressed = false;
  bool leftReleased = false;  // held at the look before and not now
  bool rightReleased = false;
};

class PointerReader {
 public:
  // Reads the pointer as it stands now; the presses and releases are against the look before.
  PointerLook Look();
  // The next look tells no press and no release: what is held then counts as held before, so a
  // click that ended the screen before (or a wait for any key) is no press on the next, and a
  // release the look missed while no screen looked is not told late.
  void Restart();

 private:
  bool leftBefore_ = false;
  bool rightBefore_ = false;
  bool restarting_ = false;
};
