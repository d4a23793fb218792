// Keeps every file of this build in one cache named after the build, so the game starts
// without the network after the first visit; a new build fills a new cache and the old one
// is dropped whole once the new worker takes over (when no page of the old one is open).
// A file the page has fetched already is taken from the browser's HTTP cache rather than
// fetched again; each is checked against this build's hash of it, so that an older build's
// copy is never kept: that one is fetched afresh.
const CACHE = "brindlemoor-@VERSION@";
const FILES = {@FILES@};  // path: its subresource-integrity hash

async function keep(cache, path, integrity) {
  try {
    const known = await fetch(new Request(path, { cache: "force-cache", integrity }));
    if (known.ok) return await cache.put(path, known);
  } catch {}  // not this build's file
  const fresh = await fetch(new Request(path, { cache: "reload", integrity }));
  if (!fresh.ok) throw new Error(`${path}: ${fresh.status}`);
  return cache.put(path, fresh);
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    Promise.all(Object.entries(FILES).map(([path, integrity]) => keep(cache, path, integrity)))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("brindlemoor-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
