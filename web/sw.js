// The site's service worker (a template: cmake/web/ServiceWorker.cmake
// fills in the site's version and its files). It keeps every file of one
// version of the site in a cache named for that version and serves them
// from there, so that a second visit starts without a network.
//
// A new version (a rebuilt site: a new sw.js) downloads all of its files
// into its own cache while the old version goes on serving (web/page.js
// asks the server for one beside a game started from the cache); it takes
// over only when the page asks it to (web/page.js does so at the next
// load, before any game has started, and then loads again), and its start deletes
// every older cache. So one page never mixes files of two versions. The
// game's save lives in IndexedDB, which no version touches.
'use strict';
var VERSION = '@HURLBAT_SITE_VERSION@';
var FILES = [@HURLBAT_SITE_FILES@];
var CACHE = 'hurlbat-' + VERSION;
var HERE = new URL('./', self.location).pathname;

// Every file, asked of the server anew (the browser's own cache may hold
// an older version's files; an unchanged file costs only the question).
function fill(cache, names) {
  return cache.addAll(names.map(function (name) { return new Request(name, { cache: 'no-cache' }); }));
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return fill(cache, FILES); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('hurlbat-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('message', function (event) {
  var port = event.ports && event.ports[0];
  var answer = function (what) { if (port) port.postMessage(what); };
  if (event.data === 'take-over') {
    self.skipWaiting();
  } else if (event.data === 'version') {
    answer(VERSION);
  } else if (event.data === 'check') {
    // A cache the browser emptied (or evicted) is filled again, but only
    // from a server that still serves this version.
    event.waitUntil(caches.open(CACHE).then(function (cache) {
      return Promise.all(FILES.map(function (name) { return cache.match(name); })).then(function (found) {
        var missing = FILES.filter(function (name, i) { return !found[i]; });
        if (!missing.length) return answer('complete');
        return fetch('sw.js', { cache: 'no-store' }).then(function (r) { return r.text(); }).then(function (text) {
          if (text.indexOf("'" + VERSION + "'") < 0) return answer('newer');
          return fill(cache, missing).then(function () { answer('filled'); });
        });
      });
    }).catch(function (e) { answer('failed: ' + e); }));
  }
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin || url.pathname.indexOf(HERE) !== 0) return;
  var name = url.pathname.slice(HERE.length) || 'index.html';
  if (FILES.indexOf(name) < 0) return; // not the site's: the network's
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name);
  }).then(function (kept) {
    return kept || fetch(request);
  }));
});
