// The game's side of the web page, run inside hurlbat.js before the game
// starts. It gives the game its working folder, paces its frames and keeps
// its save; the page itself (page.js) shows what happens.
//
// Working folder /hurlbat: the browser's storage (IndexedDB, through IDBFS)
// is mounted there and read before the game starts, so the save file
// HurlbatSave.dat is where the game looks for it. The cluster files come
// under /data (early copies in hurlbat.data, then the whole files: see
// "late files" below) and are linked into the folder (never stored);
// their names, HURLBAT_CLUSTERS, and the page's font, HURLBAT_PAGE_FONT(_TEXTS),
// come from the build (facts.js, made from its table in
// cmake/game-files.cmake and cmake/web/site.cmake, runs before this
// file).
//
// Frames: at every flip the kit waits on Module.hurlbatNextFrame(), which
// resolves at the first animation frame at or after the next 1/60 s step,
// so a 120 Hz display still plays at 60 frames a second.
//
// Closing: on pagehide or beforeunload the page counts as a closed window:
// the waiting frame is woken at once, the game sees the close, writes its
// save and ends, all before the handler has finished.
//
// The end: the runtime ends the program by throwing its exit status out of
// the game's code (after Module.onExit has run). The game's code always
// runs in a wake-up from one of its waits (a frame, the storage's answer),
// which the runtime calls from a promise's callback, so the status would
// reject that promise with nobody to take it: an error in the console at
// every end. Each wake-up takes it instead (below).
var HURLBAT_DIR = '/hurlbat';

// How the browser keeps the save: 'unknown' until the storage has been
// read, then 'indexeddb', or 'none' where it keeps nothing.
var saveStorage = 'unknown';
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The game's settings from the environment (HURLBAT_SEED and the like):
  // a page that sets window.hurlbatEnv before loading the game passes them
  // on, as the tests do to replay a match exactly.
  if (typeof window === 'object' && window.hurlbatEnv) Object.assign(ENV, window.hurlbatEnv);
  FS.mkdir(HURLBAT_DIR);
  var linkClusters = function () {
    HURLBAT_CLUSTERS.forEach(function (name) {
      FS.symlink('/data/' + name, HURLBAT_DIR + '/' + name);
    });
    FS.chdir(HURLBAT_DIR);
  };
  var noStorage = function (why) {
    saveStorage = 'none';
    if (Module['hurlbatNotice']) Module['hurlbatNotice']('storage', why);
  };
  var hasIndexedDB = false;
  try {
    hasIndexedDB = typeof indexedDB === 'object' && indexedDB !== null;
  } catch (e) {
    hasIndexedDB = false; // some browsers throw here when storage is off
  }
  if (!hasIndexedDB) {
    noStorage('no IndexedDB');
    linkClusters();
    return;
  }
  FS.mount(IDBFS, {}, HURLBAT_DIR);
  addRunDependency('hurlbat-save');
  var done = false;
  var finish = function (err) {
    if (done) return;
    done = true;
    if (err) noStorage(String(err && err.message || err));
    else saveStorage = 'indexeddb';
    linkClusters();
    removeRunDependency('hurlbat-save');
  };
  // A browser that never answers (storage blocked) must not stop the game.
  var timer = setTimeout(function () { finish('no answer from IndexedDB'); }, 5000);
  try {
    FS.syncfs(true, function (err) {
      clearTimeout(timer);
      finish(err);
    });
  } catch (e) {
    clearTimeout(timer);
    finish(e);
  }
});

// ---------------------------------------------------------------- storing files
// Stores one file of the working folder in IndexedDB; the game calls it
// right after writing a file (resource/FileStoreInBrowser_web.cpp) and learns from
// the answer whether the browser kept it (the hooks hurlbatStoreFile and
// hurlbatStoreAnswer, web/hooks.js):
//   0  nothing to wait for: stored in a closing page's transaction, or
//      the browser keeps no storage (the page said so at the start);
//   1  the request is made: Module.hurlbatStoreAnswer() resolves to 0 or
//      to one of the failures below once the storage has answered;
//   2  the storage is full; 3  the browser refused otherwise;
//   4  a file outside the folder the storage mirrors (it would be lost).
// A closing page cannot wait for answers: what the game writes then goes
// into one transaction, committed at once, which the storage keeps whole
// or not at all (two transactions, one after the other, lost the second
// when the page went away before it ran).
(function () {
  var answer = null;  // the last request's answer (a promise)
  var closing = null; // the closing page's transaction
  var refusal = function (err) {
    var why = String(err && (err.name ? err.name + (err.message ? ': ' + err.message : '') : err));
    if (Module['hurlbatNotice']) Module['hurlbatNotice']('refused', why);
    return err && err.name === 'QuotaExceededError' ? 2 : 3;
  };
  var putClosing = function (db, entry, abs) {
    if (closing) {
      try {
        closing.objectStore(IDBFS.DB_STORE_NAME).put(entry, abs);
        return;
      } catch (e) {
        if (e.name !== 'TransactionInactiveError' && e.name !== 'InvalidStateError') throw e;
      }
    }
    var tx = closing = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    tx.onabort = function () { refusal(tx.error); };
    tx.objectStore(IDBFS.DB_STORE_NAME).put(entry, abs);
    // Committed when the game has written all it writes in this turn
    // (it does so without waiting).
    Promise.resolve().then(function () {
      if (closing === tx) closing = null;
      try { if (tx.commit) tx.commit(); } catch (e) { /* committing already */ }
    });
  };
  Module['hurlbatStoreFile'] = function (path) {
    if (saveStorage !== 'indexeddb') return 0;
    var abs = PATH_FS.resolve(path.replace(/\\/g, '/'));
    if (abs.indexOf(HURLBAT_DIR + '/') !== 0) return 4;
    try {
      var db = IDBFS.dbs[HURLBAT_DIR];
      if (!db) throw new Error('the storage is closed');
      var entry = null;
      IDBFS.loadLocalEntry(abs, function (err, found) {
        if (err) throw err;
        entry = found;
      });
      if (Module['hurlbatClosing']) {
        putClosing(db, entry, abs);
        return 0;
      }
      var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      answer = new Promise(function (resolve) {
        tx.oncomplete = function () { resolve(0); };
        tx.onabort = function () { resolve(refusal(tx.error)); };
      });
      tx.objectStore(IDBFS.DB_STORE_NAME).put(entry, abs);
      return 1;
    } catch (e) {
      return refusal(e);
    }
  };
  Module['hurlbatStoreAnswer'] = function () { return answer || Promise.resolve(0); };
})();

// ---------------------------------------------------------------- late files
// Before the title's first frame the page fetches only the program and
// hurlbat.data, which holds an early copy of each cluster file: its table
// and the entries the title reads (HURLBAT_EARLY_ENTRIES, from the build),
// zeros elsewhere. The rest comes while the player looks at the title,
// one file after another: the cluster files of pictures, the first cut of
// the page's font, then the sound effects and the music, with the full
// font beside them. Each whole file is written over its place in the file
// system as it arrives.
//
// The font comes in two steps, both at the top of the file system, where
// the kit's font lookup finds them (kit/FontLookup_web.cpp): first a cut
// with the characters of the game's own texts and the commonest typing
// (HURLBAT_PAGE_FONT_TEXTS, Module.hurlbatFont), then every character
// CP932 can encode (HURLBAT_PAGE_FONT, Module.hurlbatFontRest), which the
// kit takes over from the first once it is there. The page holds back
// clicks on the game until the first is there (web/page.js), as every
// screen after the title has text. A cluster entry the early copy lacks makes
// the game wait for its file where it reads it
// (resource/ClusterArrival_web.cpp), with the page's line saying how far
// the file has come (Module.hurlbatNotice 'data').
//
// Each late file is an object { state: "waiting" | "loading" | "ready" |
// "failed", loaded, total, why, readyMs, fetch(), onChange(listener) };
// fetch() starts it (again, after a failure) and returns a promise of its
// end; readyMs is when it arrived (the page's clock).
var fetchLateFiles = null;
(function () {
  var lateFile = function (url, path) {
    var file = { state: 'waiting', loaded: 0, total: 0, why: '' };
    var listeners = [];
    var running = null;
    var tell = function () { listeners.forEach(function (f) { f(file); }); };
    file.onChange = function (f) { listeners.push(f); };
    file.fetch = function () {
      if (file.state === 'ready') return Promise.resolve();
      if (running) return running;
      file.state = 'loading';
      file.loaded = 0;
      tell();
      running = fetch(url).then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        var length = Number(response.headers.get('Content-Length')) || 0;
        file.total = response.headers.get('Content-Encoding') ? 0 : length;
        if (!response.body || !response.body.getReader) return response.arrayBuffer().then(function (b) { return [new Uint8Array(b)]; });
        var reader = response.body.getReader();
        var parts = [];
        var step = function () {
          return reader.read().then(function (r) {
            if (r.done) return parts;
            parts.push(r.value);
            file.loaded += r.value.length;
            tell();
            return step();
          });
        };
        return step();
      }).then(function (parts) {
        var size = parts.reduce(function (n, p) { return n + p.length; }, 0);
        var bytes = new Uint8Array(size);
        var at = 0;
        parts.forEach(function (p) { bytes.set(p, at); at += p.length; });
        FS.writeFile(path, bytes);
        running = null;
        file.state = 'ready';
        file.loaded = size;
        file.readyMs = performance.now();
        tell();
      }).catch(function (why) {
        running = null;
        file.state = 'failed';
        file.why = String(why && why.message || why);
        tell();
      });
      return running;
    };
    return file;
  };

  var font = Module['hurlbatFont'] = lateFile(HURLBAT_PAGE_FONT_TEXTS, '/' + HURLBAT_PAGE_FONT_TEXTS);
  var fontRest = Module['hurlbatFontRest'] = lateFile(HURLBAT_PAGE_FONT, '/' + HURLBAT_PAGE_FONT);
  var clusters = Module['hurlbatClusters'] = {};
  HURLBAT_CLUSTERS.forEach(function (name) { clusters[name] = lateFile(name, '/data/' + name); });

  // In order, once the title is on the screen (called at the first frame).
  var pictures = HURLBAT_CLUSTERS.filter(function (name) { return /\.grp$/i.test(name); });
  var others = HURLBAT_CLUSTERS.filter(function (name) { return pictures.indexOf(name) < 0; });
  // The full font starts beside the sounds once the first cut is in: the
  // player may be typing a name with characters only it holds.
  var order = pictures.map(function (name) { return clusters[name]; }).concat([font],
    others.map(function (name) { return clusters[name]; }));
  fetchLateFiles = function () {
    order.reduce(function (done, file) {
      return done.then(function () {
        if (file === font) font.fetch().then(fontRest.fetch);
        return file.fetch();
      });
    }, Promise.resolve());
  };

  // The game asks before it reads entry n of a cluster file
  // (resource/ClusterArrival_web.cpp): 0 it is there; 1 its file is on its
  // way, and Module.hurlbatClusterArrival() resolves to 0 once the file is
  // there, or to 2 when it could not be fetched (asked again here if an
  // earlier try had failed).
  var awaited = null;
  Module['hurlbatClusterWanted'] = function (path, n) {
    var name = PATH.basename(path.replace(/\\/g, '/'));
    var file = clusters[name];
    if (!file || file.state === 'ready' || (HURLBAT_EARLY_ENTRIES[name] || []).indexOf(n) >= 0) return 0;
    if (Module['hurlbatNotice']) Module['hurlbatNotice']('data', name);
    awaited = file.fetch().then(function () {
      if (Module['hurlbatNotice']) Module['hurlbatNotice']('dataIn', name);
      if (file.state === 'ready') return 0;
      console.error('hurlbat: ' + name + ' could not be fetched (' + file.why + ')');
      return 2;
    });
    return 1;
  };
  Module['hurlbatClusterArrival'] = function () { return awaited || Promise.resolve(0); };
})();

// ---------------------------------------------------------------- the end
Module['preRun'].push(function () {
  var handleSleep = Asyncify.handleSleep;
  Asyncify.handleSleep = function (startAsync) {
    return handleSleep(function (wakeUp) {
      return startAsync(function (value) {
        try {
          wakeUp(value);
        } catch (e) {
          if (!(e instanceof ExitStatus)) throw e; // the game has ended
        }
      });
    });
  };
});

// ---------------------------------------------------------------- frames
(function () {
  var step = 1000 / 60;
  var next = 0;
  var wake = null;
  Module['hurlbatClosing'] = false;
  Module['hurlbatFrames'] = 0;
  Module['hurlbatNextFrame'] = function () {
    return new Promise(function (resolve) {
      wake = resolve;
      var tick = function (now) {
        if (wake !== resolve) return; // woken already (the page closed)
        if (next === 0 || now - next > 100) next = now; // first frame, or a stall
        if (now + 2 < next) { // too early for the 60-a-second timeline
          requestAnimationFrame(tick);
          return;
        }
        next += step;
        wake = null;
        Module['hurlbatFrames']++;
        if (Module['hurlbatFrames'] === 1) fetchLateFiles();
        resolve();
      };
      requestAnimationFrame(tick);
    });
  };
  var close = function () {
    if (Module['hurlbatClosing']) return;
    Module['hurlbatClosing'] = true;
    if (wake) {
      var w = wake;
      wake = null;
      w();
    }
  };
  Module['hurlbatClose'] = close;
  if (typeof window === 'object') {
    window.addEventListener('pagehide', close);
    window.addEventListener('beforeunload', close);
  }
})();
