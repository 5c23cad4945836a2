// How the screens read the keys: whether a key is held, whether it was pressed (down now, up at
// the last look), and a press that repeats while the key stays down. Each question is one
// IsKeyDown call, made when it is asked, so a pass reads the keys in the order and the number its
// screen asks for them: that order is part of what the game calls, and the stored traces hold it.
// The keys are sampled once a pass, never queued.
//
// The pointer (its place in the picture and its buttons) is read here too, beside the keys, so
// that a screen asks one reader for everything the player does; only a screen that asks for it
// reads it (LookAtPointer), so the others make no pointer call at all.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>

#include "game/pointer_reader.h"
#include "game/touch_gesture.h"

class KeyReader {
 public:
  // A held key repeats after 18 passes (about 0.3 s at 60 a second), then every 7 (about eight
  // times a second).
  static constexpr int32_t kRepeatDelayPasses = 18;
  static constexpr int32_t kRepeatEveryPasses = 7;

  // Whether key is held now.
  bool Held(int32_t key);
  // Whether key is held now and was not at the last time Pressed asked about it.
  bool Pressed(int32_t key);
  // Keys that count as held already, so that one still down from another screen is no press.
  void TakeAsHeld(std::initializer_list<int32_t> keys);

  // The repeat of a key held among several that repeat: key is the one the caller found held
  // this pass (0 for none). True on the pass it went down, then after the delay at a steady
  // pace while it stays down; another key starts anew.
  bool Repeats(int32_t key);
  // Forgets the key repeating, so that one still held starts anew.
  void StopRepeat();

  // The pointer now, with its presses and releases since the last look: one ReadPointer call. A
  // screen that takes the pointer looks once a pass, and restarts it as it opens.
  PointerLook LookAtPointer() { return pointer_.Look(); }
  // The same look, read as a tap or a swipe by a screen played by touch: the one look of its pass.
  Gesture LookForGesture() { return gestures_.Read(pointer_.Look()); }
  void RestartPointer() {
    pointer_.Restart();
    gestures_.Restart();
  }

 private:
  PointerReader pointer_;
  TouchGestures gestures_;
  std::map<int32_t, bool> heldAtLastLook_;
  int32_t repeatKey_ = 0;
  int32_t repeatPasses_ = 0;
};
