// Korvel's page without a network after its first visit: the site's files kept in
// a cache named by the build, served from there first. A new build brings a new
// sw.js (its version and files written in by scripts/web.sh), which fills its own
// cache and drops the older ones.
"use strict";

const siteVersion = "unbuilt";
const siteFiles = ["./"];
const cacheName = "korvel-" + siteVersion;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(siteFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("korvel-") && n !== cacheName).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// The kept copy first (the page's files change only with a build, and with it this
// worker); the network for anything else. A page opened at an address with a query
// or a fragment is still the site's page.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(cacheName).then(async (cache) => {
      const kept = (await cache.match(request, { ignoreSearch: true })) ||
        (request.mode === "navigate" ? await cache.match("./") : undefined);
      return kept || fetch(request);
    }),
  );
});
