// Game controllers on the page (Emscripten --pre-js, before platform_web.js): the Gamepad API,
// polled when the game reads its keys, as some browsers send no event for a pad already connected
// when the page loads (after a reload). The mapping is the desktop's (platform_window.cpp's
// ControllerHolds): the D-pad and the left stick are the arrows, A is Enter, B is Escape, Y is R,
// X is both Z (undo) and W (watch), the right shoulder is H. Like the desktop's, a pad holds the
// game's own key numbers, whatever keys the settings file moved the actions to.
Module.tessarindGamepad = (function () {
  'use strict';
  // The standard mapping's button indices.
  const kA = 0;
  const kB = 1;
  const kX = 2;
  const kY = 3;
  const kRightShoulder = 5;
  const kUp = 12;
  const kDown = 13;
  const kLeft = 14;
  const kRight = 15;
  // The desktop's kStickDeadZone (16000 of SDL's 32767), on the API's scale of -1 to 1.
  const kDeadZone = 16000 / 32767;
  // DirectInput numbers of the keys a pad holds.
  const kUpKey = 200;
  const kDownKey = 208;
  const kLeftKey = 203;
  const kRightKey = 205;
  const kButtonKeys = [
    [kA, [28]], [kB, [1]], [kY, [19]], [kX, [44, 17]], [kRightShoulder, [35]],
    [kUp, [kUpKey]], [kDown, [kDownKey]], [kLeft, [kLeftKey]], [kRight, [kRightKey]],
  ];

  let keys = new Set();  // the game keys the pads hold at the last poll
  let anyHeld = false;   // any button or any axis past the dead zone, at the last poll
  let pressed = false;   // something held now that was not at the poll before

  function pads() {
    if (!navigator.getGamepads) {
      return [];
    }
    try {
      return Array.from(navigator.getGamepads()).filter((pad) => pad && pad.connected !== false);
    } catch (e) {
      return [];  // refused (a frame the page's policy keeps from the pads)
    }
  }

  function isDown(button) {
    return !!button && (button.pressed || button.value > 0.5);
  }

  // Reads every pad; true when something new was pressed since the last poll.
  function poll() {
    const now = new Set();
    let held = false;
    for (const pad of pads()) {
      const buttons = pad.buttons || [];
      const axes = pad.axes || [];
      held = held || Array.from(buttons).some(isDown) ||
        Array.from(axes).some((v) => Math.abs(v) > kDeadZone);
      // (No destructuring in a for-of: Emscripten's minifier of this version cannot read it.)
      for (const pair of kButtonKeys) {
        if (isDown(buttons[pair[0]])) pair[1].forEach((n) => now.add(n));
      }
      const x = axes[0] || 0;
      const y = axes[1] || 0;
      if (y < -kDeadZone) now.add(kUpKey);
      if (y > kDeadZone) now.add(kDownKey);
      if (x < -kDeadZone) now.add(kLeftKey);
      if (x > kDeadZone) now.add(kRightKey);
    }
    const fresh = (held && !anyHeld) || [...now].some((key) => !keys.has(key));
    keys = now;
    anyHeld = held;
    pressed = pressed || fresh;
    return fresh;
  }

  return {
    poll,
    holds: (key) => keys.has(key),
    anyHeld: () => anyHeld,
    // Whether a pad was pressed since the last call.
    takePressed() {
      const seen = pressed;
      pressed = false;
      return seen;
    },
  };
})();
