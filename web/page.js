// The page around the game: checks what the browser offers, scales the
// 320x240 canvas by whole factors to fit the window (centred), offers full
// screen, turns the sound on at the first click or key (browsers allow
// sound only after one), and shows in one line what the player should know:
// sound off until then, no save kept, a fatal report, the end of the game.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var stage = document.getElementById('stage');
  var status = document.getElementById('status');
  var notices = {}; // kind -> text; the line shows the most important one
  var order = ['fatal', 'ended', 'wasm', 'storage', 'sound', 'loading'];

  function show() {
    for (var i = 0; i < order.length; i++) {
      if (notices[order[i]]) {
        status.textContent = notices[order[i]];
        status.className = order[i] === 'fatal' ? 'fatal' : '';
        return;
      }
    }
    status.textContent = '';
  }
  function notice(kind, text) {
    notices[kind] = text;
    show();
  }

  // ------------------------------------------------------------ scaling
  function fit() {
    var w = stage.clientWidth, h = stage.clientHeight;
    var k = Math.max(1, Math.floor(Math.min(w / 320, h / 240)));
    canvas.style.width = 320 * k + 'px';
    canvas.style.height = 240 * k + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  var fullButton = document.getElementById('fullscreen');
  if (!stage.requestFullscreen) fullButton.hidden = true;
  fullButton.addEventListener('click', function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(function () {});
    canvas.focus();
  });

  // ------------------------------------------------------------ sound
  var soundOn = false;
  function startSound() {
    if (soundOn) return;
    var sdl = window.Module && Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    soundOn = true;
    delete notices.sound;
    show();
  }
  ['pointerdown', 'keydown', 'touchend'].forEach(function (type) {
    window.addEventListener(type, startSound, true);
  });

  // ------------------------------------------------------------ the game
  window.hurlbatPage = { firstFrameMs: null };
  var Module = window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.error(text);
      if (/error2/.test(text)) notice('fatal', 'The game stopped with an error: ' + text);
    },
    hurlbatNotice: function (kind, why) {
      if (kind === 'storage')
        notice('storage', 'This browser keeps no save here (' + why + '): the game plays, but its save is lost when the page closes.');
    },
    setStatus: function (text) {
      if (text) notice('loading', text);
      else { delete notices.loading; show(); }
    },
    onRuntimeInitialized: function () {
      delete notices.loading;
      if (!soundOn) notices.sound = 'Sound starts at your first click or key press.';
      show();
      var frames = function () {
        if (Module.hurlbatFrames > 0) {
          window.hurlbatPage.firstFrameMs = performance.now(); // since the page was asked for
          return;
        }
        requestAnimationFrame(frames);
      };
      requestAnimationFrame(frames);
    },
    onExit: function (code) {
      console.log('hurlbat: exit code ' + code);
      if (code === 0) notice('ended', 'The game has ended. Reload the page to play again.');
      else if (!notices.fatal) notice('fatal', 'The game stopped with exit code ' + code + '.');
      else notice('fatal', notices.fatal + ' (exit code ' + code + ')');
    },
    onAbort: function (what) {
      notice('fatal', 'The game could not run: ' + what);
    }
  };
  // The game's normal end unwinds the page's script with an ExitStatus
  // (after onExit has run): that is no error.
  var isExit = function (what) { return what && what.name === 'ExitStatus'; };
  window.addEventListener('error', function (e) { if (isExit(e.error)) e.preventDefault(); });
  window.addEventListener('unhandledrejection', function (e) { if (isExit(e.reason)) e.preventDefault(); });

  // A page restored from the back-forward cache holds a game that has
  // already ended (its save was written on leaving): start afresh.
  window.addEventListener('pageshow', function (e) {
    if (e.persisted) location.reload();
  });

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    notice('wasm', 'This browser cannot run WebAssembly, which the game needs.');
    return;
  }
  notice('loading', 'Loading…');
  var script = document.createElement('script');
  script.src = 'hurlbat.js';
  script.onerror = function () { notice('fatal', 'hurlbat.js could not be loaded.'); };
  document.body.appendChild(script);
})();
