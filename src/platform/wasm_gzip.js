// The program's WebAssembly fetched gzipped (the build writes NAME.wasm.gz beside NAME.wasm, a
// third of its size) and unpacked as it arrives, compiled while it streams in (Emscripten
// --pre-js of the game and of the hint's and the verdict's workers). Where the browser cannot
// unpack (no DecompressionStream), or the packed file does not come or does not unpack (a server
// that unpacks .gz files itself), the plain NAME.wasm is fetched instead.
(function () {
  'use strict';
  if (typeof DecompressionStream === 'undefined' || !WebAssembly.instantiateStreaming) {
    return;
  }
  // The program's script, NAME.js: the page's <script>, or the worker's own.
  const script = typeof document !== 'undefined' && document.currentScript ?
    document.currentScript.src : self.location.href;
  const wasm = script.replace(/[?#].*$/, '').replace(/\.js$/, '.wasm');
  Module.instantiateWasm = (imports, done) => {
    const plain = () => WebAssembly.instantiateStreaming(fetch(wasm), imports);
    const packed = () => fetch(wasm + '.gz').then((response) => {
      if (!response.ok) {
        throw new Error(wasm + '.gz: ' + response.status);
      }
      const unpacked = new Response(response.body.pipeThrough(new DecompressionStream('gzip')),
                                    { headers: { 'Content-Type': 'application/wasm' } });
      return WebAssembly.instantiateStreaming(unpacked, imports);
    });
    // The page may have asked for the bytes before anything else (Module.tessarindWasmBytes, a
    // promise of them, null when they did not come).
    const early = Module.tessarindWasmBytes || Promise.resolve(null);
    early.then((bytes) => (bytes ? WebAssembly.instantiate(bytes, imports) : packed()))
      .catch(plain).then((result) => done(result.instance, result.module), (error) => {
        // As an uncaught error, as Emscripten's own loading fails: a worker's page hears of it.
        setTimeout(() => { throw error; });
      });
    return {};
  };
})();
