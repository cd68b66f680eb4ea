// The game's side of the web page, run inside hurlbat.js before the game
// starts. It gives the game its working folder, paces its frames and keeps
// its save; the page itself (page.js) shows what happens.
//
// Working folder /hurlbat: the browser's storage (IndexedDB, through IDBFS)
// is mounted there and read before the game starts, so the save file
// HurlbatSave.dat is where the game looks for it. The cluster files come in
// hurlbat.data under /data and are linked into the folder (never stored);
// their names, HURLBAT_CLUSTERS, come from the build (clusters.js, made
// from its table in cmake/07-game-files.cmake, runs before this file).
//
// Frames: at every flip the kit waits on Module.hurlbatNextFrame(), which
// resolves at the first animation frame at or after the next 1/60 s step,
// so a 120 Hz display still plays at 60 frames a second.
//
// Closing: on pagehide or beforeunload the page counts as a closed window:
// the waiting frame is woken at once, the game sees the close, writes its
// save and ends, all before the handler has finished.
var HURLBAT_DIR = '/hurlbat';

Module['hurlbatStorage'] = 'unknown';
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
    Module['hurlbatStorage'] = 'none';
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
    else Module['hurlbatStorage'] = 'indexeddb';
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

// Stores one file of the working folder in IndexedDB, in one request issued
// before this returns (the game calls it right after writing a file).
Module['hurlbatKeepFile'] = function (path) {
  if (Module['hurlbatStorage'] !== 'indexeddb') return;
  try {
    var abs = PATH_FS.resolve(path.replace(/\\/g, '/'));
    if (abs.indexOf(HURLBAT_DIR + '/') !== 0) return;
    var db = IDBFS.dbs[HURLBAT_DIR];
    if (!db) return;
    IDBFS.loadLocalEntry(abs, function (err, entry) {
      if (err) throw err;
      var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      tx.onerror = function (e) {
        e.preventDefault();
        if (Module['hurlbatNotice']) Module['hurlbatNotice']('storage', 'the save could not be stored');
      };
      tx.objectStore(IDBFS.DB_STORE_NAME).put(entry, abs);
    });
  } catch (e) {
    if (Module['hurlbatNotice']) Module['hurlbatNotice']('storage', 'the save could not be stored: ' + e);
  }
};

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
