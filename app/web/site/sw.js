// Keeps every file of the site so that the game starts and plays offline
// after the first visit. The build writes the file list and a version that
// changes with the files; a new version replaces the old cache whole.
const VERSION = 'zarnel-gems-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== VERSION).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The site's own files, by path. Nothing else of the origin is kept: a leaderboard service
// served at the same origin (/v1/) always answers from the network.
const OWN = new Set(FILES.map((f) => new URL(f, self.location).pathname));

// The cache first (the address's query, such as ?seed=, does not matter), then the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || !OWN.has(url.pathname)) return;
  event.respondWith(caches.open(VERSION).then((cache) =>
    cache.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }))));
});
