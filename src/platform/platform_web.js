// The browser platform's side in the page (Emscripten --pre-js): the canvas the picture goes to,
// the images the browser decoded, keys and typed text from the page's keyboard events, the pointer
// from its mouse and touch events, the page's own buttons (web/touch_buttons.js), game controllers
// (platform_web_gamepad.js), the clipboard, sounds and music through Web Audio, and the state the
// page's tests watch (window.tessarindTest). platform_web.cpp calls the functions of
// Module.tessarind; the page (web/page.js) fills Module.tessarindFiles before the game starts.
Module.tessarind = (function () {
  'use strict';
  const kWidth = 640;
  const kHeight = 480;
  const kNoticeMs = 1500;
  const kMuteKey = 50;
  // Keys that toggle an input mode never end a wait for any key (any_key.h).
  const kModeKeys = [58, 112, 148];

  // KeyboardEvent.code (or an on-screen button's name) -> the DirectInput number its press holds
  const held = new Map();
  // Keys pressed since the last pass's picture. A busy page delivers a short tap's press and
  // release together; a pass then still reads the key as held once, as it would have read it had
  // the page delivered the events in time. Keys stay sampled, never queued beyond one pass. A
  // screen may act on a held key and read it again without ending its pass (R restarts until it is
  // let go): once the game has read such a press it lasts only until the game next yields to the
  // page, when a key let go of reads as released.
  const pressedSincePass = new Set();
  const readPresses = new Set();
  function dropReadPresses() {
    for (const key of readPresses) pressedSincePass.delete(key);
    readPresses.clear();
  }
  let mouseHeld = false;
  let anyPress = false;
  // The pads are read at the first key the game asks about after each of its yields to the page
  // (once a pass), and at each look of a wait for any key.
  const pads = Module.tessarindGamepad;
  let padsStale = true;
  // The first key of each action the page's buttons stand for, as the settings file bound them;
  // today's keys until the game has read that file.
  let actionKeys = { undo: 44, redo: 21, restart: 19, hint: 35, back: 1 };
  // The pointer: the mouse, or the first finger on the canvas (its left button), where it was last
  // seen on the page, from the canvas's corner and with the canvas's CSS size as they were then
  // (the page's buttons may show after a first touch and move the picture before the game reads
  // it);
  // platform_web.cpp maps it into the picture through that size. A screen looks at it once a
  // pass, and not always before the pass's picture (the stage select looks after it and waits
  // before the next): a button pressed since the last look reads as held at the next, and a
  // pointer gone since then (a finger lifted, the mouse off the canvas) is still read where it was
  // until a look has seen it, as the window holds a click that falls between two reads.
  const pointer = { x: 0, y: 0, width: kWidth, height: kHeight, present: false, buttons: 0 };
  let pointerPressedSinceLook = 0;
  let pointerGoing = false;
  // Typed text, kept only while the game has entry on: a key press whose key is one character
  // types it, as the player's layout makes it, unless it is a shortcut (Ctrl or Cmd, but AltGr
  // types). Text composed in an input method is not taken: the page has no text field for one.
  // A read takes at most kTextLimit bytes, as platform.h's kTextReadLimit says.
  const kTextLimit = 4096;
  let textEntry = false;
  let typed = '';
  // The page may read the clipboard only when the player pastes, so it keeps the text of the
  // player's last paste on the page (Ctrl+V or Cmd+V) or of the game's own last copy, whichever
  // came later, and hands that over when the game reads the clipboard.
  let clipboardText = '';
  let muted = false;
  let noticeUntil = 0;
  let canvas = null;
  let context2d = null;
  let imageData = null;
  const test = window.tessarindTest = {
    frames: 0, passes: 0, keysRead: [], images: [], texts: [], waiting: false, ended: null, audio: 'off', syncs: 0,
    firstPictureMs: null, errors: [],
  };

  const keyNumber = Module.tessarindKeyNumber;  // platform_web_keys.js

  // Web Audio starts only after a key or a click on the page; until then the game is silent.
  const audio = {
    context: null, master: null, music: null, effects: null, decoded: new Map(),
    sounds: [], musicPath: null, musicSource: null, musicVolume: 1, effectsVolume: 1,
  };

  function soundKey(path) {
    return path.replace(/\\/g, '/').replace(/^\.\//, '').toLowerCase();
  }

  function decode(key) {
    if (audio.decoded.has(key)) {
      return audio.decoded.get(key);
    }
    const bytes = Module.tessarindFiles.sounds.get(key) || Promise.resolve(null);
    const promise = bytes.then((data) => (data ? audio.context.decodeAudioData(data.slice(0)) : null))
      .catch(() => null);
    audio.decoded.set(key, promise);
    return promise;
  }

  function startAudio() {
    if (audio.context || typeof AudioContext === 'undefined') {
      return;
    }
    try {
      audio.context = new AudioContext();
    } catch (e) {
      return;
    }
    audio.master = audio.context.createGain();
    audio.master.connect(audio.context.destination);
    audio.music = audio.context.createGain();
    audio.effects = audio.context.createGain();
    audio.music.connect(audio.master);
    audio.effects.connect(audio.master);
    applyVolumes();
    test.audio = 'on';
    for (const key of Module.tessarindFiles.sounds.keys()) {
      decode(key);
    }
    playMusic();
  }

  function applyVolumes() {
    if (audio.context) {
      audio.master.gain.value = muted ? 0 : 1;
      audio.music.gain.value = audio.musicVolume;
      audio.effects.gain.value = audio.effectsVolume;
    }
  }

  function playMusic() {
    if (audio.musicSource) {
      audio.musicSource.stop();
      audio.musicSource = null;
    }
    const path = audio.musicPath;
    if (!audio.context || !path) {
      return;
    }
    decode(path).then((buffer) => {
      if (!buffer || audio.musicPath !== path || audio.musicSource) {
        return;
      }
      const source = audio.context.createBufferSource();
      source.buffer = buffer;
      source.loop = true;
      source.connect(audio.music);
      source.start();
      audio.musicSource = source;
    });
  }

  function typeFrom(event) {
    const shortcut = (event.ctrlKey || event.metaKey) && !event.getModifierState('AltGraph');
    if (textEntry && !shortcut && !event.isComposing && typeof event.key === 'string' &&
        [...event.key].length === 1 && typed.length < kTextLimit) {
      typed += event.key;
    }
  }

  // Into the game's memory at out, as many whole characters of text as fit in size bytes of UTF-8;
  // the bytes written.
  function putText(text, out, size) {
    const encoder = new TextEncoder();
    let used = 0;
    for (const character of text) {
      const bytes = encoder.encode(character);
      if (used + bytes.length > size) {
        break;
      }
      HEAPU8.set(bytes, out + used);
      used += bytes.length;
    }
    return used;
  }

  function onPaste(event) {
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    clipboardText = text.slice(0, kTextLimit);  // no more than a read can take
  }

  function onKeyDown(event) {
    typeFrom(event);
    if (event.ctrlKey || event.metaKey || event.altKey) {
      return;  // the browser's own shortcuts
    }
    // Every key but F1 to F12 is the game's: arrows, Space, Tab and Backspace must neither scroll
    // the page nor move the focus off it.
    if (!/^F\d+$/.test(event.code)) {
      event.preventDefault();
    }
    startAudio();
    const key = keyNumber(event);
    held.set(event.code, key);
    pressedSincePass.add(key);
    if (key === kMuteKey) {
      if (!event.repeat) {
        muted = !muted;
        noticeUntil = performance.now() + kNoticeMs;
        applyVolumes();
      }
    } else if (!kModeKeys.includes(key)) {
      anyPress = true;
    }
  }

  function onKeyUp(event) {
    held.delete(event.code);
  }

  function readPads() {
    if (pads.poll() && Module.onControllerUsed) {
      Module.onControllerUsed();
    }
    if (pads.takePressed()) {
      anyPress = true;
    }
  }

  // The keys' releases never come while the page is in the background: nothing is held then.
  function releaseAll() {
    held.clear();
    pressedSincePass.clear();
    mouseHeld = false;
    pointer.present = false;
    pointer.buttons = 0;
    pointerPressedSinceLook = 0;
  }

  // Left is bit 1 and right bit 2 of PointerEvent.buttons; a finger or a pen touching is bit 1.
  function onPointer(event) {
    if (!event.isPrimary) {
      return;
    }
    const rect = canvas.getBoundingClientRect();
    pointer.x = event.clientX - rect.left;
    pointer.y = event.clientY - rect.top;
    pointer.width = rect.width;
    pointer.height = rect.height;
    const buttons = event.type === 'pointercancel' ? 0 : event.buttons & 3;
    pointerPressedSinceLook |= buttons & ~pointer.buttons;
    pointer.buttons = buttons;
    const lifted = event.pointerType !== 'mouse' &&
      (event.type === 'pointerup' || event.type === 'pointercancel');
    pointer.present = pointer.present || !lifted;
    pointerGoing = lifted;
    if (event.type === 'pointerdown') {
      // A finger's press may come with no mouse events (the page keeps them from scrolling): it
      // counts here as a press for the waits for any key, as the mouse's does on mousedown.
      if (event.pointerType !== 'mouse') {
        startAudio();
        anyPress = true;
        event.preventDefault();
      }
      // A drag that leaves the canvas goes on telling where it is and when it ends.
      try { canvas.setPointerCapture(event.pointerId); } catch (e) { /* already gone */ }
    }
  }

  function onPointerLeave(event) {
    if (event.isPrimary) {
      pointerGoing = true;
    }
  }

  function setVisibility() {
    if (!audio.context) {
      return;
    }
    if (document.hidden) {
      audio.context.suspend();
    } else {
      audio.context.resume();
    }
  }

  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('keyup', onKeyUp);
  window.addEventListener('blur', releaseAll);
  document.addEventListener('paste', onPaste);
  document.addEventListener('visibilitychange', setVisibility);

  return {
    attach(element) {
      canvas = element;
      context2d = canvas.getContext('2d');
      imageData = context2d.createImageData(kWidth, kHeight);
      canvas.addEventListener('mousedown', () => { startAudio(); mouseHeld = true; anyPress = true; });
      window.addEventListener('mouseup', () => { mouseHeld = false; });
      for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
        canvas.addEventListener(type, onPointer);
      }
      canvas.addEventListener('pointerleave', onPointerLeave);
      // A button let go of off the canvas, from a press that began off it too.
      window.addEventListener('pointerup', (event) => {
        if (event.isPrimary) pointer.buttons = event.buttons & 3;
      });
      // The right button is the game's, and a finger on the canvas neither scrolls nor zooms.
      canvas.addEventListener('contextmenu', (event) => event.preventDefault());
      canvas.style.touchAction = 'none';
    },
    // frames counts the pictures shown, passes the screens' passes (a wait shows pictures too).
    present(rgba, images, texts, pass, keysRead) {
      imageData.data.set(HEAPU8.subarray(rgba, rgba + kWidth * kHeight * 4));
      context2d.putImageData(imageData, 0, 0);
      if (test.firstPictureMs === null) {
        test.firstPictureMs = performance.now();
        if (Module.onFirstPicture) Module.onFirstPicture();
      }
      test.frames += 1;
      test.passes += pass;
      if (pass) {
        padsStale = true;
        pressedSincePass.clear();
      }
      // At a pass, the keys that pass read; during a wait, those read since the last pass.
      test.keysRead = keysRead.split(' ').filter((s) => s !== '').map(Number);
      test.images = images.split('\n').filter((s) => s !== '');
      test.texts = texts.split('\n').filter((s) => s !== '');
    },
    imageFind(path, size) {
      const image = Module.tessarindFiles.images.get(soundKey(path));
      if (!image) {
        return -1;
      }
      HEAP32[size >> 2] = image.width;
      HEAP32[(size >> 2) + 1] = image.height;
      return image.id;
    },
    imageCopy(id, rgba) {
      const image = Module.tessarindFiles.imageList[id];
      HEAPU8.set(image.data, rgba);
    },
    keyHeld(key) {
      if (pressedSincePass.has(key)) {
        // A promise's callback runs when the game's call returns to the page: at its next yield.
        if (readPresses.size === 0) Promise.resolve().then(dropReadPresses);
        readPresses.add(key);
        return 1;
      }
      for (const value of held.values()) {
        if (value === key) {
          return 1;
        }
      }
      return 0;
    },
    // A game key a controller holds (platform_web_gamepad.js's mapping), read past the bindings.
    padHeld(key) {
      if (padsStale) {
        // Read again after the game's next yield to the page: a screen that acts while a key is
        // held without ending its pass (R restarting) sees the pad let go.
        padsStale = false;
        readPads();
        Promise.resolve().then(() => { padsStale = true; });
      }
      return pads.holds(key) ? 1 : 0;
    },
    // An on-screen button's press of key (a DirectInput number): held like a key until release,
    // and read by the next pass even when released before it.
    buttonDown(name, key) {
      startAudio();
      held.set(name, key);
      pressedSincePass.add(key);
      if (key !== kMuteKey && !kModeKeys.includes(key)) {
        anyPress = true;
      }
    },
    buttonUp(name) {
      held.delete(name);
    },
    // From web_main.cpp once the game has read its settings: {undo, redo, restart, hint, back},
    // each the first key of the action (0 for an action with none).
    setActionKeys(keys) {
      actionKeys = Object.assign({}, keys);
      if (Module.onActionKeys) Module.onActionKeys(actionKeys);
    },
    actionKeys: () => actionKeys,
    anyInputHeld() {
      readPads();
      if (pads.anyHeld()) {
        return 1;
      }
      for (const value of held.values()) {
        if (value !== kMuteKey && !kModeKeys.includes(value)) {
          return 1;
        }
      }
      return mouseHeld ? 1 : 0;
    },
    // Into out (five doubles): the pointer's place from the canvas's corner in CSS pixels (NaN when
    // it is not on the page), the canvas's CSS width and height then, and the buttons held.
    pointerRead(out) {
      const at = out >> 3;
      HEAPF64[at] = pointer.present ? pointer.x : NaN;
      HEAPF64[at + 1] = pointer.present ? pointer.y : NaN;
      HEAPF64[at + 2] = pointer.width;
      HEAPF64[at + 3] = pointer.height;
      HEAPF64[at + 4] = pointer.buttons | pointerPressedSinceLook;
      pointerPressedSinceLook = 0;
      if (pointerGoing) {
        pointer.present = false;
        pointerGoing = false;
      }
    },
    textEntry(on) {
      textEntry = on !== 0;
      if (!textEntry) {
        typed = '';  // what was typed and not read goes with the entry
      }
    },
    takeTyped(out, size) {
      const used = putText(typed, out, size);
      typed = '';
      return used;
    },
    // 1 when the write was asked for; it ends later, and a refusal changes nothing in the game.
    clipboardWrite(text) {
      if (!navigator.clipboard || !navigator.clipboard.writeText) {
        return 0;
      }
      clipboardText = text.slice(0, kTextLimit);
      try {
        navigator.clipboard.writeText(text).catch(() => {});
      } catch (e) {
        /* refused at once: the game's own copy is still what a read gives */
      }
      return 1;
    },
    clipboardRead(out, size) {
      return putText(clipboardText, out, size);
    },
    takeAnyPress() {
      readPads();
      const seen = anyPress;
      anyPress = false;
      return seen ? 1 : 0;
    },
    soundLoad(path, voices) {
      const key = soundKey(path);
      if (!Module.tessarindFiles.sounds.has(key)) {
        return -1;
      }
      audio.sounds.push({ key, voices, playing: [] });
      return audio.sounds.length - 1;
    },
    // Each sound has its voices; a play beyond the last cuts off the oldest, as on the desktop.
    soundPlay(id) {
      const sound = audio.sounds[id];
      if (!sound || !audio.context) {
        return;
      }
      decode(sound.key).then((buffer) => {
        if (!buffer) {
          return;
        }
        if (sound.playing.length >= sound.voices) {
          try { sound.playing.shift().stop(); } catch (e) { /* already ended */ }
        }
        const source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.connect(audio.effects);
        source.onended = () => {
          const at = sound.playing.indexOf(source);
          if (at >= 0) sound.playing.splice(at, 1);
        };
        sound.playing.push(source);
        source.start();
      });
    },
    musicStart(path) {
      const key = soundKey(path);
      audio.musicPath = Module.tessarindFiles.sounds.has(key) ? key : null;
      playMusic();
      return audio.musicPath ? 1 : 0;
    },
    setVolumes(music, effects) {
      const clamp = (v) => Math.min(100, Math.max(0, v)) / 100;
      audio.musicVolume = clamp(music);
      audio.effectsVolume = clamp(effects);
      applyVolumes();
    },
    notice() {
      return performance.now() < noticeUntil ? (muted ? 2 : 1) : 0;
    },
    waiting(flag) {
      test.waiting = flag !== 0;
    },
    note(text) {
      if (Module.onGameNote) Module.onGameNote(text);
    },
    ended(code) {
      test.ended = code;
      if (Module.onGameEnded) {
        Module.onGameEnded(code);
      }
    },
  };
})();

// The page prepares the file system and the environment before the game starts.
Module.tessarindRuntime = () => ({ FS, IDBFS, ENV });
