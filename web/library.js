// The game's changes to Emscripten's own JavaScript library, for both
// browser builds.
//
// fsync: Emscripten's would write the whole mounted folder to the
// browser's storage, suspending the game until the storage answers, and
// under Node's real file system it fails outright. In the page the save
// reaches the storage through the file layer's fileKeep instead, in one
// request issued at once (one that a closing page still completes), so
// fsync has nothing left to do.
mergeInto(LibraryManager.library, {
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    return 0;
  },
});
