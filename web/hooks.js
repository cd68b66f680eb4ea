// The hooks by which the page (web/page.js), the game's side of it
// (web/game-side.js), the kit's browser files (kit/*_web.cpp,
// resource/*_web.cpp) and the browser test reach one another: properties
// of Module whose names start with "hurlbat", every one named here once,
// with who sets it, who uses it, its arguments or value, and what its
// absence means. This file runs first in both browser builds (the page's
// and the headless one under Node).
//
// The kit reaches every hook through hurlbatHook(name), which stops the
// game with the name when the table has no such hook; at start, a hook the
// page or the game's side set that the table lacks stops it the same way,
// and so does a hook the table gives the page or the game's side that they
// did not set. scripts/check-tree compares the table with every file that
// names a hook, so that a misspelling is found before anything is built.
var HURLBAT_HOOKS = {
  // -------------------------------------------------- set by the page
  hurlbatLanguage: {
    setBy: 'web/page.js', usedBy: ['kit/Platform_web.cpp'],
    is: 'function (code): the game speaks "ja" or "en" (at start and when the player switches); the page says its own lines in it',
    absent: 'no page (the headless build): nobody to tell',
  },
  hurlbatHelpAsked: {
    setBy: 'web/page.js', usedBy: ['kit/Platform_web.cpp'],
    is: 'true once the page\'s How to play button is pressed; the kit takes it as one tap of the help key and sets it back to false',
    absent: 'never asked',
  },
  hurlbatLineFieldOpen: {
    setBy: 'web/page.js', usedBy: ['kit/KeyInputLineField_web.cpp'],
    is: 'function (x, y, width, height, fontSize): put a real text field over the key-input line, at those game pixels',
    absent: 'no page: the line takes typing from the key events alone',
  },
  hurlbatLineFieldTake: {
    setBy: 'web/page.js', usedBy: ['kit/KeyInputLineField_web.cpp'],
    is: 'function (): what the player did in the field since the last call, { text, composition, changed, enter, cancel }, or null for nothing',
    absent: 'no page: nothing typed in a field',
  },
  hurlbatLineFieldShow: {
    setBy: 'web/page.js', usedBy: ['kit/KeyInputLineField_web.cpp'],
    is: 'function (text): the line\'s text as the game keeps it (cut to its limit), for the field to show',
    absent: 'no page: nothing to show',
  },
  hurlbatLineFieldClose: {
    setBy: 'web/page.js', usedBy: ['kit/KeyInputLineField_web.cpp'],
    is: 'function (): the line is closed; the field goes away',
    absent: 'no page: nothing to close',
  },
  hurlbatNotice: {
    setBy: 'web/page.js', usedBy: ['web/game-side.js'],
    is: 'function (kind, why): kind "storage" (the browser keeps no save) or "refused" (it refused one), why in the browser\'s words; kind "data" (the game waits for the cluster file why) or "dataIn" (it has come, or failed)',
    absent: 'the page does not show it',
  },
  // -------------------------------------------------- set by the game's side
  hurlbatNextFrame: {
    setBy: 'web/game-side.js', usedBy: ['kit/Platform_web.cpp', 'tests/web/browser.js'],
    is: 'function (): a promise resolved at the first animation frame at or after the next 1/60 s step (the browser test wraps it to look at each frame the game hands over)',
    absent: 'no page (the headless build): frames follow one another at once',
  },
  hurlbatClosing: {
    setBy: 'web/game-side.js', usedBy: ['kit/Platform_web.cpp'],
    is: 'true once the page is closing or reloading: the game takes it as its window closed',
    absent: 'never closing',
  },
  hurlbatClose: {
    setBy: 'web/game-side.js', usedBy: ['tests/web/browser.js'],
    is: 'function (): close the game as a closing page does',
    absent: 'nothing to close',
  },
  hurlbatFrames: {
    setBy: 'web/game-side.js', usedBy: ['web/page.js', 'tests/web/browser.js'],
    is: 'the number of frames shown so far',
    absent: 'no frame yet',
  },
  hurlbatStoreFile: {
    setBy: 'web/game-side.js', usedBy: ['resource/FileStoreInBrowser_web.cpp'],
    is: 'function (path): store one file of the working folder in the browser\'s storage; 0 stored (or nothing to store), 1 asked (wait for hurlbatStoreAnswer), 2 the storage is full, 3 refused, 4 a file outside the stored folder',
    absent: 'no page: files are on disk already',
  },
  hurlbatStoreAnswer: {
    setBy: 'web/game-side.js', usedBy: ['resource/FileStoreInBrowser_web.cpp'],
    is: 'function (): a promise of the last asked store\'s answer (0, 2 or 3, as above)',
    absent: 'no page: nothing was asked',
  },
  hurlbatFont: {
    setBy: 'web/game-side.js', usedBy: ['kit/FontLookup_web.cpp', 'web/page.js', 'tests/web/browser.js'],
    is: 'the fetch of the font\'s first cut (the game\'s own texts): { state: "waiting" | "loading" | "ready" | "failed", loaded, total, why, readyMs, fetch(), onChange(listener) }',
    absent: 'no page: the font is on disk',
  },
  hurlbatFontRest: {
    setBy: 'web/game-side.js', usedBy: ['kit/FontLookup_web.cpp'],
    is: 'the fetch of the full font (every character CP932 encodes), as hurlbatFont',
    absent: 'no page: the font is on disk',
  },
  hurlbatClusters: {
    setBy: 'web/game-side.js', usedBy: ['web/page.js', 'tests/web/browser.js'],
    is: 'the whole cluster files\' fetches, by name, each as hurlbatFont is',
    absent: 'no page: the cluster files are on disk',
  },
  hurlbatClusterWanted: {
    setBy: 'web/game-side.js', usedBy: ['resource/ClusterArrival_web.cpp'],
    is: 'function (path, n): before entry n of a cluster file is read; 0 it is there, 1 its file is on its way (wait for hurlbatClusterArrival)',
    absent: 'no page: the cluster files are on disk',
  },
  hurlbatClusterArrival: {
    setBy: 'web/game-side.js', usedBy: ['resource/ClusterArrival_web.cpp'],
    is: 'function (): a promise of 0 once the awaited file is there, or 2 when it could not be fetched',
    absent: 'no page: nothing is awaited',
  },
};

// Every fault found with the hooks, by name (the browser test reads it).
var HURLBAT_HOOK_PROBLEMS = [];

function hurlbatHookFault(text) {
  HURLBAT_HOOK_PROBLEMS.push(text);
  throw new Error('hurlbat: ' + text);
}

// The hook NAME, undefined where it is absent; a name the table lacks is a
// fault of the build.
function hurlbatHook(name) {
  if (!Object.prototype.hasOwnProperty.call(HURLBAT_HOOKS, name))
    hurlbatHookFault('the hook ' + name + ' is not in web/hooks.js');
  return Module[name];
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.keys(Module).forEach(function (name) {
    if (/^hurlbat/.test(name) && !Object.prototype.hasOwnProperty.call(HURLBAT_HOOKS, name))
      hurlbatHookFault('the hook ' + name + ' is set but is not in web/hooks.js');
  });
  // In the page both sides set all of theirs; the headless build has
  // neither side.
  if (typeof window !== 'object') return;
  Object.keys(HURLBAT_HOOKS).forEach(function (name) {
    if (!(name in Module))
      hurlbatHookFault('the hook ' + name + ' is not set by ' + HURLBAT_HOOKS[name].setBy);
  });
});
