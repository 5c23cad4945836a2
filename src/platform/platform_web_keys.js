// The keyboard's keys as the game numbers them (Emscripten --pre-js, before platform_web.js):
// DirectInput numbers, as platform.h names them, from a page's KeyboardEvent.
Module.tessarindKeyNumber = (function () {
  'use strict';
  // DirectInput numbers of the physical keys, by KeyboardEvent.code.
  const kCodes = {
    Escape: 1, Digit1: 2, Digit2: 3, Digit3: 4, Digit4: 5, Digit5: 6, Digit6: 7, Digit7: 8,
    Digit8: 9, Digit9: 10, Digit0: 11, Minus: 12, Equal: 13, Backspace: 14, Tab: 15, KeyQ: 16,
    KeyW: 17, KeyE: 18, KeyR: 19, KeyT: 20, KeyY: 21, KeyU: 22, KeyI: 23, KeyO: 24, KeyP: 25,
    BracketLeft: 26, BracketRight: 27, Enter: 28, ControlLeft: 29, KeyA: 30, KeyS: 31, KeyD: 32,
    KeyF: 33, KeyG: 34, KeyH: 35, KeyJ: 36, KeyK: 37, KeyL: 38, Semicolon: 39, Quote: 40,
    Backquote: 41, ShiftLeft: 42, Backslash: 43, KeyZ: 44, KeyX: 45, KeyC: 46, KeyV: 47,
    KeyB: 48, KeyN: 49, KeyM: 50, Comma: 51, Period: 52, Slash: 53, ShiftRight: 54,
    NumpadMultiply: 55, AltLeft: 56, Space: 57, CapsLock: 58, F1: 59, F2: 60, F3: 61, F4: 62,
    F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68, NumLock: 69, ScrollLock: 70, Numpad7: 71,
    Numpad8: 72, Numpad9: 73, NumpadSubtract: 74, Numpad4: 75, Numpad5: 76, Numpad6: 77,
    NumpadAdd: 78, Numpad1: 79, Numpad2: 80, Numpad3: 81, Numpad0: 82, NumpadDecimal: 83,
    IntlBackslash: 86, F11: 87, F12: 88, KanaMode: 112, IntlRo: 115, Convert: 121,
    NonConvert: 123, IntlYen: 125, Lang1: 112, Lang2: 148, NumpadEnter: 156, ControlRight: 157,
    NumpadDivide: 181, AltRight: 184, Home: 199, ArrowUp: 200, PageUp: 201, ArrowLeft: 203,
    ArrowRight: 205, End: 207, ArrowDown: 208, PageDown: 209, Insert: 210, Delete: 211,
    MetaLeft: 219, MetaRight: 220, ContextMenu: 221,
  };
  // Letters are read by the letter they type on the player's layout, by its number on a US one.
  const kLetters = 'qwertyuiopasdfghjklzxcvbnm';
  const kLetterCodes = [16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 34, 35, 36, 37,
    38, 44, 45, 46, 47, 48, 49, 50];

  return function keyNumber(event) {
    const letter = event.key && event.key.length === 1 ? event.key.toLowerCase() : '';
    const at = kLetters.indexOf(letter);
    if (letter !== '' && at >= 0) {
      return kLetterCodes[at];
    }
    return kCodes[event.code] || 0;
  };
})();
