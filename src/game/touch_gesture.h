// Taps and swipes, told apart from the pointer's looks: what a finger (or the mouse's left
// button) asks of a screen that is played by touch. A press that lifts near where it went down is
// a tap; one that travels a good part of a cell first is a swipe, a step in the way it went, and
// each further such stretch is another; a swipe held still at its end goes on stepping after a
// moment, as a held arrow key does.
#pragma once

#include <cstdint>

#include "game/pointer_reader.h"

// Far enough that a finger's wobble is no swipe, and short of a cell (32 pixels), so that a drag
// over the playfield steps about as far as it travels.
constexpr int32_t kSwipePixels = 24;
// How long a swipe is held still before it steps again: as a key's repeat (about 0.3 s).
constexpr int32_t kSwipeHoldPasses = 18;

enum class GestureKind {
  None,
  Tap,    // at x, y: where the press went down
  Swipe,  // a step in facing, once
  Held,   // a swipe held at its end: facing goes on, a step each time the screen can take one
};

struct Gesture {
  GestureKind kind = GestureKind::None;
  int32_t x = -1;
  int32_t y = -1;
  int32_t facing = 0;
};

class TouchGestures {
 public:
  // This pass's look at the pointer, and what it ends or goes on with.
  Gesture Read(const PointerLook& look);
  // Forgets a press under way: its release is no tap on the screen that comes next.
  void Restart() { down_ = false; }

 private:
  bool down_ = false;
  int32_t pressX_ = 0;  // where the press went down
  int32_t pressY_ = 0;
  int32_t anchorX_ = 0;  // where the last swipe step ended (the press, before any)
  int32_t anchorY_ = 0;
  int32_t swipeFacing_ = 0;  // 0: no swipe yet, so a release is a tap
  int32_t stillPasses_ = 0;
};
