// The browser build in a real browser: headless Chromium, driven over its
// DevTools protocol (through a pipe, so no WebSocket client or npm package
// is needed), loads the page from a local server, waits for the city, taps
// through a purchase with real touch events, reloads and checks the game
// went on from the saved state; a reload at once after a purchase, and the
// page's export and import of the save, follow.
//
//   node tests/web/browser_test.mjs SITE_DIR [--measure] [--headless-seconds N --seeds 1,2,3 [--native build/depot]]
//
// --measure adds load time, frames per second and milliseconds a frame;
// --headless-seconds runs the game's headless mode in the page for each
// seed and prints its summary line; with --native, the desktop build runs
// the same and the two must agree in all but the wall-clock time.
// Everything written goes into one new temporary directory, removed at the end.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const argv = process.argv.slice(2);
const site = argv[0];
const flag = (name) => argv.includes(name);
const value = (name, fallback) => (argv.indexOf(name) >= 0 ? argv[argv.indexOf(name) + 1] : fallback);
if (!site) {
  console.error('usage: node tests/web/browser_test.mjs SITE_DIR [--measure] [--headless-seconds N --seeds 1,2,3 [--native build/depot]]');
  process.exit(2);
}

const work = mkdtempSync(join(tmpdir(), 'depot-web-test-'));
const children = [];
let failed = false;

function cleanUp() {
  for (const c of children) {
    try { c.kill('SIGKILL'); } catch {}
  }
  try { rmSync(work, { recursive: true, force: true }); } catch {}
}
process.on('exit', cleanUp);
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(130));

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function fail(message) {
  console.error('web test: FAIL: ' + message);
  failed = true;
  throw new Error(message);
}

// The local server on a free port; its first line is the address.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [join(root, 'tools', 'web_serve.py'), '--port', '0', '--quiet', site],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    children.push(server);
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = /^(http:\/\/\S+)\n/.exec(out);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error('the server stopped (' + code + ')')));
  });
}

function chromiumPath() {
  for (const p of ['/usr/bin/chromium', '/usr/bin/chromium-browser']) if (existsSync(p)) return p;
  return 'chromium';
}

// Chromium speaks the protocol on fds 3 (commands in) and 4 (answers and
// events out), one JSON message per NUL-terminated line.
class Browser {
  constructor() {
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--user-data-dir=' + join(work, 'profile'),
      '--remote-debugging-pipe', '--autoplay-policy=no-user-gesture-required', 'about:blank',
    ];
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    this.proc = spawn(chromiumPath(), args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    children.push(this.proc);
    this.proc.stderr.on('data', () => {});
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    this.proc.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        this.dispatch(message);
      }
    });
    this.proc.on('exit', (code) => {
      for (const { reject } of this.pending.values()) reject(new Error('the browser exited (' + code + ')'));
    });
  }

  dispatch(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(method + ': ' + message.error.message));
      else resolve(message.result);
      return;
    }
    for (const l of this.listeners) l(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.proc.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
    browser.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.consoleAPICalled') {
        this.console.push(m.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' '));
      } else if (m.method === 'Page.javascriptDialogOpening') {
        this.send('Page.handleJavaScriptDialog', { accept: !!this.acceptDialogs }).catch(() => {});
      } else if (m.method === 'Runtime.exceptionThrown') {
        this.console.push('exception: ' + (m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text));
      }
    });
  }

  send(method, params) { return this.browser.send(method, params, this.sessionId); }

  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error('in the page: ' + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
    return r.result.value;
  }

  async waitFor(expression, what, timeoutMs) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const v = await this.eval(expression).catch(() => undefined);
      if (v) return v;
      if (Date.now() > until) fail('timed out waiting for ' + what + '\n' + this.console.slice(-20).join('\n'));
      await sleep(100);
    }
  }

  summary() {
    return this.eval('Module.calledRun ? Module.UTF8ToString(Module._depot_web_summary()) : ""').then((s) => (s ? JSON.parse(s) : null));
  }

  // A finger's tap: down, a frame or two, up. The page sees real touch events
  // (DEPOT_WEB_TEST_INPUT=mouse clicks instead).
  async tap(name) {
    const p = await this.waitFor(`(${this.pointOfSource()})(${JSON.stringify(name)})`, name + ' on screen', 20000);
    if (process.env.DEPOT_WEB_TEST_INPUT === 'mouse') {
      await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: p.x, y: p.y });
      await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: p.x, y: p.y, button: 'left', clickCount: 1 });
      await sleep(60);
      await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: p.x, y: p.y, button: 'left', clickCount: 1 });
    } else {
      await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y }] });
      await sleep(60);
      await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
    await sleep(250);
  }

  // The named object's centre in CSS pixels of the page, or null.
  pointOfSource() {
    return `function (name) {
      if (!Module.calledRun) return null;
      var n = Module.lengthBytesUTF8(name) + 1, p = Module._malloc(n);
      Module.stringToUTF8(name, p, n);
      var text = Module.UTF8ToString(Module._depot_web_point_of(p));
      Module._free(p);
      if (!text) return null;
      var xy = text.split(' ').map(Number), c = Module.canvas, r = c.getBoundingClientRect();
      return { x: r.left + xy[0] * r.width / c.width, y: r.top + xy[1] * r.height / c.height };
    }`;
  }
}

async function openPage(browser) {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const page = new Page(browser, sessionId);
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  // A phone in portrait, at twice the pixels of its CSS size.
  await page.send('Emulation.setDeviceMetricsOverride', { width: 412, height: 860, deviceScaleFactor: 2, mobile: true });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  return page;
}

const levelsOf = (s) => JSON.stringify(s.city);
const SAVE = '/data/userData/default_1.5.dat';

// A reload, and the game started again in the new page (not the old one
// still answering before the navigation).
async function reload(page) {
  await page.eval('window.depotOldPage = true');
  await page.send('Page.reload', {});
  await page.waitFor('!window.depotOldPage && !!(window.Module && Module.calledRun && window.depotStartedAt)',
                     'the game to start again', 60000);
  await page.waitFor(`(${page.pointOfSource()})("BusPanelButton")`, 'the city after the reload', 30000);
}

// The canvas has the device pixels of its place on the page, also after the
// phone turns or the window changes; the game draws at that size.
async function canvasFollowsTheScreen(page) {
  const fits = `(function () {
    var c = Module.canvas, r = c.getBoundingClientRect(), d = window.devicePixelRatio;
    return c.width === Math.round(r.width * d) && c.height === Math.round(r.height * d) && r.width > 0 ? c.width + 'x' + c.height : '';
  })()`;
  for (const [width, height, deviceScaleFactor] of [[412, 860, 2], [360, 740, 3], [412, 860, 2]]) {
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: true });
    await page.waitFor(fits, `the canvas to fill ${width}x${height} at ${deviceScaleFactor} pixels a point`, 10000);
  }
}

// One tap on the ticket upgrade buys exactly one level, and pays for it.
async function buyOneTicketLevel(page) {
  if (!(await page.eval(`!!(${page.pointOfSource()})("BusTicketBuyButton")`))) await page.tap('BusPanelButton');
  const beforeBuy = await page.summary();
  await page.tap('BusTicketBuyButton');
  const bought = await page.summary();
  bought.at = await page.eval('Date.now()');
  if (levelsOf(bought) === levelsOf(beforeBuy)) fail('the tap bought nothing: ' + levelsOf(bought));
  if (!(bought.balance < beforeBuy.balance)) fail('the purchase cost nothing: ' + beforeBuy.balance + ' -> ' + bought.balance);
  // A tap that acted twice would buy two levels.
  const a = beforeBuy.city, b = bought.city;
  let steps = 0;
  for (const k of Object.keys(b)) if (typeof b[k] === 'number' && typeof a[k] === 'number') steps += b[k] - a[k];
  if (steps !== 1) fail('one tap changed the levels by ' + steps + ': ' + levelsOf(beforeBuy) + ' -> ' + levelsOf(bought));
  return bought;
}

// Until the game has saved after `since` and that save is in IndexedDB.
async function waitForStoredSave(page, since) {
  await page.waitFor(`(function () {
    var m = Module.FS.stat(${JSON.stringify(SAVE)}).mtime.getTime();
    return m > ${since} && Module.depotSyncedAt >= m;
  })()`, 'a save to reach the storage', 30000);
}

async function purchaseAndReload(page, url) {
  await page.send('Page.navigate', { url });
  const started = Date.now();
  await page.waitFor('!!(window.Module && Module.calledRun && window.depotStartedAt)', 'the game to start', 60000);
  await page.waitFor(`(${page.pointOfSource()})("BusPanelButton")`, 'the city', 30000);
  const before = await page.summary();
  if (!before) fail('no summary from the page');
  await canvasFollowsTheScreen(page);
  const bought = await buyOneTicketLevel(page);
  await waitForStoredSave(page, bought.at);
  const saved = await page.summary();
  await reload(page);
  const after = await page.summary();
  if (levelsOf(after) !== levelsOf(saved))
    fail('the reload lost the purchase: ' + levelsOf(saved) + ' -> ' + levelsOf(after));
  if (!(after.balance >= bought.balance)) fail('the reload lost money: ' + bought.balance + ' -> ' + after.balance);
  console.log('web test: purchase kept over a reload (' + levelsOf(after) + ', balance ' + after.balance + ')');
  // A reload at once, before the next save: what the page saves on its way
  // out must be what the next one starts from.
  const atOnce = await buyOneTicketLevel(page);
  await reload(page);
  const resumed = await page.summary();
  if (levelsOf(resumed) !== levelsOf(atOnce))
    fail('a reload at once lost the purchase: ' + levelsOf(atOnce) + ' -> ' + levelsOf(resumed));
  console.log('web test: a reload at once after a purchase kept it (' + levelsOf(resumed) + ')');
  await exportAndImport(page, resumed);
  return Date.now() - started;
}

// "Export save" downloads the page's save as it is; "Import save" puts an
// uploaded one in its place and the game starts again on it: the exported
// save, imported after one more purchase, brings the game back to it.
async function exportAndImport(page, current) {
  const downloads = join(work, 'downloads');
  mkdirSync(downloads);
  await page.browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.eval("document.getElementById('export-save').click()");
  const exported = join(downloads, 'default_1.5.dat');
  const until = Date.now() + 20000;
  while (!existsSync(exported) && Date.now() < until) await sleep(100);
  if (!existsSync(exported)) fail('export save downloaded nothing');
  await sleep(300);
  const inPage = Buffer.from(await page.eval(`Array.from(Module.FS.readFile(${JSON.stringify(SAVE)}))`));
  if (!readFileSync(exported).equals(inPage)) fail('the exported save is not the save of the page');

  const later = await buyOneTicketLevel(page);
  await waitForStoredSave(page, later.at);
  const upload = join(work, 'exported.dat');
  writeFileSync(upload, readFileSync(exported));
  page.acceptDialogs = true;
  await page.eval('window.depotOldPage = true');
  const { root } = await page.send('DOM.getDocument', {});
  const { nodeId } = await page.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#import-file' });
  await page.send('DOM.setFileInputFiles', { nodeId, files: [upload] });
  await page.waitFor('!window.depotOldPage && !!(window.Module && Module.calledRun && window.depotStartedAt)',
                     'the game to start on the imported save', 60000);
  await page.waitFor(`(${page.pointOfSource()})("BusPanelButton")`, 'the city of the imported save', 30000);
  const imported = await page.summary();
  if (levelsOf(imported) !== levelsOf(current))
    fail('the import did not take: ' + levelsOf(imported) + ', not ' + levelsOf(current) + ' (before it: ' + levelsOf(later) + ')');
  console.log('web test: the exported save is the page\'s; imported, the game restarted on it (' + levelsOf(imported) + ')');
}

async function measure(page, url) {
  await page.send('Page.navigate', { url });
  await page.waitFor('!!(window.Module && Module.calledRun && window.depotStartedAt)', 'the game to start', 60000);
  await page.waitFor(`(${page.pointOfSource()})("BusPanelButton")`, 'the city', 30000);
  const started = await page.eval('window.depotStartedAt');
  const city = await page.eval('performance.now()');
  const raf = await page.eval(`new Promise(function (done) {
    var n = 0, t0 = performance.now();
    function tick() { if (++n < 120) requestAnimationFrame(tick); else done(n * 1000 / (performance.now() - t0)); }
    requestAnimationFrame(tick);
  })`);
  const s0 = await page.summary();
  const t0 = Date.now();
  await sleep(10000);
  const s1 = await page.summary();
  const seconds = (Date.now() - t0) / 1000;
  const frames = s1.frames - s0.frames;
  const ms = (s1.wall_seconds - s0.wall_seconds) * 1000 / frames;
  console.log(`web measure: game started ${Math.round(started)} ms after the navigation, city on screen by ${Math.round(city)} ms`);
  console.log(`web measure: ${(frames / seconds).toFixed(1)} frames a second (the page gets ${raf.toFixed(1)} animation frames a second); ${ms.toFixed(2)} ms in a frame`);
  // A reload at once after a purchase, before the next save: what the page
  // saves as it goes is all that can keep it.
  let kept = 0;
  const tries = 3;
  for (let i = 0; i < tries; ++i) {
    const bought = await buyOneTicketLevel(page);
    await reload(page);
    if (levelsOf(await page.summary()) === levelsOf(bought)) ++kept;
  }
  console.log(`web measure: a reload at once after a purchase kept it ${kept} times of ${tries}`);
}

// The page's headless mode, seed by seed; with a desktop build given, its
// summary must be the desktop's in everything but the wall-clock time.
async function headless(page, url, seconds, seeds, native) {
  for (const seed of seeds) {
    page.console.length = 0;
    await page.send('Page.navigate', { url: `${url}?headless&seconds=${seconds}&seed=${seed}` });
    const until = Date.now() + 600000;
    let line = null;
    while (!line && Date.now() < until) {
      line = page.console.find((l) => l.startsWith('{"game_seconds"')) || null;
      if (!line) await sleep(250);
    }
    if (!line) fail('no headless summary for seed ' + seed + '\n' + page.console.slice(-10).join('\n'));
    console.log(`web headless seed ${seed}: ${line}`);
    if (!native) continue;
    const dataDir = mkdtempSync(join(work, 'native-'));
    const run = spawnSync(native, ['--headless', '--seconds', String(seconds), '--seed', String(seed), '--data-dir', dataDir],
                          { encoding: 'utf8' });
    if (run.status !== 0) fail(`the desktop build failed for seed ${seed}: ${run.stderr}`);
    const strip = (text) => {
      const o = JSON.parse(text);
      delete o.wall_seconds;
      return JSON.stringify(o);
    };
    if (strip(line) !== strip(run.stdout.trim().split('\n').pop()))
      fail(`seed ${seed}: the page's headless run differs from the desktop's:\n  page:    ${line}\n  desktop: ${run.stdout.trim()}`);
    console.log(`web headless seed ${seed}: the same as the desktop's`);
  }
}

let page = null;
try {
  const url = await startServer();
  const browser = new Browser();
  await browser.send('Browser.getVersion');
  page = await openPage(browser);
  const ms = await purchaseAndReload(page, url);
  console.log(`web test: passed in ${(ms / 1000).toFixed(1)} s`);
  if (flag('--measure')) await measure(page, url);
  if (value('--headless-seconds'))
    await headless(page, url, Number(value('--headless-seconds')), value('--seeds', '1').split(','), value('--native'));
  // DEPOT_WEB_TEST_CONSOLE=1 shows what the page wrote to its console.
  if (process.env.DEPOT_WEB_TEST_CONSOLE) console.log(page.console.join('\n'));
  await browser.send('Browser.close').catch(() => {});
} catch (e) {
  if (!failed) console.error('web test: FAIL: ' + e.message);
  failed = true;
  // DEPOT_WEB_TEST_SCREENSHOT=FILE keeps a picture of the page as it failed.
  if (page && process.env.DEPOT_WEB_TEST_SCREENSHOT) {
    const shot = await page.send('Page.captureScreenshot', { format: 'png' }).catch(() => null);
    if (shot) writeFileSync(process.env.DEPOT_WEB_TEST_SCREENSHOT, Buffer.from(shot.data, 'base64'));
  }
}
process.exit(failed ? 1 : 0);
