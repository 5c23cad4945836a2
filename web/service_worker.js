// The page offline: every file of the site kept in a cache of this build, so that after a first
// visit the game opens and plays with no network. The build writes kVersion (from a hash of the
// site's files, so a new build's files replace the old ones) and kFiles (each file with its
// SHA-256) in place of the two marks below (cmake/web_offline.cmake).
'use strict';
const kVersion = '@TESSARIND_VERSION@';
const kFiles = @TESSARIND_FILES@;
const kPrefix = 'tessarind-';
const kCache = kPrefix + kVersion;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// A file of this build into the cache. The page has just fetched most of them, so the browser's
// own cache is asked first; a copy there of another build (its hash differs) is fetched again.
async function keep(cache, path, hash) {
  for (const mode of ['force-cache', 'reload']) {
    const response = await fetch(path, { cache: mode });
    if (!response.ok) {
      throw new Error(path + ': ' + response.status);
    }
    const bytes = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', bytes)) === hash) {
      const headers = { 'Content-Type': response.headers.get('Content-Type') || '' };
      await cache.put(path, new Response(bytes, { headers }));
      return;
    }
  }
  throw new Error(path + ' is not of this build (a newer one on its way?)');
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    try {
      await Promise.all(kFiles.map(([path, hash]) => keep(cache, path, hash)));
    } catch (error) {
      await caches.delete(kCache);  // no half a build: the next visit tries again
      throw error;
    }
  })());
});

// The page asks a waiting new build to take over, when it opens and before the game starts.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') event.waitUntil(self.skipWaiting());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kPrefix) && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The site's files from the cache, whatever the page's address asks of the game (?lang=en,
// ?stage=...); anything else (another site, a file not of the build) from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const kept = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    return kept || fetch(request);
  })());
});
