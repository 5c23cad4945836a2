/*
 * Finds presses and releases by comparing the buttons with those kept from the last look. Restart
 * only sets a flag: the next Look then takes its own reading as the earlier one too, so no
 * comparison finds a change.
 */
#include "game/pointer_reader.h"

#include "platform/platform.h"

PointerLook PointerReader::Look() {
  PointerState state;
  ReadPointer(&state);  // it fails only for a null out; state stays away and released otherwise
  if (restarting_) {
    leftBefore_ = state.left;
    rightBefore_ = state.right;
    restarting_ = false;
  }
  PointerLook look;
  look.over = state.over;
  look.x = state.over ? state.x : -1;
  look.y = state.over ? state.y : -1;
  look.leftHeld = state.left;
  look.rightHeld = state.right;
  look.leftPressed = state.left && !leftBefore_;
  look.rightPressed = state.right && !rightBefore_;
  look.leftReleased = !state.left && leftBefore_;
  look.rightReleased = !state.right && rightBefore_;
  leftBefore_ = state.left;
  rightBefore_ = state.right;
  return look;
}

void PointerReader::Restart() { restarting_ = true; }
