// The web page in headless Chromium (Debian's, driven over its DevTools
// protocol with puppeteer-core; nothing downloads a browser) and, for the
// visits, the desktop and offline play, in headless Firefox (Debian's ESR,
// over WebDriver BiDi), served from
// loopback addresses by a small static server here that compresses what it
// sends (gzip) and answers revalidations, as a static host would:
//  - first visit, measured: the compressed bytes fetched before the first
//    frame and the time to it on an emulated connection; a second visit
//    from the service worker's cache, whose time to the first frame is
//    compared between the browsers; the whole site compressed;
//  - How to play: the page's button shows the game's card, a click the title;
//  - desktop: title -> name -> a short match (debug keys lower the final
//    inning to 1) played by clicking panel 5 -> reload (the page's close
//    writes the save) -> records screen, which must show the saved match
//    -> Escape; the match's opening as long (in frames) with the page's
//    sound kept suspended as with it running; no end of the game leaves an
//    error in the console;
//  - a phone held sideways and upright (touch only): taps through the
//    title, the name (typed in the page's field as a phone's keyboard
//    sends it, once through an input method's composition; emoji pasted,
//    a long name cut, a cancel), a short match turned upright halfway, the
//    records; taps outside the game and with two fingers; the canvas
//    fills the screen;
//  - the font arriving late in its two steps (a click on the title waits
//    for the first; a name typed before the second shows right when it
//    comes), the sounds arriving after a match has started (it waits),
//    offline play from the cache, a cache the browser emptied, a new
//    version of the site, a page without a secure context;
//  - storage: a browser without it, one that refuses writes, a damaged save
//    set aside (also when the page closes right then), damaged game data
//    (the fatal report).
// Screens are compared with the Linux build's captures of the same screens,
// run by scripts/lib/replay and compared by scripts/lib/pngdiff.py (the
// checks' one comparer); the pictures are kept in SHOTS. The test waits for
// the state it means to see, each within a time limit that fails with what
// it waited for: a screen is compared once it has settled (two screenshots
// some frames apart the same: no fade, no refit under way) and shows the
// screen the Linux capture shows; otherwise it waits for a line on the
// page, a named state of the page or a file in the page's storage. No
// sleep or count of frames stands in front of a comparison.
//   node browser.js SITE_DIR LINUX_EXE CLUSTER_DIR SHOTS_DIR
//   node browser.js --measure SITE_DIR   (the first and second visits only)
// HURLBAT_WEB_ONLY=phone,offline,... runs only those parts (for work on one).
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync, spawnSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '..', '..');
const REPLAY = path.join(ROOT, 'scripts', 'lib', 'replay');
const PNGDIFF = path.join(ROOT, 'scripts', 'lib', 'pngdiff.py');

const measureOnly = process.argv[2] === '--measure';
const [site, linuxExe, clusters, shotsArg] = measureOnly ? [process.argv[3]] : process.argv.slice(2);
const shots = shotsArg || fs.mkdtempSync(path.join(os.tmpdir(), 'hurlbat-shots-'));
fs.mkdirSync(shots, { recursive: true });
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hurlbat-web-'));
const only = (process.env.HURLBAT_WEB_ONLY || '').split(',').filter(Boolean);
const part = (name) => !measureOnly && (!only.length || only.includes(name));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// Polls TEST until it is true; false when MS pass first.
const waitFor = async (test, ms = 10000) => {
  const until = Date.now() + ms;
  while (!(await test())) {
    if (Date.now() > until) return false;
    await sleep(20);
  }
  return true;
};
const failures = [];
const check = (ok, what) => {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
};
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
const mb = (n) => `${(n / 1e6).toFixed(2)} MB`;

// ---------------------------------------------------------------- server
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
  '.png': 'image/png', '.ttf': 'font/ttf', '.txt': 'text/plain', '.webmanifest': 'application/manifest+json' };
const gzipped = new Map(); // file -> [mtime, bytes]
function gzipOf(file) {
  const mtime = fs.statSync(file).mtimeMs;
  const known = gzipped.get(file);
  if (known && known[0] === mtime) return known[1];
  const bytes = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  gzipped.set(file, [mtime, bytes]);
  return bytes;
}
// The whole site as a static host compressing it would send it.
function siteCompressed(dir) {
  let total = 0;
  for (const name of fs.readdirSync(dir, { recursive: true })) {
    const file = path.join(dir, name);
    if (fs.statSync(file).isFile()) total += gzipOf(file).length;
  }
  return total;
}
// Under /damaged/ the site is served with the pictures' cluster zeroed
// inside the preloaded data; /blank is a page of the same origin that runs
// no game, from which the test reads and writes the page's storage. The
// server's site folder can be changed (a new version of the site), and it
// can hold back files until told (server.gates: a file's name to a
// promise).
function damagedData(dir) {
  const data = fs.readFileSync(path.join(dir, 'hurlbat.data'));
  const js = fs.readFileSync(path.join(dir, 'hurlbat.js'), 'utf8');
  const m = /"filename":\s*"[^"]*\/Hurlbat\.grp",\s*"start":\s*(\d+),\s*"end":\s*(\d+)/.exec(js);
  if (!m) throw new Error('no Hurlbat.grp in the preloaded data of hurlbat.js');
  data.fill(0, Number(m[1]), Number(m[2]));
  return data;
}
function serve(dir) {
  const server = http.createServer(async (req, res) => {
    if (server.down) {
      req.socket.destroy();
      return;
    }
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name === '/blank') {
      res.writeHead(200, { 'Content-Type': 'text/html' });
      res.end('<!doctype html><title>blank</title>');
      return;
    }
    if (name === '/damaged/hurlbat.data') {
      res.writeHead(200, { 'Content-Type': 'application/octet-stream' });
      res.end(damagedData(server.site));
      return;
    }
    if (name.startsWith('/damaged/')) name = name.slice('/damaged'.length);
    const file = path.join(server.site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(path.resolve(server.site)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    if (server.gates && server.gates[path.basename(name)]) await server.gates[path.basename(name)];
    const body = fs.readFileSync(file);
    const etag = '"' + crypto.createHash('sha1').update(body).digest('hex') + '"';
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', ETag: etag,
      'Cache-Control': 'no-cache' };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      const packed = gzipOf(file);
      res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': packed.length });
      res.end(packed);
      return;
    }
    res.writeHead(200, { ...headers, 'Content-Length': body.length });
    res.end(body);
  });
  server.site = dir;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}
const urlOf = (server, host = '127.0.0.1') => `http://${host}:${server.address().port}/`;

// ---------------------------------------------------------------- Linux
// Runs the Linux build headless in FOLDER with SCRIPT lines (and SAVE as its
// save file) through scripts/lib/replay; returns FOLDER.
function linuxRun(folder, script, save, env = []) {
  const args = ['play', '--script', `${folder}.script`, '--clusters', clusters, ...env.flatMap((e) => ['--env', e])];
  fs.writeFileSync(`${folder}.script`, script);
  if (save) {
    fs.writeFileSync(`${folder}.save`, save);
    args.push('--save', `${folder}.save`);
  }
  execFileSync(REPLAY, [...args, folder, linuxExe], { stdio: ['ignore', 'ignore', 'inherit'] });
  return folder;
}
const linuxShots = new Map();
// The Linux capture of a script whose last line captures the screen once it
// has settled from FRAME on (after the script's last transition).
function linuxShot(label, lines, frame, save) {
  const key = label + (save ? Buffer.from(save).toString('hex') : '');
  if (!linuxShots.has(key))
    linuxShots.set(key, path.join(linuxRun(path.join(work, `linux-${label}-${linuxShots.size}`),
      `${lines}${frame} capture-settled shot.png\n`, save), 'shot.png'));
  return linuxShots.get(key);
}
const titleScript = '';
const nameScript = (typed) => '1 mouse 160 160\n150 click left 160 162\n' +
  (typed ? `300 click left 160 110\n310 text ${typed}\n` : '');
const recordsScript = '150 click left 160 180\n';

// ---------------------------------------------------------------- pictures
// Compares two pictures (files) with scripts/lib/pngdiff.py, which samples
// a screenshot of the scaled canvas down to the game's 320x240; returns
// whether they pass and its line.
function pngdiff(a, b, ...options) {
  const r = spawnSync('python3', [PNGDIFF, ...options, a, b], { encoding: 'utf8' });
  if (r.status !== 0 && r.status !== 1) throw new Error(`pngdiff ${a} ${b}: ${r.stderr}`);
  return { same: r.status === 0, line: r.stdout.trim() };
}
// A screenshot against the Linux capture of the same screen. Text edges may
// differ by a level or two (the Linux build blends its glyphs with the
// system's libraries, the page with the ones built for it); more than
// that, on more than a few pixels (76, under one in a thousand), is a fault.
// A canvas scaled by a fraction is sampled at the centres of its pixels,
// where a neighbour's colour can reach: there a pixel in a hundred may.
const likeLinux = (shot, linux, fractional) =>
  pngdiff(shot, linux, '--tolerance', '2', '--allow', fractional ? '767' : '76', '--size', '320x240');
function compare(name, shot, linux, fractional) {
  const d = likeLinux(shot, linux, fractional);
  console.log(`${name} vs Linux: ${d.line}`);
  return d.same;
}
// How long a screen may take to settle and show what is waited for.
const SETTLE_MS = 60000;
// The R,G,B of one pixel of a picture (negative: from the right or bottom).
function pixel(file, x, y) {
  const r = spawnSync('python3', [PNGDIFF, '--pixel', `${x},${y}`, file], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`pngdiff --pixel ${file}: ${r.stderr}`);
  return r.stdout.trim().split(',').slice(0, 3).join(',');
}

// ---------------------------------------------------------------- a game's page
// One page running the game, with its console kept.
function game(page) {
  const g = { page, lines: [], errors: [] };
  page.on('console', (m) => {
    g.lines.push(m.text());
    if (m.type() === 'error') g.errors.push(m.text());
  });
  page.on('pageerror', (e) => {
    g.lines.push('page error: ' + e.message);
    g.errors.push('page error: ' + e.message);
  });
  // (Chromium takes a screenshot faster when asked to; BiDi has no such option.)
  const fast = page.browser().protocol === 'cdp' ? { optimizeForSpeed: true } : {};
  g.frames = () => page.evaluate(() => (window.Module && Module.hurlbatFrames) || 0).catch(() => 0);
  // Waits until the game has shown N more frames (a minute at most).
  g.waitFrames = async (n) => {
    const until = (await g.frames()) + n;
    if (!(await waitFor(async () => (await g.frames()) >= until, 60000)))
      throw new Error(`the game did not show ${n} more frames within a minute`);
  };
  g.firstFrame = async (what = 'the game', limit = 60000) => {
    const ms = () => page.evaluate(() => window.hurlbatPage && window.hurlbatPage.firstFrameMs).catch(() => null);
    const hookFault = () => g.lines.some((l) => /hurlbat: .*hook/.test(l));
    if (!(await waitFor(async () => hookFault() || (await ms()) != null, limit)) || hookFault())
      throw new Error(`${what}: no frame within ${limit / 1000} s: ` + g.lines.join(' | '));
    // The page and the kit agree on every hook they have met so far
    // (web/hooks.js); a fault names its hook.
    const problems = await page.evaluate(() => window.HURLBAT_HOOK_PROBLEMS || ['the table of hooks did not run']);
    if (problems.length) throw new Error(`${what}: ${problems.join('; ')}`);
    return ms();
  };
  g.box = async () => {
    const b = await page.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
    return { x: b[0], y: b[1], w: b[2], h: b[3], k: b[2] / 320 };
  };
  g.at = async (x, y) => {
    const b = await g.box();
    return [b.x + (x + 0.5) * b.k, b.y + (y + 0.5) * b.k];
  };
  g.click = async (x, y) => {
    const [px, py] = await g.at(x, y);
    await page.mouse.move(px, py);
    // The game sees the button down in one frame and up in a later one.
    await page.mouse.down();
    await g.waitFrames(1);
    await page.mouse.up();
    await g.waitFrames(1);
  };
  // A finger on the game's point (x, y), lifted a frame later.
  g.tap = async (x, y) => {
    const [px, py] = await g.at(x, y);
    await page.touchscreen.touchStart(px, py);
    await g.waitFrames(1);
    await page.touchscreen.touchEnd();
    await g.waitFrames(1);
  };
  g.key = async (name) => {
    await page.keyboard.down(name);
    await g.waitFrames(2);
    await page.keyboard.up(name);
    await g.waitFrames(2);
  };
  // A screenshot of the canvas (the file's name).
  g.shot = async (name) => {
    const b = await g.box();
    const file = path.join(shots, name);
    await page.screenshot({ path: file, ...fast, clip: { x: b.x, y: b.y, width: b.w, height: b.h } });
    return file;
  };
  // A screenshot of the screen once it has settled: shots are taken, at
  // least two frames apart, until two in a row are the same (a fade, a
  // refit or a layout change would show between them). Throws, naming
  // WHAT, when the screen is still changing after MS.
  g.settled = async (name, what, ms = SETTLE_MS) => {
    const until = Date.now() + ms;
    const file = await g.shot(name);
    const next = name.replace(/\.png$/, '') + '.next.png';
    for (;;) {
      await g.waitFrames(2);
      const d = pngdiff(await g.shot(next), file);
      fs.renameSync(path.join(shots, next), file);
      if (d.same) return file;
      if (Date.now() > until)
        throw new Error(`waited ${ms / 1000} s for ${what} to settle: the screen kept changing (${d.line})`);
    }
  };
  // Waits until the settled screen is the one the Linux capture LINUX shows
  // (a settled screen of another phase, such as the black between two
  // scenes, is waited past) and returns whether it came within MS; the
  // comparison's line names WHAT. The shot is kept as NAME.
  // (LIKE compares the shot with LINUX, by default as likeLinux does.)
  g.settledLike = async (name, linux, what, fractional, ms = SETTLE_MS, like = likeLinux) => {
    const until = Date.now() + ms;
    for (;;) {
      const file = await g.settled(name, what, Math.max(until - Date.now(), 5000));
      const d = like(file, linux, fractional);
      if (d.same) {
        console.log(`${what} vs Linux: ${d.line}`);
        return true;
      }
      if (Date.now() > until) {
        console.log(`${what} vs Linux: waited ${ms / 1000} s for the screen Linux shows; the settled screen differs: ${d.line}`);
        return false;
      }
      await g.waitFrames(2);
    }
  };
  // Waits until the screen differs from the picture BEFORE (a change the
  // test caused); whether it came within MS.
  g.changedFrom = async (name, before, ms = SETTLE_MS) => {
    let d = null;
    const changed = await waitFor(async () => !(d = pngdiff(await g.shot(name), before)).same, ms);
    console.log(`${name} vs ${path.basename(before)}: ${d ? d.line : 'not compared'}`);
    return changed;
  };
  g.status = () => page.$eval('#status', (el) => el.textContent);
  g.exits = () => g.lines.filter((l) => l.startsWith('hurlbat: exit code'));
  // The match's opening in frames, as the game showed it: ACT starts the
  // match (the OK on the name screen), and the screen is waited for until
  // it has settled as the Linux capture WAIT shows (the first wait for a
  // panel, which stays while nobody clicks); SHOT and WHAT as for
  // settledLike. Every frame the game shows is looked at as it is handed
  // over (a small copy of the canvas, which keeps its drawing: the page
  // loads with keepDrawing), and the frames at which the picture changed
  // are kept: the opening runs from the first change (the name screen
  // fades) to the last (the wait has come in), the black and "Play ball!"
  // between; "Play ball!" itself from the second last change (the black
  // goes) to the last. The game's time there is the music's, a clock, so
  // its length is given in 60ths of a second from the page's clock (a
  // loaded machine shows fewer frames a second, not a shorter opening),
  // with the frames shown. Also whether the wait looked as on Linux, and
  // the state of the page's sound.
  g.opening = async (act, shot, wait, what) => {
    await page.evaluate(() => {
      const small = document.createElement('canvas');
      small.width = 40;
      small.height = 30;
      const context = small.getContext('2d', { willReadFrequently: true });
      const next = Module.hurlbatNextFrame;
      const seen = window.hurlbatTestChanges = [];
      let last = '';
      Module.hurlbatNextFrame = () => {
        context.drawImage(Module.canvas, 0, 0, 40, 30);
        const now = context.getImageData(0, 0, 40, 30).data.join();
        if (now !== last) seen.push([Module.hurlbatFrames, performance.now()]);
        last = now;
        return next();
      };
    });
    const first = await g.frames();
    await act();
    const looks = await g.settledLike(shot, wait, what);
    const c = (await page.evaluate(() => window.hurlbatTestChanges.slice())).filter((f) => f[0] > first);
    const sound = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state) || 'none');
    if (c.length < 3) return { looks, sixtieths: null, frames: null, sound };
    const [from, to] = [c[c.length - 2], c[c.length - 1]];
    return { looks, sixtieths: Math.round((to[1] - from[1]) * 60 / 1000), frames: to[0] - from[0], sound };
  };
  // Plays the match by panel 5 until the title is back (TITLE: its picture).
  g.playMatch = async (press, title, turn) => {
    await g.key('KeyD'); // debug mode: F1 lowers the final inning
    for (let i = 0; i < 8; i++) await g.key('F1');
    await g.key('KeyD');
    await g.waitFrames(5);
    const start = Date.now();
    let back = false;
    for (let round = 0; !back && Date.now() - start < 300000; round++) {
      if (round === 2 && turn) await turn();
      for (let i = 0; i < 20; i++) await press(271, 160); // panel 5
      const now = await g.shot('match-now.png');
      // (Fewer than one pixel in a hundred differs from the title's.)
      back = pngdiff(now, title, '--size', '320x240', '--allow', '767').same;
    }
    fs.rmSync(path.join(shots, 'match-now.png'), { force: true });
    return [back, Math.round((Date.now() - start) / 1000)];
  };
  return g;
}

// The bytes of a file the page keeps in IndexedDB, or null. (The store
// may hold them as signed bytes.)
const storedFile = (p, name) => p.evaluate((name) => new Promise((resolve) => {
  const open = indexedDB.open('/hurlbat');
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
    const get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/hurlbat/' + name);
    get.onsuccess = () => { db.close(); resolve(get.result ? Array.from(get.result.contents, (v) => v & 255) : null); };
    get.onerror = () => { db.close(); resolve(null); };
  };
  open.onerror = () => resolve(null);
}), name);
// Puts BYTES in the page's storage as the save (from a page running no game).
const plantSave = (p, bytes) => p.evaluate((bytes) => new Promise((resolve, reject) => {
  const open = indexedDB.open('/hurlbat', 21);
  open.onupgradeneeded = () => {
    const store = open.result.createObjectStore('FILE_DATA');
    store.createIndex('timestamp', 'timestamp', { unique: false });
  };
  open.onsuccess = () => {
    const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
    tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(bytes) },
      '/hurlbat/HurlbatSave.dat');
    tx.oncomplete = () => { open.result.close(); resolve(); };
    tx.onerror = () => reject(tx.error);
  };
  open.onerror = () => reject(open.error);
}), bytes);
const junk = Array.from({ length: 300 }, (_, i) => (i * 151 + 7) & 255);

// A page script for the pages whose frames the test reads (g.opening): the
// game's WebGL canvas keeps its drawing between frames, so that a copy
// taken while the game waits shows the last frame it drew (the kit skips
// drawing a frame that shows nothing new, and the browser would have
// cleared the canvas by then).
const keepDrawing = () => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, options) {
    return getContext.call(this, kind, /webgl/.test(kind) ? { ...options, preserveDrawingBuffer: true } : options);
  };
};

// ---------------------------------------------------------------- visits
// The networks of the measured visits (Chromium's emulation): 20 Mbit/s
// down, 5 up, 40 ms there and back; and Lighthouse's mobile profile,
// 1.6 Mbit/s down, 750 kbit/s up, 150 ms, with the processor four times
// slower. What a first visit fetches before the first frame counts (the
// page's Resource Timing: bytes as sent, compressed, with their headers).
const NET = { offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 5e6 / 8 };
// What the first frame may cost, and the whole site, in compressed bytes:
// the program, its glue, the page and the early copies of the cluster
// files come to about 0.9 MB (the program 0.78 MB of it); the site
// to 4.4 MB, the full font 2.6 MB of that.
const FIRST_VISIT_BYTES = 1000000;
const SITE_BYTES = 4600000;
const MOBILE = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
// Chromium emulates NET (or the network given) and a processor CPU times
// slower; Firefox, without Chromium's protocol, visits as it is (cdp false).
async function visit(page, url, label, { cdp: emulate = true, net = NET, cpu = 1 } = {}) {
  const cdp = emulate ? await page.target().createCDPSession() : null;
  if (cdp) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', net);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  }
  const g = game(page);
  await page.goto(url);
  const ms = await g.firstFrame(label, 180000);
  const fetched = await page.evaluate((ms) => {
    const nav = performance.getEntriesByType('navigation')[0];
    const all = [nav, ...performance.getEntriesByType('resource')];
    return all.filter((e) => e.responseEnd <= ms).map((e) => [e.name.replace(/.*\//, '') || 'index.html', e.transferSize]);
  }, ms);
  const bytes = fetched.reduce((n, f) => n + f[1], 0);
  console.log(`${label}: first frame after ${Math.round(ms)} ms, ${kib(bytes)} (${bytes} bytes) fetched before it` +
    ` (${fetched.filter((f) => f[1] > 0).map((f) => `${f[0]} ${kib(f[1])}`).join(', ') || 'nothing from the network'})`);
  // A name can be typed once the font and the pictures have come (a tap on
  // start is held until then; the name screen needs both).
  const ready = () => page.evaluate(() => {
    const files = [Module.hurlbatFont, ...Object.entries(Module.hurlbatClusters)
      .filter(([name]) => /\.grp$/i.test(name)).map(([, f]) => f)];
    return files.every((f) => f.state === 'ready') ? Math.max(...files.map((f) => f.readyMs || 0)) : null;
  }).catch(() => null);
  let nameMs = null;
  if (await waitFor(async () => (nameMs = await ready()) != null, 120000))
    console.log(`${label}: a name can be typed after ${Math.round(nameMs)} ms`);
  if (cdp) {
    await cdp.send('Network.emulateNetworkConditions', { ...NET, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  }
  return { g, ms, bytes, nameMs };
}
// Until the service worker controls the page and its cache holds the site.
const workerReady = (p) => waitFor(() => p.evaluate(async () => {
  if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return false;
  const names = await caches.keys();
  if (names.length !== 1) return false;
  const cache = await caches.open(names[0]);
  return (await cache.keys()).length > 0;
}), 60000);

(async () => {
  const server = await serve(site);
  const url = urlOf(server);
  // The game follows the browser's languages, and the page its game: the
  // checks below are the Japanese game's, in a browser set to Japanese
  // (one set to English is looked at last). Chromium runs every part;
  // Firefox (Debian's ESR, driven over WebDriver BiDi) the visits, the
  // desktop and offline play.
  const launch = (language, profile) => puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(work, profile),
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
      `--accept-lang=${language}`,
      // A host that is not this machine's name: a page without a secure context.
      '--host-resolver-rules=MAP insecure.test 127.0.0.1'],
  });
  const launchFirefox = (language, profile) => puppeteer.launch({
    product: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: path.join(work, profile),
    extraPrefsFirefox: { 'intl.accept_languages': language, 'intl.locale.requested': language },
  });
  // One browser as the parts below use it: NAME (which also heads its
  // checks' lines, but Chromium's), CDP where it speaks Chromium's protocol.
  const using = (name, browser) => {
    const b = { name, browser, cdp: name === 'chromium' };
    b.say = (what) => (b.cdp ? what : `${name}: ${what}`);
    b.file = (shot) => (b.cdp ? shot : `${name}-${shot}`);
    // A new browser context (its own storage, caches and workers) with the
    // seed of the Linux runs, so that a match starts the same way.
    b.fresh = async (viewport = { width: 1000, height: 800 }) => {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.evaluateOnNewDocument(() => { window.hurlbatEnv = { HURLBAT_SEED: '7' }; });
      await page.setViewport(viewport);
      return page;
    };
    return b;
  };
  const chromium = using('chromium', await launch('ja', 'profile'));
  const { browser, fresh } = chromium;

  // ------------------------------------------------------------ measure
  // The first visit (on an emulated connection where the browser has one:
  // in Chromium first on the phone's network, then on the faster one), the
  // second from the cache; the whole site as a compressing host sends it.
  // Bytes do not depend on the machine: they are bounds. Times do: they
  // are printed. Returns the second visit's time to its first frame.
  const visits = async (b) => {
    if (b.cdp) {
      const phone = await b.fresh({ width: 844, height: 390, isMobile: true, hasTouch: true });
      await visit(phone, url, 'first visit, mobile profile', { net: MOBILE, cpu: 4 });
      await phone.browserContext().close();
    }
    const page = await b.fresh();
    const first = await visit(page, url, b.say('first visit'), { cdp: b.cdp });
    const cached = fs.existsSync(path.join(site, 'sw.js')) && await workerReady(page);
    if (!measureOnly) {
      if (b.cdp)
        check(first.bytes <= FIRST_VISIT_BYTES,
          `a first visit fetches at most ${FIRST_VISIT_BYTES} compressed bytes before the first frame (${first.bytes})`);
      check(cached, b.say('the service worker keeps the site after the first visit'));
    }
    let ms = null;
    if (cached) {
      const second = await visit(page, url, b.say('second visit (from the cache)'), { cdp: b.cdp });
      if (!measureOnly) check(second.bytes < 20000, b.say(`a second visit fetches almost nothing (${kib(second.bytes)})`));
      ms = second.ms;
    }
    await page.browserContext().close();
    return ms;
  };
  const secondVisit = { chromium: await visits(chromium) };
  const whole = siteCompressed(site);
  console.log(`the whole site compressed: ${kib(whole)} (${whole} bytes)`);
  if (!measureOnly) check(whole <= SITE_BYTES, `the whole site is at most ${SITE_BYTES} bytes compressed (${whole})`);
  if (measureOnly) {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
    return;
  }

  const linuxTitle = linuxShot('title', titleScript, 400);
  const linuxMatch = linuxShot('match', nameScript('taro') + '420 click left 160 215\n', 850);
  const linuxMatchDefault = linuxShot('match-default', nameScript('') + '420 click left 160 215\n', 850);
  let title = null;
  // No error in the console up to now (G's page); WHEN says when.
  const noErrors = (b, g, when) =>
    check(g.errors.length === 0, b.say(`no error in the console ${when}${g.errors.length ? ': ' + g.errors.join(' | ') : ''}`));

  // ------------------------------------------------------------ desktop
  // Title, name, a short match, reload, records, Escape; the opening
  // measured with the page's sound running and again with it kept
  // suspended. Returns the page's game.
  const desktop = async (b) => {
    const page = await b.browser.newPage();
    await page.evaluateOnNewDocument(() => { window.hurlbatEnv = { HURLBAT_SEED: '7' }; });
    await page.setViewport({ width: 1000, height: 800 });
    await page.evaluateOnNewDocument(keepDrawing);
    const desk = game(page);
    await page.goto(url);
    await desk.firstFrame(b.say('the desktop'));
    const k = (await desk.box()).k;
    check(Number.isInteger(k) && k >= 2, b.say(`canvas scaled by a whole factor (${k})`));
    check((await desk.status()).includes('クリックかキーを押すと音が鳴ります'), b.say('the page says the sound waits for a click or key, in the game\'s Japanese'));

    const sample = Number(process.env.HURLBAT_WEB_FPS_SECONDS || 5);
    const f0 = await desk.frames();
    const t0 = Date.now();
    await sleep(sample * 1000);
    const fps = ((await desk.frames()) - f0) / ((Date.now() - t0) / 1000);
    console.log(b.say(`title: ${fps.toFixed(1)} frames a second over ${sample} s`));

    check(await desk.settledLike(b.file('title.png'), linuxTitle, b.say('the title')), b.say('the title looks as on Linux'));
    if (b.cdp) title = path.join(shots, b.file('title.png'));

    // ---------------------------------------------------------- name, match
    await desk.click(160, 162); // start
    await desk.waitFrames(150);
    await desk.click(160, 110); // the name box
    await desk.waitFrames(10);
    check(await page.evaluate(() => document.activeElement && document.activeElement.id === 'name'),
      b.say('the name box puts the focus in the page\'s field'));
    await page.keyboard.type('taro', { delay: 50 });
    await desk.key('Enter');
    check(await waitFor(() => page.$eval('#field', (f) => f.hidden)), b.say('the field goes away when the line closes'));
    await desk.settled(b.file('name.png'), 'the name screen');
    // The opening plays, up to the first wait for a panel.
    const opening = await desk.opening(() => desk.click(160, 215), // OK
      b.file('match.png'), linuxMatch, b.say('the match at its first wait for a panel'));
    check(opening.looks, b.say('the match looks as on Linux'));
    const [back, seconds] = await desk.playMatch(desk.click, title || linuxTitle);
    check(back, b.say(`the match ended and the title came back (${seconds} s)`));

    // ---------------------------------------------------------- reload, records
    await page.reload();
    await waitFor(async () => (await desk.frames()) >= 150, 60000);
    noErrors(b, desk, 'after the game ended by the reload');
    const save = await storedFile(page, 'HurlbatSave.dat');
    check(save !== null && save.length > 0, b.say('the save is in IndexedDB after the reload'));
    await waitFor(() => page.evaluate(() => Module.hurlbatFont.state === 'ready'), 60000);
    await desk.click(160, 180); // records
    if (save)
      check(await desk.settledLike(b.file('records.png'), linuxShot('records', recordsScript, 350, Buffer.from(save)),
        b.say('the records screen (the same save)')), b.say('the records screen shows what Linux shows for that save'));
    const records = path.join(shots, b.file('records.png'));
    check(!pngdiff(records, linuxShot('records-empty', recordsScript, 350)).same, b.say('the records screen is not the empty one'));
    // Escape ends the game (anywhere but in the name's field).
    const exits = desk.exits().length;
    await page.keyboard.down('Escape');
    await waitFor(async () => desk.exits().length > exits, 60000);
    await page.keyboard.up('Escape');
    check(desk.exits().length > exits, b.say(`Escape ends the game (${desk.exits().slice(exits)})`));
    noErrors(b, desk, 'after the game ended by Escape');

    // The opening once more with the page's sound kept suspended (as a
    // browser that never allows it keeps it): it lasts as long.
    const p = await b.fresh();
    await p.evaluateOnNewDocument(keepDrawing);
    await p.evaluateOnNewDocument(() => {
      const Real = window.AudioContext;
      window.AudioContext = function (options) {
        const context = new Real(options);
        context.suspend();
        context.resume = () => Promise.resolve();
        return context;
      };
      window.AudioContext.prototype = Real.prototype;
    });
    const g = game(p);
    await p.goto(url);
    await g.firstFrame(b.say('the sound suspended'));
    await waitFor(() => p.evaluate(() => Module.hurlbatFont.state === 'ready'), 60000);
    await g.click(160, 162); // start
    await g.waitFrames(150);
    const quiet = await g.opening(() => g.click(160, 215), // OK (the default name)
      b.file('match-quiet.png'), linuxMatchDefault, b.say('the match, its sound suspended, at its first wait for a panel'));
    check(quiet.looks, b.say('with the page\'s sound suspended the match looks as on Linux'));
    const told = (o) => `${o.sixtieths}/60 s in ${o.frames} frames, the sound ${o.sound}`;
    console.log(b.say(`"Play ball!": ${told(opening)}; ${told(quiet)}`));
    // (The fault looked for is a game whose time waits for sound nobody
    // hears: the opening held to its longest, 601 frames. Heard sound can
    // take longer than its length on a loaded machine, where the page's
    // sound is fed late and stutters, so only a longer opening fails.)
    check(opening.sixtieths !== null && quiet.sixtieths !== null && quiet.sound === 'suspended' &&
      quiet.sixtieths <= opening.sixtieths + 10,
      b.say(`with the page's sound suspended "Play ball!" lasts no longer than with it running, within 10 frames' time ` +
        `(${quiet.sixtieths}/60 s against ${opening.sixtieths}/60 s)`));
    await p.browserContext().close();
    return desk;
  };
  let desk = null;
  if (part('desktop')) desk = await desktop(chromium);
  if (!title) title = linuxTitle;

  // ------------------------------------------------------------ how to play
  // The page's How to play button makes the game show its own card, as H
  // does on the title (the page holds none of its words); a click on the
  // game takes it back to the title as it was.
  if (part('howto')) {
    const p = await fresh();
    const g = game(p);
    await p.goto(url);
    await g.firstFrame('the How to play page');
    await waitFor(() => p.evaluate(() => Module.hurlbatFont.state === 'ready'), 60000);
    check(await g.settledLike('howto-title.png', linuxTitle, 'the title before How to play'),
      'the title shows before the button is pressed');
    check(await p.$eval('#howto', (b) => !b.hidden && b.textContent === 'あそびかた'),
      'the bar has the How to play button, in the game\'s Japanese');
    await p.click('#howto');
    check(await g.settledLike('howto.png', linuxShot('howto', '200 key tap h\n', 330), 'the How to play card'),
      'the button shows the game\'s own How to play card, as H does on Linux');
    await g.click(160, 120);
    check(await g.settledLike('howto-back.png', linuxTitle, 'the title after How to play'),
      'a click on the card brings the title back as it was');
    await p.browserContext().close();
  }

  // ------------------------------------------------------------ phone
  // A phone: touch only, held sideways (844x390 CSS pixels) and upright.
  const phone = async (width, height) => {
    const p = await fresh();
    await p.emulate({
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36',
      viewport: { width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: width > height },
    });
    return p;
  };
  // How much of the screen's limiting side the canvas takes.
  const covers = async (g) => {
    const b = await g.box();
    const [w, h] = await g.page.evaluate(() => [window.innerWidth, window.innerHeight]);
    return Math.max(b.w / w, b.h / h);
  };
  // A phone keyboard's typing: text committed into the focused field
  // without key events, as a soft keyboard does.
  const softType = async (p, text) => {
    const cdp = await p.target().createCDPSession();
    for (const ch of text) {
      await cdp.send('Input.insertText', { text: ch });
      await sleep(30);
    }
    await cdp.detach();
  };
  const fieldValue = (p) => p.$eval('#name', (i) => i.value);
  if (part('phone')) {
    // Sideways: title, name typed by the keyboard, a match turned upright
    // halfway, the records.
    const p = await phone(844, 390);
    const g = game(p);
    await p.goto(url);
    await g.firstFrame('the phone');
    let c = await covers(g);
    check(c >= 0.9, `sideways the canvas covers ${(100 * c).toFixed(0)}% of the screen's limiting side`);
    check(/タップ/.test(await g.status()), `on a touch screen the page speaks of taps ("${await g.status()}")`);
    await waitFor(() => p.evaluate(() => Module.hurlbatFont.state === 'ready'), 60000);
    check(await g.settledLike('phone-title.png', linuxTitle, 'the phone\'s title', true), 'the phone shows the title as Linux does');
    await g.tap(160, 162); // start
    await g.waitFrames(150);
    await g.tap(160, 110); // the name box
    await g.waitFrames(10);
    check(await p.evaluate(() => document.activeElement && document.activeElement.id === 'name'),
      'a tap on the name box focuses the page\'s field (the phone shows its keyboard)');
    await softType(p, 'taro');
    await g.waitFrames(10);
    check((await fieldValue(p)) === 'taro', 'what the keyboard typed is in the field');
    await p.screenshot({ path: path.join(shots, 'phone-name-field.png') });
    // The keyboard's Done (a phone sends Enter's key events for it).
    await p.keyboard.press('Enter');
    check(await g.settledLike('phone-name.png', linuxShot('name-taro', nameScript('taro'), 360), 'the phone\'s name', true),
      'the name typed on the phone is the game\'s name');
    await p.screenshot({ path: path.join(shots, 'phone-landscape.png') });
    await g.tap(160, 215); // OK
    await g.waitFrames(420);
    let upright = 0;
    const [back, seconds] = await g.playMatch(g.tap, title, async () => {
      await p.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false });
      // (The page fits the canvas to the turned screen at its next layout.)
      await waitFor(async () => (upright = await covers(g)) >= 0.9);
      await p.screenshot({ path: path.join(shots, 'phone-portrait.png') });
    });
    check(upright >= 0.9, `upright the canvas covers ${(100 * upright).toFixed(0)}% of the screen's limiting side`);
    check(back, `on the phone, turned upright halfway, the match ended and the title came back (${seconds} s)`);
    await g.tap(160, 180); // records
    // The records screen as it stands once settled; leaving the page ends
    // the game, which writes the save the Linux run then shows. (The empty
    // records are not what is waited for: the records are first read.)
    // (The records screen is waited for as the empty one with its figures
    // aside: a fifth of the screen may differ, where title and black differ
    // almost whole.)
    await g.settledLike('phone-records.png', linuxShot('records-empty', recordsScript, 350), 'the phone\'s records screen',
      true, SETTLE_MS, (a, b) => pngdiff(a, b, '--tolerance', '2', '--allow', '15360', '--size', '320x240'));
    const records = path.join(shots, 'phone-records.png');
    await p.goto(url + 'blank');
    const save = await storedFile(p, 'HurlbatSave.dat');
    check(save !== null && compare('phone records', records, linuxShot('records', recordsScript, 350, Buffer.from(save)), true),
      'the phone\'s records screen shows the match');
    await p.browserContext().close();

    // Upright: taps outside the game and with two fingers; a name composed
    // by an input method, emoji pasted, a long name cut; a cancel.
    const q = await phone(390, 844);
    const h = game(q);
    await q.goto(url);
    await h.firstFrame('the upright phone');
    c = await covers(h);
    check(c >= 0.9, `upright the canvas covers ${(100 * c).toFixed(0)}% of the screen's limiting side`);
    await waitFor(() => q.evaluate(() => Module.hurlbatFont.state === 'ready'), 60000);
    await q.touchscreen.tap(195, 830); // below the game: asks for full screen, which refits and fades
    // The fingers land where the game is once the refit is over.
    await h.settled('phone-refitted.png', 'the title refitted after the tap below the game');
    const cdp = await q.target().createCDPSession();
    const [ax, ay] = await h.at(100, 100);
    const [bx, by] = await h.at(220, 160);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: ax, y: ay, id: 1 }, { x: bx, y: by, id: 2 }] });
    await h.waitFrames(2);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    check(await h.settledLike('phone-two-fingers.png', linuxTitle, 'the title after taps outside and two fingers', true),
      'taps outside the game and two fingers at once leave the title as it was');
    await h.tap(160, 162);
    await h.waitFrames(150);
    await h.tap(160, 110);
    check(await waitFor(() => q.evaluate(() => document.activeElement && document.activeElement.id === 'name')),
      'the name box opens the page\'s field');
    const beforeComposing = await h.settled('phone-line-open.png', 'the open key-input line');
    await cdp.send('Input.imeSetComposition', { text: 'たろう', selectionStart: 3, selectionEnd: 3 });
    check(await h.changedFrom('phone-composing.png', beforeComposing), 'the game draws the composition while it lasts');
    await cdp.send('Input.insertText', { text: '太郎' });
    check(await waitFor(async () => (await fieldValue(q)) === '太郎'), `the composed text is in the field ("${await fieldValue(q)}")`);
    await softType(q, '😀'.repeat(200));
    await h.waitFrames(5);
    check((await fieldValue(q)) === '太郎', `emoji are refused as the desktop refuses them ("${await fieldValue(q)}")`);
    await softType(q, 'あいうえおか');
    check(await waitFor(async () => (await fieldValue(q)) === '太郎あいう'), `the name is cut at 10 bytes ("${await fieldValue(q)}")`);
    await q.keyboard.press('Enter');
    check(await h.settledLike('phone-composed.png', linuxShot('name-composed', nameScript('太郎あいう'), 360),
      'the composed name', true), 'a composed name is the game\'s name, cut as the desktop cuts it');
    await h.tap(160, 110);
    await waitFor(() => q.evaluate(() => document.activeElement && document.activeElement.id === 'name'));
    await softType(q, 'x');
    const [cx, cy] = await q.$eval('#cancel', (b) => { const r = b.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
    await q.touchscreen.tap(cx, cy);
    check(await waitFor(() => q.$eval('#field', (f) => f.hidden)), 'the field\'s cancel closes the line');
    check(await h.settledLike('phone-cancelled.png',
      linuxShot('name-cancelled', nameScript('x').replace(/310 text x\n/, '310 type x\n320 key down escape\n322 key up escape\n'), 360),
      'the name after the cancel', true), 'the cancel is the game\'s Escape (the default name)');
    await cdp.detach();
    await q.browserContext().close();
  }

  // ------------------------------------------------------------ late font
  // A slow connection: the font has not come when the player clicks start.
  // The title stays, the page says what it waits for, and the click takes
  // effect when the font's first cut is there; a name typed before the
  // full font shows its kanji when that comes. A match that starts before
  // the sounds have come waits for them where it needs them, and the page
  // says so.
  if (part('font')) {
    const releases = {};
    server.gates = {};
    for (const name of ['letters-texts.ttf', 'letters.ttf', 'Hurlbat.se', 'Hurlbat.mus'])
      server.gates[name] = new Promise((r) => { releases[name] = r; });
    const p = await fresh();
    const g = game(p);
    await p.goto(url);
    await g.firstFrame('the late font');
    await g.waitFrames(30);
    await g.click(160, 162);
    // The click is taken and waits: the page says what for.
    const saysSo = await waitFor(async () => /文字を読み込んでいます/.test(await g.status()));
    check(saysSo, `while the font comes the page says so ("${await g.status()}")`);
    check(await g.settledLike('title-waiting.png', linuxTitle, 'the title while the font comes'),
      'the title stays while the font comes');
    releases['letters-texts.ttf']();
    await waitFor(() => p.evaluate(() => Module.hurlbatFont.state === 'ready'), 60000);
    check(await g.settledLike('name-after-font.png', linuxShot('name', nameScript(''), 360), 'the name screen after the font'),
      'the click on start takes effect when the font is there');
    await g.click(160, 110); // the name box
    check(await waitFor(() => p.evaluate(() => document.activeElement && document.activeElement.id === 'name')),
      'the name box opens the page\'s field');
    await p.keyboard.type('太郎', { delay: 50 });
    await g.key('Enter');
    await waitFor(() => p.$eval('#field', (f) => f.hidden));
    await g.settled('name-before-rest.png', 'the name typed before the full font');
    releases['letters.ttf']();
    check(await g.settledLike('name-after-rest.png', linuxShot('name-kanji', nameScript('太郎'), 360),
      'the name once the full font is there'), 'a name typed before the full font shows right when it comes');
    await g.click(160, 215); // OK: the match's first sound is not there yet
    const waits = await waitFor(async () => /絵と音を読み込んでいます/.test(await g.status()), 30000);
    check(waits, `the match waits for its sounds and the page says so ("${await g.status()}")`);
    releases['Hurlbat.se']();
    releases['Hurlbat.mus']();
    server.gates = null;
    check(await g.settledLike('match-after-sounds.png', linuxShot('match-kanji', nameScript('太郎') + '420 click left 160 215\n', 850),
      'the match once its sounds are there'), 'the match goes on when its sounds come');
    check(!/絵と音/.test(await g.status()), 'the page\'s line about them goes');
    await p.browserContext().close();
  }

  // ------------------------------------------------------------ offline
  // Without a network (in Firefox, which has no offline mode over WebDriver
  // BiDi, the server drops every connection) the second visit plays from
  // the cache; the game closed as a closing page closes it leaves no error.
  const offline = async (b) => {
    const p = await b.fresh();
    const g = game(p);
    const network = async (on) => {
      if (b.cdp) await p.setOfflineMode(!on);
      else server.down = !on;
    };
    await p.goto(url);
    await g.firstFrame(b.say('offline: the first visit'));
    check(await workerReady(p), b.say('the service worker keeps the site'));
    await network(false);
    await p.reload();
    await g.firstFrame(b.say('offline: the second visit'));
    await waitFor(() => p.evaluate(() => Module.hurlbatFont.state === 'ready'), 60000);
    await g.click(160, 162);
    check(await g.settledLike(b.file('name-offline.png'), linuxShot('name', nameScript(''), 360), b.say('the name screen offline')),
      b.say('without a network the game starts from the cache and plays'));
    const exits = g.exits().length;
    await p.evaluate(() => Module.hurlbatClose());
    await waitFor(async () => g.exits().length > exits);
    noErrors(b, g, 'after the game was closed');
    // A cache the browser emptied: the game loads from the network again,
    // and the cache is filled again.
    await network(true);
    await p.evaluate(async () => { for (const n of await caches.keys()) await caches.delete(n); });
    await p.reload();
    await g.firstFrame(b.say('offline: after the cache was emptied'));
    check(true, b.say('with its cache emptied the game loads from the network'));
    check(await workerReady(p), b.say('the emptied cache is filled again'));
    await p.browserContext().close();
  };
  if (part('offline')) await offline(chromium);

  // ------------------------------------------------------------ new version
  // A rebuilt site with other content is a new version: the next visit
  // starts the old one at once and fetches the new one whole beside it
  // (the page says so); the visit after that starts from it, and only its
  // cache is left, every file of it the new version's.
  if (part('update')) {
    const v1 = path.join(work, 'site-v1');
    fs.cpSync(site, v1, { recursive: true });
    const other = await serve(v1);
    const p = await fresh();
    const g = game(p);
    await p.goto(urlOf(other));
    await g.firstFrame('update: version 1');
    check(await workerReady(p), 'update: version 1 is kept');
    const version = (dir) => /var VERSION = '([^']+)'/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];
    const v2 = path.join(work, 'site-v2');
    fs.cpSync(site, v2, { recursive: true });
    fs.appendFileSync(path.join(v2, 'page.css'), '/* version 2 */\n');
    execFileSync('cmake', [`-DSITE=${v2}`, `-DTEMPLATE=${path.join(ROOT, 'web', 'sw.js')}`, '-DVERSION=test',
      '-P', path.join(ROOT, 'cmake', 'web', 'ServiceWorker.cmake')], { stdio: 'ignore' });
    check(version(v1) !== version(v2), `a rebuilt site has a new version (${version(v1)} -> ${version(v2)})`);
    other.site = v2;
    // The version of the worker that serves the page.
    const serving = () => p.evaluate(() => new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (e) => resolve(e.data);
      navigator.serviceWorker.controller.postMessage('version', [channel.port2]);
    })).catch((e) => String(e));
    await p.reload();
    await g.firstFrame('update: the visit that finds version 2');
    const arrived = await waitFor(async () => /次に開いたとき/.test(await g.status()), 60000);
    check(arrived, `the visit after the rebuild says that the new version has arrived ("${await g.status()}")`);
    check((await serving()) === version(v1), `that visit plays the old version to its end (${await serving()})`);
    await p.reload();
    const kept = async () => p.evaluate(async () => {
      const names = await caches.keys();
      const out = {};
      for (const n of names) {
        const cache = await caches.open(n);
        for (const r of await cache.keys()) {
          const body = new Uint8Array(await (await cache.match(r)).arrayBuffer());
          const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
          out[n + ' ' + new URL(r.url).pathname.slice(1)] = Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
        }
      }
      return out;
    });
    const want = `hurlbat-${version(v2)}`;
    const swapped = await waitFor(async () => {
      const names = await p.evaluate(() => caches.keys()).catch(() => []);
      return names.length === 1 && names[0] === want;
    }, 60000);
    await g.firstFrame('update: version 2');
    check(swapped, `the visit after that replaced the cache with version 2's (${want})`);
    check((await serving()) === version(v2), `and plays version 2 (${await serving()})`);
    const files = await kept();
    const wrong = Object.entries(files).filter(([k, hash]) => {
      const file = path.join(v2, k.split(' ')[1]);
      return crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex') !== hash;
    });
    check(Object.keys(files).length > 0 && wrong.length === 0,
      `every kept file is version 2's (${Object.keys(files).length} files${wrong.length ? ', not: ' + wrong.map((w) => w[0]).join(' ') : ''})`);
    check(await p.evaluate(() => getComputedStyle(document.body).display === 'flex' &&
      [...document.styleSheets].length > 0), 'the page of version 2 runs');
    await p.browserContext().close();
    other.close();
  }

  // ------------------------------------------------------------ not secure
  // Plain http from another host: no service worker, a line on the page,
  // and the game plays.
  if (part('insecure')) {
    const p = await fresh();
    const g = game(p);
    await p.goto(urlOf(server, 'insecure.test'));
    await g.firstFrame('not secure');
    await waitFor(() => p.evaluate(() => Module.hurlbatFont.state === 'ready'), 60000);
    await g.waitFrames(30);
    await g.click(160, 162); // the sound line goes, the offline one shows
    const saysSo = await waitFor(async () => /安全な接続/.test(await g.status()));
    check(saysSo, `without a secure context the page says so ("${await g.status()}")`);
    check(await g.settledLike('name-insecure.png', linuxShot('name', nameScript(''), 360), 'the name screen without a secure context'),
      'without a secure context the game plays');
    await p.browserContext().close();
  }

  // ------------------------------------------------------------ storage
  if (part('storage')) {
    // A browser that refuses storage (as some private modes do): the page
    // says so in its one line, and the game plays all the same.
    const bare = await fresh();
    await bare.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new Error('storage is off'); } });
    });
    const b = game(bare);
    await bare.goto(url);
    await b.firstFrame('without storage');
    check(await waitFor(async () => (await b.frames()) >= 60, 60000), 'without storage the game still runs');
    const bareLine = await b.status();
    check(/セーブを残せません/.test(bareLine), `without storage the page says so ("${bareLine}")`);
    await bare.browserContext().close();

    // A browser whose storage is full: the save's write is refused, and the
    // game takes it as failed (reported, the fatal report that the session
    // was not kept), never as kept.
    const full = await fresh();
    const f = game(full);
    await full.goto(url);
    await f.firstFrame('storage full');
    await waitFor(() => full.evaluate(() => Module.hurlbatFont.state === 'ready'), 60000);
    const cdp = await full.target().createCDPSession();
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: url.replace(/\/$/, ''), quotaSize: 1 });
    // The game's end writes the save. (The blue screen counts no frames:
    // keys are pressed and let go by the clock there.)
    const escape = async () => {
      await full.keyboard.down('Escape');
      await sleep(200);
      await full.keyboard.up('Escape');
    };
    await escape();
    await waitFor(async () => /error2/.test(await f.status()), 60000);
    const fullLine = await f.status();
    check(/SaveFile/.test(fullLine), `a refused write ends in the save's fatal report ("${fullLine}")`);
    check(f.lines.some((l) => /can not write the save file .*No space left/.test(l)), 'the refused write is reported as a full storage');
    check(!f.exits().includes('hurlbat: exit code 0'), 'the game does not end as if the save were kept');
    await sleep(500);
    await escape();
    await waitFor(() => f.exits().length > 0);
    check(f.exits().includes('hurlbat: exit code 1'), `after the report the game ends with exit code 1 (${f.exits()})`);
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: url.replace(/\/$/, '') });
    await cdp.detach();
    await full.browserContext().close();

    // A damaged save in IndexedDB is treated as a damaged file on disk: it is
    // kept beside as HurlbatSave.dat.bak and the game starts with a new one.
    // It is planted from a page that runs no game.
    const p = await fresh();
    const g = game(p);
    await p.goto(url + 'blank');
    await plantSave(p, junk);
    await p.goto(url);
    await g.firstFrame('a damaged save');
    await waitFor(() => p.evaluate(() => Module.hurlbatFont.state === 'ready'), 60000);
    await g.click(160, 180); // records: nothing played yet
    check(await g.settledLike('records-after-damage.png', linuxShot('records-empty', recordsScript, 350), 'the records after a damaged save'),
      'the records screen after a damaged save is the empty one');
    // The game is closed as its window would be, while the page stays.
    const exitsBefore = g.exits().length;
    await p.evaluate(() => Module.hurlbatClose());
    await waitFor(async () => g.exits().length > exitsBefore);
    let kept = null;
    let saved = null;
    await waitFor(async () => {
      kept = await storedFile(p, 'HurlbatSave.dat.bak');
      saved = await storedFile(p, 'HurlbatSave.dat');
      return kept !== null && saved !== null && saved.join() !== junk.join();
    });
    check(kept !== null && kept.join() === junk.join(), 'the damaged save is kept in IndexedDB as HurlbatSave.dat.bak');
    check(saved !== null && saved.length > 0 && saved.join() !== junk.join(), 'a new save is kept beside it');
    await p.browserContext().close();

    // The page closed (or left) right after the damaged save was set
    // aside: the two files the closing game writes are kept together.
    for (const how of ['leaves', 'closes', 'leaves', 'closes']) {
      const context = await browser.createBrowserContext();
      const blank = await context.newPage();
      await blank.goto(url + 'blank');
      await plantSave(blank, junk);
      const q = await context.newPage();
      const h = game(q);
      await q.goto(url);
      await h.firstFrame(`the page ${how}`);
      await h.waitFrames(30);
      if (how === 'leaves') await q.goto(url + 'blank');
      else await q.close({ runBeforeUnload: false });
      const both = await waitFor(async () => {
        const bak = await storedFile(blank, 'HurlbatSave.dat.bak');
        const dat = await storedFile(blank, 'HurlbatSave.dat');
        return bak !== null && bak.join() === junk.join() && dat !== null && dat.join() !== junk.join();
      });
      check(both, `the page ${how} right after a damaged save was set aside: both files are kept`);
      await context.close();
    }

    // Damaged game data ends in the fatal report: the blue screen in the
    // canvas, the report's line on the page, and the exit code (after Escape)
    // in the console.
    const broken = await fresh();
    const d = game(broken);
    await broken.goto(url + 'damaged/');
    const statusOf = (q) => q.$eval('#status', (el) => [el.className, el.textContent]);
    await waitFor(async () => (await statusOf(broken))[0] === 'fatal', 60000);
    const [kind, line] = await statusOf(broken);
    check(kind === 'fatal' && /error2: ResourceCluster/.test(line), `damaged data: the page shows the report ("${line}")`);
    // The blue screen, looked at until it is drawn (bottom left, inside the border).
    const fatalShot = path.join(shots, 'fatal.png');
    let corner = '';
    await waitFor(async () => {
      const bx = await d.box();
      await broken.screenshot({ path: fatalShot, optimizeForSpeed: true, clip: { x: bx.x, y: bx.y, width: bx.w, height: bx.h } });
      corner = pixel(fatalShot, 2, -3);
      return corner === '0,0,64';
    });
    check(corner === '0,0,64', `damaged data: the canvas shows the blue screen (${corner})`);
    // (The game may end on the key's first frame: then no frame follows.)
    const brokenFrames = await d.frames();
    await broken.keyboard.down('Escape');
    await waitFor(async () => d.exits().length > 0 || (await d.frames()) >= brokenFrames + 2);
    await broken.keyboard.up('Escape');
    await waitFor(async () => d.exits().length > 0);
    check(d.exits().includes('hurlbat: exit code 1'), 'damaged data: after Escape the console logs exit code 1');
    await broken.browserContext().close();
  }

  // ------------------------------------------------------------ Firefox
  // The visits, the desktop and offline play once more in Firefox; its
  // return visit comes to its first frame about as soon as Chromium's (a
  // measured figure: on a loaded machine either may be slower, so only a
  // second more fails).
  if (part('desktop') || part('offline')) {
    const firefox = using('firefox', await launchFirefox('ja', 'profile-firefox'));
    secondVisit.firefox = await visits(firefox);
    const [c, f] = [secondVisit.chromium, secondVisit.firefox];
    console.log(`a return visit's first frame: Chromium ${Math.round(c)} ms, Firefox ${Math.round(f)} ms ` +
      `(${f - c >= 0 ? '+' : ''}${Math.round(f - c)} ms)`);
    check(c !== null && f !== null && f <= c + 1000, 'Firefox\'s return visit comes to its first frame no second later than Chromium\'s');
    if (part('desktop')) await desktop(firefox);
    if (part('offline')) await offline(firefox);
    await firefox.browser.close();
  }

  // ------------------------------------------------------------ English
  // A browser set to French, then English (French is no language of the
  // game's) gets the English game and page, as Linux does in an English
  // locale.
  if (part('english')) {
    const linuxEnglish = path.join(linuxRun(path.join(work, 'linux-title-en'),
      '400 capture-settled title.png\n', null, ['LANG=en_US.UTF-8']), 'title.png');
    check(!pngdiff(linuxEnglish, linuxTitle).same, 'the Linux build in an English locale shows another title');
    const english = await launch('fr-FR,en-US', 'profile-en');
    const e = game(await english.newPage());
    await e.page.evaluateOnNewDocument(() => { window.hurlbatEnv = { HURLBAT_SEED: '7' }; });
    await e.page.setViewport({ width: 1000, height: 800 });
    await e.page.goto(url);
    await e.firstFrame('the English game');
    check(await e.settledLike('title-en.png', linuxEnglish, 'the title in English'),
      'a browser set to English shows the English title, as on Linux');
    check((await e.status()).includes('Sound starts at your first click'), `the page speaks English there ("${await e.status()}")`);
    await english.close();
  }

  if (desk) console.log('console: ' + (desk.exits().join('; ') || 'no exit logged'));
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
  if (failures.length) {
    if (desk) console.log('page console:\n' + desk.lines.join('\n'));
    console.log(`${failures.length} failed:\n  ${failures.join('\n  ')}`);
    process.exit(1);
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
