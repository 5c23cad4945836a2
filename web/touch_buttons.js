// The game's buttons for a touch screen, beside the picture (never over it): Undo, Redo,
// Restart, Hint, Back and Full screen, and a small switch for the side they stand on (kept in
// localStorage). They show once the page has seen a finger, hide when a key or a controller is
// used, and come back with the next touch. Each game button presses the key its action is bound
// to in the settings file (web_main.cpp tells the page), so it does what that key does: held
// while the finger stays, and read by at least one pass of the game however short the tap.
'use strict';
(function () {
  const kSideKey = 'tessarind.buttonSide';
  const pad = document.getElementById('pad');
  const body = document.body;
  // Icons drawn as strokes in a 24 x 24 box.
  const kIcons = {
    undo: 'M9 14 4 9l5-5M4 9h10.5a5.5 5.5 0 0 1 0 11H11',
    redo: 'm15 14 5-5-5-5M20 9H9.5a5.5 5.5 0 0 0 0 11H13',
    restart: 'M3 12a9 9 0 1 0 3-6.7L3 8M3 3v5h5',
    hint: 'M9 18h6M10 22h4M12 2a7 7 0 0 0-4 12.7c.6.5 1 1.3 1 2.3h6c0-1 .4-1.8 1-2.3A7 7 0 0 0 12 2z',
    back: 'M19 12H5M12 19l-7-7 7-7',
    fullscreen: 'M8 3H5a2 2 0 0 0-2 2v3M21 8V5a2 2 0 0 0-2-2h-3M3 16v3a2 2 0 0 0 2 2h3' +
      'M16 21h3a2 2 0 0 0 2-2v-3',
    side: 'M7 7h13M16 3l4 4-4 4M17 17H4M8 13l-4 4 4 4',
  };
  // In reading order; on the right-hand side the rows run from the right, Undo nearest the thumb.
  const kButtons = [
    ['undo', 'Undo'], ['redo', 'Redo'], ['restart', 'Restart'],
    ['hint', 'Hint'], ['back', 'Back'], ['fullscreen', 'Full screen'],
  ];

  function button(name, label, className) {
    const element = document.createElement('button');
    element.type = 'button';
    element.tabIndex = -1;  // the keys stay the game's: Space or Enter never press a button
    element.className = className;
    element.dataset.action = name;
    element.setAttribute('aria-label', label);
    const svgNs = 'http://www.w3.org/2000/svg';
    const svg = document.createElementNS(svgNs, 'svg');
    svg.setAttribute('viewBox', '0 0 24 24');
    svg.setAttribute('aria-hidden', 'true');
    const path = document.createElementNS(svgNs, 'path');
    path.setAttribute('d', kIcons[name]);
    svg.appendChild(path);
    const text = document.createElement('span');
    text.textContent = label;
    element.append(svg, text);
    return element;
  }

  const grid = document.createElement('div');
  grid.className = 'grid';
  for (const [name, label] of kButtons) {
    grid.appendChild(button(name, label, 'action'));
  }
  const side = button('side', 'Swap sides', 'side');
  pad.append(grid, side);

  function keyOf(action) {
    const game = window.Module && Module.tessarind;
    return game ? game.actionKeys()[action] || 0 : 0;
  }

  // A game button holds its key from the finger's press to its lift (or the finger sliding off).
  for (const element of grid.querySelectorAll('button')) {
    const action = element.dataset.action;
    if (action === 'fullscreen') {
      element.addEventListener('click', () => window.tessarindPage.toggleFullscreen());
      continue;
    }
    const name = 'button:' + action;
    const release = () => {
      element.classList.remove('down');
      if (window.Module && Module.tessarind) Module.tessarind.buttonUp(name);
    };
    element.addEventListener('pointerdown', (event) => {
      event.preventDefault();  // no focus, no mouse events after a touch, no text selection
      const key = keyOf(action);
      if (!key) return;
      try { element.setPointerCapture(event.pointerId); } catch (e) { /* already gone */ }
      element.classList.add('down');
      Module.tessarind.buttonDown(name, key);
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      element.addEventListener(type, release);
    }
  }
  // An action the settings file left with no key has nothing to press.
  Module.onActionKeys = (keys) => {
    for (const element of grid.querySelectorAll('button')) {
      const action = element.dataset.action;
      if (action !== 'fullscreen') element.disabled = !keys[action];
    }
  };

  function placeOn(where) {
    body.classList.toggle('pad-left', where === 'left');
    body.classList.toggle('pad-right', where !== 'left');
    window.tessarindPage.fit();
  }
  let where = 'right';
  try {
    where = localStorage.getItem(kSideKey) === 'left' ? 'left' : 'right';
  } catch (e) { /* no storage: the right-hand side */ }
  placeOn(where);
  side.addEventListener('click', () => {
    where = where === 'left' ? 'right' : 'left';
    try { localStorage.setItem(kSideKey, where); } catch (e) { /* kept for this visit only */ }
    placeOn(where);
  });

  function showButtons(shown) {
    if (body.classList.contains('touch') === shown) return;
    body.classList.toggle('touch', shown);
    window.tessarindPage.fit();
  }
  // Shown as the finger lifts, not as it lands: the picture moves over for the buttons, and a tap
  // or a swipe on it must begin and end on the picture as it was.
  for (const type of ['pointerup', 'pointercancel']) {
    window.addEventListener(type, (event) => {
      if (event.pointerType === 'touch') showButtons(true);
    });
  }
  window.addEventListener('keydown', () => showButtons(false), true);
  Module.onControllerUsed = () => showButtons(false);

  // A finger on the picture or the buttons neither scrolls, zooms nor pulls the page to reload
  // (touch-action does it where the browser honours it; this where it does not).
  for (const area of [document.getElementById('stage'), pad]) {
    area.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });
  }
  document.addEventListener('gesturestart', (event) => event.preventDefault());
  document.addEventListener('dblclick', (event) => event.preventDefault());
})();
