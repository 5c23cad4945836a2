// The page offline and installable: the service worker (service_worker.js, written by the build
// with every file of the site) is registered once the game has shown its first picture and every
// file it fetched has arrived, so that it finds them in the browser's cache rather than fetching
// them again, and its work of keeping them takes nothing from the game's start. A new
// build's worker installs beside the old one while the game plays on; the next time the page
// opens it takes over, and the page starts again on the new files before the game begins.
'use strict';
(function () {
  if (!('serviceWorker' in navigator)) {
    return;  // no service workers (an address that is not https or localhost): online only
  }
  const workers = navigator.serviceWorker;
  workers.getRegistration().then((registration) => {
    if (registration && registration.waiting && workers.controller) {
      workers.addEventListener('controllerchange', () => location.reload(), { once: true });
      registration.waiting.postMessage('take over');
    }
  });
  // The manifest's link too waits: a browser that reads the manifest (and its icons) while the
  // page loads draws the first picture later.
  const started = Promise.all([window.tessarindPage.fetched, window.tessarindPage.shown]);
  started.then(() => {
    const link = document.createElement('link');
    link.rel = 'manifest';
    link.href = 'manifest.webmanifest';
    document.head.appendChild(link);
  });
  started.then(() => workers.register('service_worker.js')).then((registration) => {
    registration.addEventListener('updatefound', () => {
      const coming = registration.installing;
      coming.addEventListener('statechange', () => {
        if (coming.state === 'installed' && workers.controller) {
          window.tessarindPage.note(
            'A new version of the game is ready: it plays from the next visit.');
        }
      });
    });
  }).catch((error) => console.warn('offline: ' + error));
})();
