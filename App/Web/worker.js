// The service worker of one build of the page (make-worker.mjs writes sw.js from this file with the
// build's files and their digests). It keeps that build's files in a cache named by the build, so
// the game starts without a network, and serves every request of a page from that one cache.
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = `skysalvo-${BUILD}`;
const base = new URL('./', self.location).pathname;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// Every file is fetched past the browser's HTTP cache and checked against its digest: a server
// (or a proxy) still handing out a file of another build fails the install, and the build in use
// stays until a whole one can be had.
async function fetchChecked(name) {
  const response = await fetch(new Request(name, { cache: 'no-cache' }));
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const body = await response.arrayBuffer();
  const digest = hex(await crypto.subtle.digest('SHA-256', body));
  if (digest !== FILES[name]) throw new Error(`${name} is not the file of build ${BUILD}`);
  return new Response(body, { headers: response.headers });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    try {
      const names = Object.keys(FILES);
      const responses = await Promise.all(names.map(fetchChecked));
      const cache = await caches.open(CACHE);
      await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
    } catch (error) {
      await caches.delete(CACHE);
      throw error;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('skysalvo-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin || !url.pathname.startsWith(base)) return;
  let name = url.pathname.slice(base.length);
  if (name === '' && request.mode === 'navigate') name = 'index.html';
  if (!Object.hasOwn(FILES, name)) return;
  // The address's query (?seed=7) is the game's, not another file.
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name)).then((hit) => hit ?? fetch(request)));
});
