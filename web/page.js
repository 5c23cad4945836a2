// The page around the game: its options from the address, the files it reads (fetched and
// decoded before it starts), the progress kept in IndexedDB, the picture's scale, full screen, a
// stage pack from the player's disk, and what shows when the game has ended.
'use strict';
(function () {
  const kHome = '/play';  // the game's working folder, kept in IndexedDB
  const canvas = document.getElementById('game');
  const overlay = document.getElementById('overlay');
  const params = new URLSearchParams(location.search);
  const errors = [];
  let rt = null;  // the module's file system and environment, once it runs

  function show(text) {
    overlay.textContent = text;
    overlay.classList.toggle('shown', text !== '');
  }

  // A shared stage: #stage=CODE (or ?stage=CODE), its share code as the editor copies it.
  function stageCode() {
    const code = new URLSearchParams(location.hash.replace(/^#/, '')).get('stage') ||
      params.get('stage');
    return code ? code.trim() : '';
  }

  // The desktop's options, from ?classic, ?lang=en, ?date=YYYY-MM-DD (another day's daily stage),
  // ?pack=NAME (a pack the player picked) and a stage code; the game reads the code, and tells on
  // the page if it cannot.
  function gameArguments() {
    const args = [];
    if (params.has('classic')) args.push('--classic');
    if (params.get('lang')) args.push('--lang', params.get('lang'));
    if (params.get('date')) args.push('--date', params.get('date'));
    if (params.get('pack')) args.push('--pack', 'packs/' + params.get('pack'));
    else if (stageCode()) args.push('--stage', stageCode());
    return args;
  }
  // Another stage typed into the address starts the game again on it.
  const startedOn = stageCode();
  window.addEventListener('hashchange', () => {
    if (stageCode() !== startedOn) location.reload();
  });

  function note(text) {
    const line = document.getElementById('note');
    line.textContent = text;
    line.classList.toggle('shown', text !== '');
    fit();  // the line takes room from the picture's box
  }

  // The picture's size: where 640 x 480 CSS pixels fit (or nearly), the largest whole multiple of
  // it that fits in device pixels, sharp; on a smaller screen (a phone) as large as fits,
  // smoothly scaled so that the grid and the texts stay readable. The buttons
  // (touch_buttons.js), when shown, keep the room they need below the picture or beside it, and
  // take the rest.
  const play = document.getElementById('play');
  const stage = document.getElementById('stage');
  const pad = document.getElementById('pad');
  const kNearly = 0.98;
  function fit() {
    const box = play.getBoundingClientRect();
    const padShown = getComputedStyle(pad).display !== 'none';
    const row = getComputedStyle(play).flexDirection === 'row';
    let width = box.width;
    let height = box.height;
    if (padShown) {
      const need = padNeed(row);
      if (row) width -= need; else height -= need;
    }
    width = Math.max(width, 64);
    height = Math.max(height, 48);
    const ratio = window.devicePixelRatio || 1;
    let cssWidth;
    // A picture a few pixels too large for its box stays sharp and overflows it a little, as it
    // always did, rather than blur all over for a scale of 0.99.
    const sharp = width >= 640 * kNearly && height >= 480 * kNearly;
    if (sharp) {
      const fits = Math.min(width * ratio / 640, height * ratio / 480) / kNearly;
      cssWidth = 640 * Math.max(1, Math.floor(fits)) / ratio;
    } else {
      cssWidth = Math.floor(Math.min(width, height * 4 / 3) * ratio) / ratio;
    }
    canvas.classList.toggle('smooth', !sharp);
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = (cssWidth * 3 / 4) + 'px';
    // The picture's box as large as the picture across the buttons' way, the buttons the rest.
    stage.style.flex = padShown ? '0 0 ' + (row ? cssWidth : cssWidth * 3 / 4) + 'px' : '';
  }
  // The room the buttons need across the picture's way: their grid, the side switch and the gaps.
  function padNeed(row) {
    const style = getComputedStyle(pad);
    const gap = parseFloat(style.rowGap) || 0;
    const children = Array.from(pad.children);
    if (row) {
      return Math.max(0, ...children.map((c) => c.offsetWidth)) +
        parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    }
    return children.reduce((sum, c) => sum + c.offsetHeight, 0) + gap * (children.length - 1) +
      parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
  }
  new ResizeObserver(fit).observe(play);
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  // Full screen: the picture alone, or with the buttons once they are shown.
  function toggleFullscreen() {
    const element = document.body.classList.contains('touch') ? play : stage;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (element.requestFullscreen) element.requestFullscreen().catch(() => {});
  }
  document.getElementById('fullscreen').addEventListener('click', (event) => {
    event.currentTarget.blur();
    toggleFullscreen();
  });
  // What the page's other parts call: the buttons (touch_buttons.js) and the offline part
  // (offline.js), which waits until the game shows its first picture and every file it fetched
  // has arrived.
  let allFetched = null;
  let firstPicture = null;
  const fetched = new Promise((resolve) => { allFetched = resolve; });
  const shown = new Promise((resolve) => { firstPicture = resolve; });
  window.tessarindPage = { fit, toggleFullscreen, note, fetched, shown };

  async function fetchBytes(path) {
    const response = await fetch(path);
    if (!response.ok) throw new Error(path + ': ' + response.status);
    return response.arrayBuffer();
  }

  // Images decoded by the browser to RGBA pixels. A 2D canvas keeps its pixels premultiplied by
  // their alpha, which rounds the colour of translucent ones; those images are decoded again with
  // WebCodecs' ImageDecoder, which gives them as stored, where the browser has it.
  async function decodeImage(path) {
    const bytes = await fetchBytes(path);
    const bitmap = await createImageBitmap(new Blob([bytes]));
    const scratch = document.createElement('canvas');
    scratch.width = bitmap.width;
    scratch.height = bitmap.height;
    const context = scratch.getContext('2d', { willReadFrequently: true });
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const image = { width: bitmap.width, height: bitmap.height, data };
    let translucent = false;
    for (let i = 3; i < data.length && !translucent; i += 4) translucent = data[i] !== 255;
    if (translucent && typeof ImageDecoder !== 'undefined') {
      try {
        image.data = await decodeUnpremultiplied(bytes, path, image);
      } catch (e) { /* the canvas's pixels, a little rounded */ }
    }
    return image;
  }

  async function decodeUnpremultiplied(bytes, path, image) {
    const type = /\.png$/i.test(path) ? 'image/png' : 'image/jpeg';
    const decoder = new ImageDecoder({ data: bytes, type, premultiplyAlpha: 'none',
                                       colorSpaceConversion: 'none' });
    const frame = (await decoder.decode()).image;
    try {
      const size = image.width * image.height * 4;
      const rect = { x: 0, y: 0, width: image.width, height: image.height };
      const format = frame.format;
      const data = new Uint8ClampedArray(size);
      if (format !== 'RGBA' && format !== 'BGRA') throw new Error('pixels as ' + format);
      await frame.copyTo(data, { rect, layout: [{ offset: 0, stride: image.width * 4 }] });
      if (format === 'BGRA') {
        for (let i = 0; i < size; i += 4) [data[i], data[i + 2]] = [data[i + 2], data[i]];
      }
      return data;
    } finally {
      frame.close();
      decoder.close();
    }
  }

  async function loadFiles() {
    const list = await (await fetch('files.json')).json();
    const files = { images: new Map(), imageList: [], sounds: new Map(), data: new Map() };
    const key = (path) => path.toLowerCase();
    // Sounds are not needed for the first picture, and no sound plays before a key or a click:
    // they arrive while the game runs (a promise of their bytes, null for one that failed).
    for (const path of list.sounds) {
      files.sounds.set(key(path), fetchBytes(path).catch((e) => { errors.push(String(e)); return null; }));
    }
    await Promise.all([
      ...list.images.map(async (path) => {
        try {
          const image = await decodeImage(path);
          files.images.set(key(path), image);
        } catch (e) { errors.push(String(e)); }
      }),
      ...list.data.map(async (path) => {
        files.data.set(path, new Uint8Array(await fetchBytes(path)));
      }),
      (async () => { files.glyphIndex = new Uint8Array(await fetchBytes('web/glyphs.txt')); })(),
    ]);
    for (const image of files.images.values()) {
      image.id = files.imageList.length;
      files.imageList.push(image);
    }
    return files;
  }

  // After each change of a file in the game's folder (a save is a whole new file renamed over
  // the old one) the folder goes to IndexedDB; one sync at a time, and one more if needed.
  let syncing = false;
  let again = false;
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    rt.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) errors.push('saving: ' + error);
      else window.tessarindTest.syncs += 1;
      if (again) { again = false; persist(); }
    });
  }

  function prepareFileSystem(files) {
    rt.FS.mkdir(kHome);
    rt.FS.mount(rt.IDBFS, {}, kHome);
    Module.addRunDependency('idbfs');
    rt.FS.syncfs(true, (error) => {
      if (error) errors.push('loading progress: ' + error);
      for (const [path, bytes] of files.data) {
        const parts = path.split('/');
        let folder = kHome;
        for (const part of parts.slice(0, -1)) {
          folder += '/' + part;
          try { rt.FS.mkdir(folder); } catch (e) { /* already there */ }
        }
        rt.FS.writeFile(kHome + '/' + path, bytes);
      }
      rt.FS.chdir(kHome);
      const rename = rt.FS.rename;
      rt.FS.rename = (from, to) => {
        rename(from, to);
        // The game names its files from its working folder: "Savedata.dat" is kHome's.
        const path = to.startsWith('/') ? to : rt.FS.cwd() + '/' + to;
        if (path.startsWith(kHome + '/')) persist();
      };
      Module.removeRunDependency('idbfs');
    });
    rt.FS.mkdir('/web');
    rt.FS.writeFile('/web/glyphs.txt', files.glyphIndex);
    rt.ENV.XDG_CONFIG_HOME = kHome + '/config';
  }

  // A pack from the player's disk goes to the game's packs folder, where it stays, and the game
  // starts again playing it.
  document.getElementById('pack').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    if (!file || !rt) return;
    const name = file.name.replace(/[^A-Za-z0-9._-]/g, '_');
    try { rt.FS.mkdir(kHome + '/packs'); } catch (e) { /* already there */ }
    rt.FS.writeFile(kHome + '/packs/' + name, new Uint8Array(await file.arrayBuffer()));
    rt.FS.syncfs(false, () => {
      params.set('pack', name);
      params.delete('stage');
      location.href = location.pathname + '?' + params.toString();  // the address's stage left
    });
  });

  // Where the desktop program would end, the page says so; a key or a click starts it again.
  function ended(code) {
    const reasons = errors.length ? '\n\n' + errors.slice(-6).join('\n') : '';
    show('The game has ended' + (code ? ' (code ' + code + ')' : '') + '.' + reasons +
         '\n\nPress a key or click to play again.');
    const restart = () => {
      if (params.has('pack') && code) params.delete('pack');  // a pack the game refused
      const query = params.toString();
      if (query === location.search.replace(/^\?/, '')) location.reload();
      else location.search = query;
    };
    setTimeout(() => {
      window.addEventListener('keydown', restart, { once: true });
      overlay.addEventListener('click', restart, { once: true });
    }, 300);
  }

  // The game's WebAssembly asked for before anything else, gzipped (a third of its bytes) where
  // the browser can unpack it, and unpacked whole while the page is still idle; the game's
  // src/platform/wasm_gzip.js makes it a program.
  function unpackedWasm() {
    if (typeof DecompressionStream === 'undefined') return null;
    return fetch('tessarind.wasm.gz').then((response) => {
      if (!response.ok) throw new Error('tessarind.wasm.gz: ' + response.status);
      return new Response(response.body.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
    }).catch(() => null);
  }

  show('Loading…');
  const wasmBytes = unpackedWasm();
  const loading = loadFiles();
  window.Module = {
    arguments: gameArguments(),
    tessarindWasmBytes: wasmBytes,
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => { errors.push(text); console.warn(text); },
    preRun: [() => {
      rt = Module.tessarindRuntime();
      Module.addRunDependency('files');
      loading.then((files) => {
        Module.tessarindFiles = files;
        prepareFileSystem(files);
        Module.removeRunDependency('files');
      }, (error) => { show('The game could not load: ' + error); });
    }],
    onRuntimeInitialized: () => {
      Module.tessarind.attach(canvas);
      window.tessarindTest.errors = errors;
      window.tessarindTest.readFile = (path) => {
        try { return Array.from(rt.FS.readFile(kHome + '/' + path)); } catch (e) { return null; }
      };
      window.tessarindTest.readStored = readStored;
      Promise.allSettled(Module.tessarindFiles.sounds.values()).then(() => allFetched());
      show('');
      canvas.focus();
    },
    onFirstPicture: () => firstPicture(),
    onGameEnded: ended,
    onGameNote: note,
  };

  // A file as IndexedDB holds it, not as the game's folder has it now: what a reload will find.
  function readStored(path, done) {
    const open = indexedDB.open(kHome);
    open.onerror = () => done(null);
    open.onsuccess = () => {
      const db = open.result;
      try {
        const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA')
          .get(kHome + '/' + path);
        get.onsuccess = () => { done(get.result ? Array.from(get.result.contents) : null); db.close(); };
        get.onerror = () => { done(null); db.close(); };
      } catch (e) { done(null); db.close(); }
    };
  }
})();
