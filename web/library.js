// The game's changes to Emscripten's own JavaScript library, for both
// browser builds (the link includes the $-named helpers, listed in
// library-funcs.json, which SDL's JavaScript calls by name).
//
// fsync: Emscripten's would write the whole mounted folder to the
// browser's storage, suspending the game until the storage answers, and
// under Node's real file system it fails outright. In the page the save
// reaches the storage through the file layer's fileStoreInBrowser instead, in one
// request issued at once (one that a closing page still completes), so
// fsync has nothing left to do.
mergeInto(LibraryManager.library, {
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    return 0;
  },

  // SDL's sound asks for this helper, which only newer Emscriptens have:
  // the sound context may start only after the player's first click or
  // key, so it is resumed then (the page does the same; the first wins).
  $autoResumeAudioContext: function (ctx) {
    if (typeof document !== 'object') return;
    var resume = function () {
      if (ctx.state === 'suspended') ctx.resume();
    };
    ['keydown', 'mousedown', 'touchstart'].forEach(function (type) {
      document.addEventListener(type, resume, { once: true, capture: true });
    });
  },
});
