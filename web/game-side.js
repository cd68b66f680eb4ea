// The game's side of the web page, run inside hurlbat.js before the game
// starts. It gives the game its working folder, paces its frames and keeps
// its save; the page itself (page.js) shows what happens.
//
// Working folder /hurlbat: the browser's storage (IndexedDB, through IDBFS)
// is mounted there and read before the game starts, so the save file
// HurlbatSave.dat is where the game looks for it. The cluster files come in
// hurlbat.data under /data and are linked into the folder (never stored);
// their names, HURLBAT_CLUSTERS, and the page's font, HURLBAT_PAGE_FONT,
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

// ---------------------------------------------------------------- the font
// The page's font (HURLBAT_PAGE_FONT, from the build) is no part of the
// preloaded data: the title draws no text, so it is fetched after the
// title's first frame while the player looks at it, and put at the top of
// the file system, where the kit's font lookup finds it
// (kit/FontLookup_web.cpp). Module.hurlbatFont tells the page how far it
// has come; the page holds back clicks on the game until it is there.
(function () {
  var font = Module['hurlbatFont'] = { state: 'waiting', loaded: 0, total: 0, why: '' };
  var listeners = [];
  var tell = function () { listeners.forEach(function (f) { f(font); }); };
  font.onChange = function (f) { listeners.push(f); };
  font.fetch = function () {
    if (font.state === 'loading' || font.state === 'ready') return;
    font.state = 'loading';
    font.loaded = 0;
    tell();
    var failed = function (why) {
      font.state = 'failed';
      font.why = String(why && why.message || why);
      tell();
    };
    fetch(HURLBAT_PAGE_FONT).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      var length = Number(response.headers.get('Content-Length')) || 0;
      font.total = response.headers.get('Content-Encoding') ? 0 : length;
      if (!response.body || !response.body.getReader) return response.arrayBuffer().then(function (b) { return [new Uint8Array(b)]; });
      var reader = response.body.getReader();
      var parts = [];
      var step = function () {
        return reader.read().then(function (r) {
          if (r.done) return parts;
          parts.push(r.value);
          font.loaded += r.value.length;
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
      FS.writeFile('/' + HURLBAT_PAGE_FONT, bytes);
      font.state = 'ready';
      font.loaded = size;
      tell();
    }).catch(failed);
  };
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
        if (Module['hurlbatFrames'] === 1) Module['hurlbatFont'].fetch();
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
