// The page around the game: checks what the browser offers, scales the
// 320x240 canvas to the largest 4:3 area the screen holds (whole factors
// from 2 up, else the largest fraction; drawn pixel for pixel), offers full
// screen and the game's own How to play screen, turns the sound on at the
// first click, tap or key (browsers allow sound only after one), and shows
// in one line what the player should know: sound off until then, no save
// kept, a fatal report, the end of the game.
// On touch screens a tap is a click at that point; while the game's input
// line is open the page puts a real text field over it (the name field),
// so that a phone shows its keyboard. The game's font is fetched while the
// title shows (web/game-side.js); a service worker (sw.js) keeps the site for
// offline play.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var stage = document.getElementById('stage');
  var status = document.getElementById('status');
  var notices = {}; // kind -> text (or a function giving it); the line shows the most important one
  var order = ['fatal', 'ended', 'wasm', 'refused', 'storage', 'data', 'letters', 'update', 'sound', 'offline', 'loading'];

  // ------------------------------------------------------------ words
  // The page's lines in both languages: the browser's language until the
  // game says which it plays in (window.hurlbatPage.setLanguage).
  var words = {
    ja: {
      soundClick: 'クリックかキーを押すと音が鳴ります。',
      soundTouch: '画面をタップすると音が鳴ります。',
      letters: function (p) { return '文字を読み込んでいます…' + p; },
      data: function (p) { return '絵と音を読み込んでいます…' + p; },
      lettersFailed: function (why) { return '文字を読み込めませんでした（' + why + '）。もう一度タップかクリックしてください。'; },
      refused: function (why) { return 'ブラウザがセーブの保存を断りました（' + why + '）。'; },
      update: '新しい版に入れ替えています…',
      updateNext: '新しい版を受け取りました。次に開いたときから新しい版で遊べます。',
      insecure: 'このページは安全な接続（https）ではないため、オフラインでは遊べません。',
      noWorker: 'このブラウザはオフライン用の保存に対応していません。',
      cancel: '取り消し',
      fullScreen: '全画面',
      howToPlay: 'あそびかた',
      howToPlayTip: 'タイトル画面であそびかたを表示します（H キー）',
      loading: '読み込んでいます…',
      noSave: function (why) { return 'このブラウザにはセーブを残せません（' + why + '）。遊べますが、ページを閉じるとセーブは消えます。'; },
      stopped: function (text) { return 'エラーでゲームが止まりました: ' + text; },
      exitCode: function (code) { return 'ゲームが終了コード ' + code + ' で止まりました。'; },
      exitAfter: function (code) { return '（終了コード ' + code + '）'; },
      ended: 'ゲームを終了しました。もう一度遊ぶにはページを再読み込みしてください。',
      cannotRun: function (what) { return 'ゲームを動かせませんでした: ' + what; },
      noWasm: 'このブラウザはゲームに必要な WebAssembly を動かせません。',
      noScript: 'hurlbat.js を読み込めませんでした。'
    },
    en: {
      soundClick: 'Sound starts at your first click or key press.',
      soundTouch: 'Sound starts at your first tap.',
      letters: function (p) { return 'Loading the font… ' + p; },
      data: function (p) { return 'Loading pictures and sounds… ' + p; },
      lettersFailed: function (why) { return 'The font could not be loaded (' + why + '). Tap or click to try again.'; },
      refused: function (why) { return 'The browser refused to keep your save (' + why + ').'; },
      update: 'Updating to the new version…',
      updateNext: 'A new version has arrived: it will be used next time you open the game.',
      insecure: 'This page is not on a secure connection (https), so it cannot be kept for offline play.',
      noWorker: 'This browser cannot keep the game for offline play.',
      cancel: 'Cancel',
      fullScreen: 'Full screen',
      howToPlay: 'How to play',
      howToPlayTip: 'Shows how to play on the title screen (the H key)',
      loading: 'Loading…',
      noSave: function (why) { return 'This browser will not keep your save (' + why + '). You can play, but your stats and settings are lost when you close the page.'; },
      stopped: function (text) { return 'The game stopped with an error: ' + text; },
      exitCode: function (code) { return 'The game stopped with exit code ' + code + '.'; },
      exitAfter: function (code) { return ' (exit code ' + code + ')'; },
      ended: 'The game has ended. Reload the page to play again.',
      cannotRun: function (what) { return 'The game could not run: ' + what; },
      noWasm: 'This browser cannot run WebAssembly, which the game needs.',
      noScript: 'hurlbat.js could not be loaded.'
    }
  };
  var language = /^ja\b/i.test(navigator.language || '') ? 'ja' : 'en';
  // A line in the page's language (the game's, once it has said which),
  // made anew when the language changes.
  function say(key) {
    var args = Array.prototype.slice.call(arguments, 1);
    return function () {
      var w = words[language][key];
      return typeof w === 'function' ? w.apply(null, args) : w;
    };
  }

  function show() {
    for (var i = 0; i < order.length; i++) {
      var text = notices[order[i]];
      if (text) {
        status.textContent = typeof text === 'function' ? text() : text;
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
  function forget(kind) {
    delete notices[kind];
    show();
  }

  // ------------------------------------------------------------ input
  // A touch screen with no mouse: the page speaks of taps, and a first tap
  // asks for full screen (where the browser has it and the game is not
  // already installed and standalone).
  var touchOnly = (navigator.maxTouchPoints || 0) > 0 && !matchMedia('(any-pointer: fine)').matches;
  var standalone = matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches ||
    navigator.standalone === true;

  // ------------------------------------------------------------ layout
  // The bar goes beside the game when the screen leaves room for it there
  // (a phone held sideways), else below; the canvas takes the largest 4:3
  // area left.
  var bar = document.getElementById('bar');
  function fit() {
    var side = window.innerWidth - window.innerHeight * 4 / 3 >= 120;
    document.body.classList.toggle('side', side);
    stage.style.width = '';
    var w = stage.clientWidth, h = stage.clientHeight;
    if (side) w = window.innerWidth - 120;
    var k = Math.min(w / 320, h / 240);
    if (k >= 2) k = Math.floor(k);
    k = Math.max(k, 0.25);
    canvas.style.width = 320 * k + 'px';
    canvas.style.height = 240 * k + 'px';
    if (side) stage.style.width = 320 * k + 'px';
    placeField();
  }
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  document.addEventListener('fullscreenchange', fit);

  var fullButton = document.getElementById('fullscreen');
  var root = document.documentElement;
  if (!root.requestFullscreen || standalone) fullButton.hidden = true;
  fullButton.addEventListener('click', function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
    canvas.focus();
  });
  var askedFullScreen = false;
  canvas.addEventListener('touchend', function () {
    if (askedFullScreen || !touchOnly || standalone || !root.requestFullscreen || document.fullscreenElement) return;
    askedFullScreen = true;
    root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
  });

  // ------------------------------------------------------------ how to play
  // The game shows its own card (from the title, as its H key does): the
  // page only asks for it, through Module.hurlbatHelpAsked, which the kit
  // reads at its next frame (kit/Platform_web.cpp).
  var howButton = document.getElementById('howto');
  howButton.addEventListener('click', function () {
    if (gameRunning) Module.hurlbatHelpAsked = true;
    canvas.focus({ preventScroll: true });
  });

  // ------------------------------------------------------------ sound
  var soundOn = false;
  function startSound() {
    if (soundOn) return;
    var sdl = window.Module && Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    soundOn = true;
    forget('sound');
  }
  ['pointerdown', 'keydown', 'touchend'].forEach(function (type) {
    window.addEventListener(type, startSound, true);
  });

  // ------------------------------------------------------------ the name field
  // While the game's key-input line is open (kit/KeyInputLineField_web.cpp), a real
  // text field lies over it, see-through: the game draws the line, the
  // field only takes the typing, so that a phone shows its keyboard and an
  // input method composes there. The kit takes what happened at its next
  // frame and shows back what the line kept of it.
  var form = document.getElementById('field');
  var input = document.getElementById('name');
  var cancel = document.getElementById('cancel');
  var fieldRect = null; // in the game's 320x240 units
  var composing = false;
  var typing = null;
  function freshTyping(composition) {
    return { any: false, changed: false, text: '', composition: composition || '', enter: false, cancel: false };
  }
  function placeField() {
    if (!fieldRect) return;
    var k = canvas.clientWidth / 320;
    var x = canvas.offsetLeft + fieldRect.x * k, y = canvas.offsetTop + fieldRect.y * k;
    form.style.left = x + 'px';
    form.style.top = y + 'px';
    input.style.width = fieldRect.w * k + 'px';
    input.style.height = fieldRect.h * k + 'px';
    input.style.fontSize = fieldRect.font * k + 'px';
    cancel.style.fontSize = Math.max(12, 13 * k) + 'px';
  }
  function changed() {
    typing.any = typing.changed = true;
    typing.text = input.value;
  }
  input.addEventListener('compositionstart', function () { composing = true; });
  input.addEventListener('compositionupdate', function (e) {
    typing.any = true;
    typing.composition = e.data || '';
  });
  input.addEventListener('compositionend', function () {
    composing = false;
    typing.composition = '';
    changed();
  });
  input.addEventListener('input', function (e) {
    if (!composing && !e.isComposing) changed();
  });
  // Keys typed here are the field's, not the game's (whose keyboard
  // listens on the window).
  ['keydown', 'keyup', 'keypress'].forEach(function (type) {
    input.addEventListener(type, function (e) { e.stopPropagation(); });
  });
  input.addEventListener('keydown', function (e) {
    if (composing || e.isComposing || e.keyCode === 229) return;
    if (e.key === 'Enter') {
      e.preventDefault();
      typing.any = typing.enter = true;
    } else if (e.key === 'Escape') {
      e.preventDefault();
      typing.any = typing.cancel = true;
    }
  });
  // A keyboard's Done or Go submits the field.
  form.addEventListener('submit', function (e) {
    e.preventDefault();
    if (!composing) typing.any = typing.enter = true;
  });
  cancel.addEventListener('pointerdown', function (e) { e.preventDefault(); });
  cancel.addEventListener('click', function () {
    composing = false;
    typing.composition = '';
    typing.any = typing.cancel = true;
  });
  // A click or tap on the game while the line is open goes back to the field.
  canvas.addEventListener('pointerup', function () {
    if (fieldRect) input.focus({ preventScroll: true });
  });

  // ------------------------------------------------------------ the letters
  // The game's font comes after the title's first frame (web/game-side.js). Until
  // it is there a click or tap on the game is held, not passed on: every
  // screen after the title has text. The line says how far the font has
  // come, and once it is there the held click reaches the game.
  var held = null;
  var gameRunning = false;
  function font() { return window.Module && Module.hurlbatFont; }
  function fontReady() { var f = font(); return !f || f.state === 'ready'; }
  function howFar(f) {
    return f.total ? Math.floor(100 * f.loaded / f.total) + '%' : Math.round(f.loaded / 1024) + ' KiB';
  }
  function lettersLine(f) {
    if (f.state === 'failed') return say('lettersFailed', f.why);
    return say('letters', howFar(f));
  }
  // The game waits for a whole cluster file (web/game-side.js, late
  // files): the line follows it until it is there.
  var awaitedFile = null;
  function watchData(name) {
    var f = Module.hurlbatClusters[name];
    awaitedFile = f;
    var line = function () { if (awaitedFile === f) notice('data', say('data', howFar(f))); };
    f.onChange(line);
    line();
  }
  function dataIn() {
    awaitedFile = null;
    forget('data');
  }
  function hold(e) {
    if (!gameRunning || fontReady() || e.target !== canvas) return;
    e.stopPropagation();
    if (e.cancelable) e.preventDefault();
    var point = e.changedTouches ? e.changedTouches[0] : e;
    if (e.type === 'mousedown' || e.type === 'touchstart') {
      held = { x: point.clientX, y: point.clientY };
      if (font().state === 'failed') font().fetch();
      notice('letters', lettersLine(font()));
    }
  }
  ['mousedown', 'mouseup', 'touchstart', 'touchend', 'touchmove', 'touchcancel'].forEach(function (type) {
    stage.addEventListener(type, hold, true);
  });
  function replay(p) {
    var send = function (type, buttons) {
      canvas.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true, clientX: p.x, clientY: p.y,
        button: 0, buttons: buttons }));
    };
    send('mousemove', 0);
    send('mousedown', 1);
    setTimeout(function () { send('mouseup', 0); }, 100);
  }
  function watchFont(f) {
    f.onChange(function () {
      if (f.state === 'ready') {
        forget('letters');
        var p = held;
        held = null;
        if (p) replay(p);
        startWorker();
      } else if (held || f.state === 'failed') {
        notice('letters', lettersLine(f));
      }
    });
  }

  // ------------------------------------------------------------ offline
  // The service worker keeps the site for the next visit (registered once
  // the title and the font are in, so that it never competes with them).
  // A visit from the cache starts the game at once; beside it the page asks
  // the server for a new version, which the worker fetches whole into a
  // cache of its own while the game plays on the old one, and the line
  // says that it is there. It takes over at the next load, before any game
  // has started (the page then loads again from it): one game never mixes
  // files of two versions.
  var worker = 'serviceWorker' in navigator && window.isSecureContext;
  var controlledAtLoad = worker && !!navigator.serviceWorker.controller;
  function startWorker() {
    if (!worker) {
      notice('offline', say(window.isSecureContext ? 'noWorker' : 'insecure'));
      return;
    }
    navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function (reg) {
      // A cache the browser emptied is filled again.
      if (reg.active) reg.active.postMessage('check');
      // (A first visit has just fetched the newest version.)
      if (controlledAtLoad) lookForNewVersion(reg);
    }).catch(function (e) { console.log('hurlbat: no service worker: ' + e); });
  }
  function installed(w) {
    return new Promise(function (resolve) {
      var look = function () {
        if (w.state === 'installed' || w.state === 'activated') resolve(true);
        else if (w.state === 'redundant') resolve(false);
      };
      w.addEventListener('statechange', look);
      look();
    });
  }
  function lookForNewVersion(reg) {
    var waitFor = function (w) {
      if (!w) return;
      installed(w).then(function (ok) {
        if (ok && reg.waiting === w) notice('update', say('updateNext'));
      });
    };
    reg.addEventListener('updatefound', function () { waitFor(reg.installing); });
    waitFor(reg.installing || reg.waiting);
    reg.update().catch(function () {}); // (without a network it fails at once)
  }
  // Resolves when the game may load; a new version that arrived during an
  // earlier visit takes over first, and the page loads again.
  function newVersion() {
    if (!controlledAtLoad) return Promise.resolve();
    return navigator.serviceWorker.getRegistration().then(function (reg) {
      if (!reg || !reg.active || !reg.waiting) return;
      notice('update', say('update'));
      navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
      reg.waiting.postMessage('take-over');
      return new Promise(function () {}); // the page loads again
    }).catch(function () {});
  }

  // ------------------------------------------------------------ the game
  window.hurlbatPage = {
    firstFrameMs: null,
    // The game's language ('ja' or 'en') for the page's lines.
    setLanguage: function (lang) {
      if (!words[lang]) return;
      language = lang;
      cancel.textContent = '×';
      cancel.title = cancel.ariaLabel = words[language].cancel;
      fullButton.textContent = words[language].fullScreen;
      howButton.textContent = words[language].howToPlay;
      howButton.title = words[language].howToPlayTip;
      document.documentElement.lang = language;
      show();
    }
  };
  window.hurlbatPage.setLanguage(language);
  var Module = window.Module = {
    canvas: canvas,
    // The game says which language it speaks, at start and when the
    // player switches it.
    hurlbatLanguage: function (code) { window.hurlbatPage.setLanguage(code); },
    // Set by the How to play button (below); the kit reads and clears it.
    hurlbatHelpAsked: false,
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.error(text);
      if (/error2/.test(text)) {
        notice('fatal', say('stopped', text));
        // The report is text: it needs the font, even before the title's
        // first frame (damaged data stops the game there).
        if (Module.hurlbatFont) Module.hurlbatFont.fetch();
      }
    },
    hurlbatNotice: function (kind, why) {
      if (kind === 'storage')
        notice('storage', say('noSave', why));
      else if (kind === 'refused')
        notice('refused', say('refused', why));
      else if (kind === 'data')
        watchData(why);
      else if (kind === 'dataIn')
        dataIn();
    },
    hurlbatLineFieldOpen: function (x, y, w, h, fontSize) {
      fieldRect = { x: x, y: y, w: w, h: h, font: fontSize };
      composing = false;
      typing = freshTyping();
      input.value = '';
      form.hidden = false;
      placeField();
      input.focus({ preventScroll: true });
    },
    hurlbatLineFieldTake: function () {
      if (!typing || !typing.any) return null;
      var t = typing;
      typing = freshTyping(composing ? t.composition : '');
      return t;
    },
    hurlbatLineFieldShow: function (text) {
      if (composing || input.value === text) return;
      input.value = text;
      input.setSelectionRange(text.length, text.length);
    },
    hurlbatLineFieldClose: function () {
      fieldRect = null;
      typing = null;
      composing = false;
      form.hidden = true;
      input.blur();
      canvas.focus({ preventScroll: true });
    },
    setStatus: function (text) {
      if (text) notice('loading', text);
      else forget('loading');
    },
    onRuntimeInitialized: function () {
      delete notices.loading;
      if (!soundOn) notices.sound = say(touchOnly ? 'soundTouch' : 'soundClick');
      show();
      gameRunning = true;
      watchFont(Module.hurlbatFont);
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
      gameRunning = false;
      console.log('hurlbat: exit code ' + code);
      if (code === 0) notice('ended', say('ended'));
      else if (!notices.fatal) notice('fatal', say('exitCode', code));
      else {
        var report = notices.fatal;
        notice('fatal', function () { return (typeof report === 'function' ? report() : report) + say('exitAfter', code)(); });
      }
    },
    onAbort: function (what) {
      notice('fatal', say('cannotRun', what));
    }
  };
  // A page restored from the back-forward cache holds a game that has
  // already ended (its save was written on leaving): start afresh.
  window.addEventListener('pageshow', function (e) {
    if (e.persisted) location.reload();
  });

  fit();
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    notice('wasm', say('noWasm'));
    return;
  }
  notice('loading', say('loading'));
  newVersion().then(function () {
    var script = document.createElement('script');
    script.src = 'hurlbat.js';
    script.onerror = function () { notice('fatal', say('noScript')); };
    document.body.appendChild(script);
  });
})();
