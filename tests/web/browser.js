// The web page in headless Chromium (Debian's, driven over its DevTools
// protocol with puppeteer-core; nothing downloads a browser), served from
// 127.0.0.1 by a small static server here:
//   title -> name -> a short match (debug keys lower the final inning to 1)
//   played by clicking panel 5 -> reload (the page's close writes the save)
//   -> records screen, which must show the saved match; then the page in a
//   browser that refuses storage, a damaged save in IndexedDB, and damaged
//   game data (the fatal report).
// The title, the match and the records are compared with the Linux build's
// captures of the same screens, run by scripts/lib/replay and compared by
// scripts/lib/pngdiff.py (the checks' one comparer); the pictures are kept
// in SHOTS. The test waits for what it expects (a number of frames, a line
// on the page, a file in the page's storage), each within a time limit.
//   node browser.js SITE_DIR LINUX_EXE CLUSTER_DIR SHOTS_DIR
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync, spawnSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '..', '..');
const REPLAY = path.join(ROOT, 'scripts', 'lib', 'replay');
const PNGDIFF = path.join(ROOT, 'scripts', 'lib', 'pngdiff.py');

const [site, linuxExe, clusters, shots] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hurlbat-web-'));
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

// ---------------------------------------------------------------- server
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css' };
// Under /damaged/ the site is served with the pictures' cluster zeroed
// inside the preloaded data; /blank is a page of the same origin that runs
// no game, from which the test writes into the page's storage.
function damagedData() {
  const data = fs.readFileSync(path.join(site, 'hurlbat.data'));
  const js = fs.readFileSync(path.join(site, 'hurlbat.js'), 'utf8');
  const m = /"filename":\s*"[^"]*\/Hurlbat\.grp",\s*"start":\s*(\d+),\s*"end":\s*(\d+)/.exec(js);
  if (!m) throw new Error('no Hurlbat.grp in the preloaded data of hurlbat.js');
  data.fill(0, Number(m[1]), Number(m[2]));
  return data;
}
function serve() {
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name === '/blank') {
      res.writeHead(200, { 'Content-Type': 'text/html' });
      res.end('<!doctype html><title>blank</title>');
      return;
    }
    if (name === '/damaged/hurlbat.data') {
      res.writeHead(200, { 'Content-Type': 'application/octet-stream' });
      res.end(damagedData());
      return;
    }
    if (name.startsWith('/damaged/')) name = name.slice('/damaged'.length);
    const file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(path.resolve(site)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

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
function compare(name, shot, linux) {
  const d = pngdiff(shot, linux, '--tolerance', '2', '--allow', '76');
  console.log(`${name} vs Linux: ${d.line}`);
  return d.same;
}
// The R,G,B of one pixel of a picture (negative: from the right or bottom).
function pixel(file, x, y) {
  const r = spawnSync('python3', [PNGDIFF, '--pixel', `${x},${y}`, file], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`pngdiff --pixel ${file}: ${r.stderr}`);
  return r.stdout.trim().split(',').slice(0, 3).join(',');
}

(async () => {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  // The game follows the browser's languages: the checks below are the
  // Japanese game's, in a browser set to Japanese.
  const launch = (language, profile) => puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(work, profile),
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
      `--accept-lang=${language}`],
  });
  const browser = await launch('ja', 'profile');
  const page = await browser.newPage();
  // The same seed as the Linux runs, so that the match starts the same way.
  await page.evaluateOnNewDocument(() => { window.hurlbatEnv = { HURLBAT_SEED: '7' }; });
  await page.setViewport({ width: 1000, height: 800 });
  const consoleLines = [];
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push('page error: ' + e.message));

  // The bytes of a file the page keeps in IndexedDB, or null. (The store
  // may hold them as signed bytes.)
  const storedFile = (p, name) => p.evaluate((name) => new Promise((resolve) => {
    const open = indexedDB.open('/hurlbat');
    open.onsuccess = () => {
      const get = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/hurlbat/' + name);
      get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents, (v) => v & 255) : null);
      get.onerror = () => resolve(null);
    };
    open.onerror = () => resolve(null);
  }), name);
  const framesOf = (p) => p.evaluate(() => (window.Module && Module.hurlbatFrames) || 0);
  const frames = () => framesOf(page);
  // Waits until the game has shown N more frames (a minute at most).
  const waitFrames = async (n) => {
    const until = (await frames()) + n;
    if (!(await waitFor(async () => (await frames()) >= until, 60000)))
      throw new Error(`the game did not show ${n} more frames within a minute`);
  };
  const box = async () => {
    const b = await page.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return [r.x, r.y, r.width]; });
    return { x: b[0], y: b[1], k: b[2] / 320 };
  };
  const click = async (x, y) => {
    const b = await box();
    await page.mouse.move(b.x + (x + 0.5) * b.k, b.y + (y + 0.5) * b.k);
    // The game sees the button down in one frame and up in a later one.
    await page.mouse.down();
    await waitFrames(1);
    await page.mouse.up();
    await waitFrames(1);
  };
  const key = async (name) => {
    await page.keyboard.down(name);
    await waitFrames(2);
    await page.keyboard.up(name);
    await waitFrames(2);
  };
  // A screenshot of the canvas (the file's name).
  const shot = async (name) => {
    const b = await box();
    const file = path.join(shots, name);
    await page.screenshot({ path: file, optimizeForSpeed: true,
      clip: { x: b.x, y: b.y, width: 320 * b.k, height: 240 * b.k } });
    return file;
  };

  // ------------------------------------------------------------ title
  const loadStart = Date.now();
  await page.goto(url);
  const firstFrame = () => page.evaluate(() => window.hurlbatPage && window.hurlbatPage.firstFrameMs);
  if (!(await waitFor(async () => (await firstFrame()) != null, 60000)))
    throw new Error('no frame within a minute: ' + consoleLines.join(' | '));
  const firstFrameMs = await firstFrame();
  console.log(`first frame ${Math.round(firstFrameMs)} ms after the page started loading`);
  const k = (await box()).k;
  check(Number.isInteger(k) && k >= 1, `canvas scaled by a whole factor (${k})`);
  check((await page.$eval('#status', (s) => s.textContent)).includes('Sound starts'), 'the page says the sound waits for a click or key');

  const sample = Number(process.env.HURLBAT_WEB_FPS_SECONDS || 5);
  const f0 = await frames();
  const t0 = Date.now();
  await sleep(sample * 1000);
  const fps = ((await frames()) - f0) / ((Date.now() - t0) / 1000);
  console.log(`title: ${fps.toFixed(1)} frames a second over ${sample} s`);

  const title = await shot('title.png');
  const linuxTitle = path.join(linuxRun(path.join(work, 'linux-title'),
    '400 capture title.png\n400 close\n'), 'title.png');
  check(compare('title', title, linuxTitle), 'the title looks as on Linux');

  // ------------------------------------------------------------ name, match
  await click(160, 162); // start
  await waitFrames(150);
  await click(160, 110); // the name box
  await waitFrames(10);
  await page.keyboard.type('taro', { delay: 50 });
  await key('Enter');
  await waitFrames(60);
  await shot('name.png');
  await click(160, 215); // OK
  await waitFrames(420); // the opening, up to the first wait for a panel
  const match = await shot('match.png'); // the first wait for a panel
  const linuxMatch = path.join(linuxRun(path.join(work, 'linux-match'),
    '1 mouse 160 160\n150 click left 160 162\n300 click left 160 110\n310 text taro\n420 click left 160 215\n' +
    '850 capture match.png\n850 close\n'), 'match.png');
  check(compare('match', match, linuxMatch), 'the match looks as on Linux');
  await key('KeyD');     // debug mode: F1 lowers the final inning
  for (let i = 0; i < 8; i++) await key('F1');
  await key('KeyD');
  await waitFrames(5);
  const matchStart = Date.now();
  let backOnTitle = false;
  while (!backOnTitle && Date.now() - matchStart < 300000) {
    for (let i = 0; i < 20; i++) await click(271, 160); // panel 5
    const now = await shot('match-now.png');
    // (Fewer than one pixel in a hundred differs from the title's.)
    backOnTitle = pngdiff(now, title, '--size', '320x240', '--allow', '767').same;
  }
  fs.rmSync(path.join(shots, 'match-now.png'), { force: true });
  check(backOnTitle, `the match ended and the title came back (${Math.round((Date.now() - matchStart) / 1000)} s)`);

  // ------------------------------------------------------------ reload, records
  await page.reload();
  await waitFor(async () => (await frames()) >= 150, 60000);
  const save = await storedFile(page, 'HurlbatSave.dat');
  check(save !== null && save.length > 0, 'the save is in IndexedDB after the reload');
  await click(160, 180); // records
  await waitFrames(200);
  const records = await shot('records.png');
  const recordsScript = '150 click left 160 180\n350 capture records.png\n350 close\n';
  if (save) {
    const linuxSaved = path.join(linuxRun(path.join(work, 'linux-saved'), recordsScript,
      Buffer.from(save)), 'records.png');
    check(compare('records (the same save)', records, linuxSaved), 'the records screen shows what Linux shows for that save');
  }
  const linuxEmpty = path.join(linuxRun(path.join(work, 'linux-empty'), recordsScript), 'records.png');
  check(!pngdiff(records, linuxEmpty).same, 'the records screen is not the empty one');

  // ------------------------------------------------------------ no storage
  // A browser that refuses storage (as some private modes do): the page
  // says so in its one line, and the game plays all the same.
  const bare = await browser.newPage();
  await bare.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { get() { throw new Error('storage is off'); } });
  });
  await bare.goto(url);
  check(await waitFor(async () => (await framesOf(bare)) >= 60, 60000), 'without storage the game still runs');
  const bareLine = await bare.$eval('#status', (el) => el.textContent);
  check(/keeps no save/.test(bareLine), `without storage the page says so ("${bareLine}")`);
  await bare.close();

  // ------------------------------------------------------------ damaged save
  // A damaged save in IndexedDB is treated as a damaged file on disk: it is
  // kept beside as HurlbatSave.dat.bak and the game starts with a new one.
  // It is planted from a page that runs no game, since a closing game
  // writes its own save: the blank page's first read of the store comes
  // after that write (the store takes a page's requests in order).
  await page.goto(url + 'blank');
  await waitFor(async () => (await storedFile(page, 'HurlbatSave.dat')) !== null);
  const junk = Array.from({ length: 300 }, (_, i) => (i * 151 + 7) & 255);
  await page.evaluate((junk) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/hurlbat');
    open.onsuccess = () => {
      const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
      tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(junk) },
        '/hurlbat/HurlbatSave.dat');
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
    open.onerror = () => reject(open.error);
  }), junk);
  await page.goto(url);
  await waitFor(async () => (await frames()) >= 150, 60000);
  await click(160, 180); // records: nothing played yet
  await waitFrames(200);
  check(compare('records after a damaged save', await shot('records-after-damage.png'), linuxEmpty),
    'the records screen after a damaged save is the empty one');
  // The game is closed as its window would be, while the page stays: the
  // two files it then writes are stored one after the other, which a page
  // being unloaded does not always allow (the second was lost there once).
  const exited = () => consoleLines.filter((l) => l.startsWith('hurlbat: exit code')).length;
  const exitsBefore = exited();
  await page.evaluate(() => Module.hurlbatClose());
  await waitFor(async () => exited() > exitsBefore);
  let kept = null;
  let fresh = null;
  await waitFor(async () => {
    kept = await storedFile(page, 'HurlbatSave.dat.bak');
    fresh = await storedFile(page, 'HurlbatSave.dat');
    return kept !== null && fresh !== null && fresh.join() !== junk.join();
  });
  check(kept !== null && kept.join() === junk.join(), 'the damaged save is kept in IndexedDB as HurlbatSave.dat.bak');
  check(fresh !== null && fresh.length > 0 && fresh.join() !== junk.join(), 'a new save is kept beside it');

  // ------------------------------------------------------------ damaged data
  // Damaged game data ends in the fatal report: the blue screen in the
  // canvas, the report's line on the page, and the exit code (after Escape)
  // in the console.
  const broken = await browser.newPage();
  const brokenLines = [];
  broken.on('console', (m) => brokenLines.push(m.text()));
  await broken.setViewport({ width: 1000, height: 800 });
  await broken.goto(url + 'damaged/');
  const statusOf = (p) => p.$eval('#status', (el) => [el.className, el.textContent]);
  await waitFor(async () => (await statusOf(broken))[0] === 'fatal', 60000);
  const [kind, line] = await statusOf(broken);
  check(kind === 'fatal' && /error2: ResourceCluster/.test(line), `damaged data: the page shows the report ("${line}")`);
  // The blue screen, looked at until it is drawn (bottom left, inside the border).
  const fatalShot = path.join(shots, 'fatal.png');
  let corner = '';
  await waitFor(async () => {
    const b = await broken.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return [r.x, r.y, r.width]; });
    await broken.screenshot({ path: fatalShot, optimizeForSpeed: true,
      clip: { x: b[0], y: b[1], width: b[2], height: b[2] * 0.75 } });
    corner = pixel(fatalShot, 2, -3);
    return corner === '0,0,64';
  });
  check(corner === '0,0,64', `damaged data: the canvas shows the blue screen (${corner})`);
  // (The game may end on the key's first frame: then no frame follows.)
  const brokenExited = () => brokenLines.some((l) => l.startsWith('hurlbat: exit code'));
  const brokenFrames = await framesOf(broken);
  await broken.keyboard.down('Escape');
  await waitFor(async () => brokenExited() || (await framesOf(broken)) >= brokenFrames + 2);
  await broken.keyboard.up('Escape');
  await waitFor(async () => brokenExited());
  check(brokenLines.includes('hurlbat: exit code 1'), 'damaged data: after Escape the console logs exit code 1');
  await broken.close();

  // ------------------------------------------------------------ English
  // A browser set to English (then French, a language the game lacks)
  // gets the English game, as the Linux build does in an English locale.
  const linuxEnglish = path.join(linuxRun(path.join(work, 'linux-title-en'),
    '400 capture title.png\n400 close\n', null, ['LANG=en_US.UTF-8']), 'title.png');
  check(!pngdiff(linuxEnglish, linuxTitle).same, 'the Linux build in an English locale shows another title');
  const english = await launch('fr-FR,en-US', 'profile-en');
  const englishPage = await english.newPage();
  await englishPage.evaluateOnNewDocument(() => { window.hurlbatEnv = { HURLBAT_SEED: '7' }; });
  await englishPage.setViewport({ width: 1000, height: 800 });
  await englishPage.goto(url);
  await waitFor(async () => (await framesOf(englishPage)) >= 400, 60000);
  const englishShot = path.join(shots, 'title-en.png');
  const eb = await englishPage.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return [r.x, r.y, r.width]; });
  await englishPage.screenshot({ path: englishShot, optimizeForSpeed: true,
    clip: { x: eb[0], y: eb[1], width: eb[2], height: eb[2] * 0.75 } });
  check(compare('title in English', englishShot, linuxEnglish), 'a browser set to English shows the English title, as on Linux');
  await english.close();

  const exits = consoleLines.filter((l) => l.startsWith('hurlbat: exit code'));
  console.log('console: ' + (exits.join('; ') || 'no exit logged'));
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
  if (failures.length) {
    console.log('page console:\n' + consoleLines.join('\n'));
    process.exit(1);
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
