#include "game/touch_gesture.h"

#include <cstdlib>

#include "board/cell.h"

Gesture TouchGestures::Read(const PointerLook& look) {
  Gesture gesture;
  if (look.leftPressed && look.over) {
    down_ = true;
    pressX_ = anchorX_ = look.x;
    pressY_ = anchorY_ = look.y;
    swipeFacing_ = 0;
    stillPasses_ = 0;
    return gesture;
  }
  if (!down_) {
    return gesture;
  }
  if (!look.leftHeld) {
    // Lifted (or a release this look missed): a tap only if it never became a swipe.
    down_ = false;
    if (look.leftReleased && swipeFacing_ == 0) {
      gesture = {GestureKind::Tap, pressX_, pressY_, 0};
    }
    return gesture;
  }
  if (!look.over) {
    return gesture;  // off the picture, held: it waits for the pointer to come back or lift
  }
  const int32_t dx = look.x - anchorX_;
  const int32_t dy = look.y - anchorY_;
  if (std::abs(dx) >= kSwipePixels || std::abs(dy) >= kSwipePixels) {
    const bool across = std::abs(dx) >= std::abs(dy);
    swipeFacing_ = across ? (dx > 0 ? Right : Left) : (dy > 0 ? Down : Up);
    anchorX_ = look.x;
    anchorY_ = look.y;
    stillPasses_ = 0;
    return {GestureKind::Swipe, -1, -1, swipeFacing_};
  }
  if (swipeFacing_ != 0 && ++stillPasses_ >= kSwipeHoldPasses) {
    stillPasses_ = kSwipeHoldPasses;
    return {GestureKind::Held, -1, -1, swipeFacing_};
  }
  return gesture;
}
