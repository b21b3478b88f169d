#!/usr/bin/env node
// The browser build played in Debian's Chromium, headless, on an emulated phone with touch:
//   node Tests/web/browser-test.mjs [SITE_DIR]      (default build/web/site)
// Exits 77 (skipped) with a line saying why when the build, Chromium or playwright-core is
// missing. SKYSALVO_CHROMIUM names another Chromium; SKYSALVO_SHOTS=DIR keeps the screenshots.
// The site is served from a copy, so the test can serve a second build of it at the same address.
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { readPng } from './png.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const site = resolve(process.argv[2] ?? join(root, 'build/web/site'));
const skip = (why) => { console.log(`SKIPPED: ${why}`); process.exit(77); };

function findChromium() {
  if (process.env.SKYSALVO_CHROMIUM) return process.env.SKYSALVO_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (dir && existsSync(join(dir, name))) return join(dir, name);
  return null;
}

if (!existsSync(join(site, 'index.html'))) skip(`no browser build at ${site} (scripts/build-web makes it)`);
const chromiumPath = findChromium();
if (!chromiumPath) skip('no chromium on PATH (Debian package chromium; or set SKYSALVO_CHROMIUM)');
let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  skip('playwright-core is not installed (npm ci in Tests/web)');
}
const { serve } = await import(join(root, 'scripts/serve-web.mjs'));
const { writeWorker } = await import(join(root, 'App/Web/make-worker.mjs'));

// Places authored in the match scene, on its 720 x 1280 reference screen, pixels from the
// bottom-left; the phone below is 360 x 640 CSS pixels at 2 device pixels each, so the game's
// screen is exactly that reference.
const kStartButton = [0xe0, 0xa0, 0x30];
const kBuildButton = [0x3f, 0x6f, 0xb5];
const kInStartButton = [170, 260];
const kStartButtonCentre = [360, 260];
const kInHeadquartersButton = [200, 80];
const kInLauncherButton = [520, 80];
const kHeadquartersButton = [260, 120];
const kSettingsButton = [643, 1203];
// The settings card's nickname field (white) and close button (the start button's orange) are
// found on their columns, clear of their texts, so the card may change its layout.
const kNicknameColumn = 610;
const kCloseColumn = 200;
const kFieldWhite = [255, 255, 255];
// An opening drag from the headquarters button onto the island's middle; the preview stands
// 125 px left of and above the finger, so the building lands about here:
const kDrag = [[260, 120], [380, 190], [485, 218]];
const kBuilding = [360, 343];
const kNickname = 'Zephyr';
// The opening of Tests/data/opening.input: three headquarters and a launcher dragged onto the island.
const kOpening = [[[260, 120], [380, 190], [485, 218]], [[260, 120], [400, 150], [485, 140]],
  [[260, 120], [350, 240], [428, 305]], [[460, 120], [520, 240], [556, 305]]];
// CONTINUE above the start button when a match is left to continue: its middle, and its left end
// clear of its label.
const kContinueButton = [360, 410];
const kInContinueButton = [170, 410];

// The game draws into the largest upright 9:16 area centred on the screen (all of the phone's),
// inside the safe-area insets when the screen has some (device pixels).
function gameArea(width, height, insets = { top: 0, bottom: 0 }) {
  const safe = height - insets.top - insets.bottom;
  const w = Math.min(width, (safe * 720) / 1280), h = Math.min(safe, (width * 1280) / 720);
  return { left: (width - w) / 2, bottom: insets.bottom + (safe - h) / 2, scale: w / 720 };
}
// Reference pixels to CSS pixels of a page of that size (and safe-area insets), from its top-left.
function css([x, y], viewport = { width: 360, height: 640 }, insets = undefined) {
  const area = gameArea(viewport.width, viewport.height, insets);
  return { x: area.left + x * area.scale, y: viewport.height - (area.bottom + y * area.scale) };
}
const results = [];
async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log(`ok - ${name}`);
  } catch (error) {
    results.push(false);
    console.log(`not ok - ${name}\n  ${String(error.message ?? error).split('\n').join('\n  ')}`);
  }
}
const assert = (condition, message) => { if (!condition) throw new Error(message); };

const profile = mkdtempSync(join(tmpdir(), 'skysalvo-chromium-'));
const served = join(profile, 'site');
cpSync(site, served, { recursive: true });
let server = await serve(served, 0);
const port = server.address().port;
const url = `http://127.0.0.1:${port}/?seed=1`;
// The server stopped at once, its open connections too: the page is really offline.
const stopServer = () => new Promise((done) => { server.close(done); server.closeAllConnections(); });
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath,
  headless: true,
  // Chromium refuses its sandbox to root; everyone else keeps it.
  chromiumSandbox: process.getuid?.() !== 0,
  // No GPU here: WebGL 2 comes from Chromium's software renderer, which some versions lend to
  // WebGL only when asked.
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'],
  viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
});
// The vibration interface, recorded: what the game asks of it is what a phone would do.
await context.addInitScript(() => {
  window.vibrations = [];
  navigator.vibrate = (pattern) => window.vibrations.push(pattern) > 0;
});
const page = context.pages()[0] ?? (await context.newPage());
const log = [];
page.on('console', (m) => log.push(m.text()));
page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
const touch = await context.newCDPSession(page);

let shotNumber = 0;
async function screen(on = page) {
  const png = await on.screenshot();
  if (process.env.SKYSALVO_SHOTS) writeFileSync(join(process.env.SKYSALVO_SHOTS, `browser-${++shotNumber}.png`), png);
  return readPng(png);
}
function rgb(image, [x, y], insets) {
  const area = gameArea(image.width, image.height, insets);
  const px = Math.round(area.left + x * area.scale), py = image.height - 1 - Math.round(area.bottom + y * area.scale);
  const at = (py * image.width + px) * 4;
  return [image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]];
}
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]) / 255;
const near = (image, place, colour, insets) => distance(rgb(image, place, insets), colour) < 0.06;
// Whether any pixel of the rows [from, to) (from the top) has that colour.
function rowsHold(image, from, to, colour) {
  for (let y = from; y < to; y++)
    for (let x = 0; x < image.width; x++) {
      const at = (y * image.width + x) * 4;
      if (distance([image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]], colour) < 0.06) return true;
    }
  return false;
}
function distinctColours(image) {
  const seen = new Set();
  for (let i = 0; i < image.rgba.length; i += 4 * 101) seen.add((image.rgba[i] << 16) | (image.rgba[i + 1] << 8) | image.rgba[i + 2]);
  return seen.size;
}
async function until(what, test, seconds = 60, on = page) {
  const end = Date.now() + seconds * 1000;
  let image;
  do {
    image = await screen(on);
    if (test(image)) return image;
    await on.waitForTimeout(250);
  } while (Date.now() < end);
  throw new Error(`${what}: not within ${seconds} s`);
}
// The middle of the first run of `colour` down the column `x`, from the top; null when none.
function findDown(image, x, colour) {
  let first = null;
  for (let y = 1279; y >= 0; y--) {
    const hit = near(image, [x, y], colour);
    if (hit && first === null) first = y;
    if (!hit && first !== null) return [x, Math.round((first + y) / 2)];
  }
  return null;
}
async function tap(place) {
  await page.touchscreen.tap(css(place).x, css(place).y);
}
async function drag(path, session = touch) {
  const at = (p) => [{ ...css(p), id: 1 }];
  const pause = () => new Promise((done) => setTimeout(done, 150));
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(path[0]) });
  for (const p of path.slice(1)) {
    await pause();
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(p) });
  }
  await pause();
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
// Until the game draws its first frame, through any reload the page makes of itself.
async function started(on = page, seconds = 90) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await on.evaluate(() => (window.skysalvoFirstFrame ? 'running'
      : document.getElementById('cover')?.className === 'failed' && document.getElementById('status').textContent))
      .catch(() => false); // between two documents
    if (state === 'running') return;
    assert(!state, `the page says: ${state}`);
    assert(Date.now() < end, `no first frame within ${seconds} s`);
    await on.waitForTimeout(100);
  }
}
// The files of the build the site's worker names, and its name.
const workerOf = (dir) => {
  const text = readFileSync(join(dir, 'sw.js'), 'utf8');
  return { build: /const BUILD = '([0-9a-f]+)'/.exec(text)[1], files: Object.keys(JSON.parse(/const FILES = (\{[\s\S]*?\});/.exec(text)[1])).sort() };
};
// The page's caches of the game: name -> the files in it.
const cached = (on = page) => on.evaluate(async () => {
  const out = {};
  for (const name of (await caches.keys()).filter((n) => n.startsWith('skysalvo-')))
    out[name] = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
  return out;
});
async function eventually(what, test, seconds = 60, on = page) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const result = await test().catch(() => false);
    if (result) return result;
    assert(Date.now() < end, `${what}: not within ${seconds} s`);
    await on.waitForTimeout(250);
  }
}
// Chromium's software renderer takes a tenth of a second a frame here, and a page that busy holds
// back the browser's own service-worker jobs (an update check waits until the game stops). Where
// a check is about the loop or the worker rather than the picture, the page draws nothing, as fast
// as a phone's GPU would: the game's frames still run whole, only the GPU's work is left out.
const drawNothing = () => {
  for (const name of ['drawElements', 'drawArrays', 'drawElementsInstanced', 'drawArraysInstanced', 'drawRangeElements',
    'clear', 'blitFramebuffer'])
    WebGL2RenderingContext.prototype[name] = function () {};
};
// Every file the game keeps in the page's storage (preferences, a stored match, ...), with its contents.
const storedFiles = (on = page) => on.evaluate(() => {
  const out = [];
  const walk = (dir) => Module.FS.readdir(dir).filter((n) => n !== '.' && n !== '..').sort().forEach((name) => {
    const path = `${dir}/${name}`;
    if (Module.FS.isDir(Module.FS.stat(path).mode)) walk(path);
    else out.push(`${path}: ${new TextDecoder().decode(Module.FS.readFile(path))}`);
  });
  walk('/data');
  return out.join('\n');
});
const isControlled = (on = page) => on.evaluate(() => !!navigator.serviceWorker.controller);
const sameCaches = (a, b) => JSON.stringify(a) === JSON.stringify(b);
// How many sample points of the play button's label differ between two start screens.
function labelDifference(a, b) {
  let differ = 0;
  for (let x = 200; x <= 520; x += 4)
    for (let y = 235; y <= 285; y += 4) differ += distance(rgb(a, [x, y]), rgb(b, [x, y])) > 0.2 ? 1 : 0;
  return differ;
}
let englishStart = null;
const storedNickname = (text) => { try { return JSON.parse(text).nickname; } catch { return undefined; } };
const storedPreferences = () => page.evaluate(() => {
  try { return new TextDecoder().decode(Module.FS.readFile('/data/preferences.json')); } catch { return ''; }
});

try {
  await check('the page loads and the start screen draws its play button', async () => {
    await page.goto(url);
    await started();
    const image = await until('the start button', (i) => near(i, kInStartButton, kStartButton), 30);
    englishStart = image;
    assert(image.width === 720 && image.height === 1280, `screen ${image.width}x${image.height}, not 720x1280`);
    assert(distinctColours(image) > 100, 'a blank screen');
    assert(!near(image, kInHeadquartersButton, kBuildButton) && !near(image, kInLauncherButton, kBuildButton),
      'build buttons on the start screen');
    const firstFrame = await page.evaluate(() => window.skysalvoFirstFrame);
    console.log(`  first frame ${Math.round(firstFrame)} ms after the page was asked for`);
  });

  await check('the web app manifest is served and valid, and its icons and the favicon load', async () => {
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const response = await fetch(link.href);
      return { type: response.headers.get('content-type'), text: await response.text(), href: link.href };
    });
    assert(/^application\/manifest\+json/.test(manifest.type), `the manifest is served as ${manifest.type}`);
    const m = JSON.parse(manifest.text);
    for (const [field, wanted] of [['name', 'Skysalvo'], ['short_name', 'Skysalvo'], ['display', 'standalone'],
      ['orientation', 'portrait'], ['start_url', './']])
      assert(m[field] === wanted, `manifest ${field}: ${m[field]}, not ${wanted}`);
    for (const field of ['theme_color', 'background_color'])
      assert(/^#[0-9a-f]{6}$/i.test(m[field] ?? ''), `manifest ${field}: ${m[field]}`);
    for (const [size, purpose] of [[192, 'any'], [512, 'any'], [192, 'maskable'], [512, 'maskable']])
      assert(m.icons.some((i) => i.sizes === `${size}x${size}` && i.purpose === purpose && i.type === 'image/png'),
        `no ${size} px ${purpose} icon in the manifest`);
    // Every icon the manifest and the page name loads as a picture of the size it says.
    const icons = [...m.icons.map((i) => ({ src: new URL(i.src, manifest.href).href, sizes: i.sizes })),
      ...(await page.evaluate(() => [...document.querySelectorAll('link[rel=icon], link[rel=apple-touch-icon]')]
        .map((l) => ({ src: l.href, sizes: l.sizes.value || '180x180' }))))];
    const loaded = await page.evaluate((list) => Promise.all(list.map(({ src }) => new Promise((done) => {
      const image = new Image();
      image.onload = () => done(`${image.naturalWidth}x${image.naturalHeight}`);
      image.onerror = () => done('not loaded');
      image.src = src;
    }))), icons);
    icons.forEach((icon, i) => assert(loaded[i] === icon.sizes, `${icon.src}: ${loaded[i]}, not ${icon.sizes}`));
  });

  await check('a nickname typed in the settings survives a reload of the page', async () => {
    await tap(kSettingsButton);
    const card = await until('the settings card', (i) => findDown(i, kNicknameColumn, kFieldWhite) &&
      findDown(i, kCloseColumn, kStartButton), 10);
    await tap(findDown(card, kNicknameColumn, kFieldWhite));
    await page.waitForTimeout(300);
    for (let i = 0; i < 16; i++) await page.keyboard.press('Backspace');
    // Half from a real keyboard, half as a phone's on-screen keyboard types: a word composed
    // letter by letter (one letter taken back), then committed, with no keys.
    await page.keyboard.type(kNickname.slice(0, 3), { delay: 40 });
    for (const word of ['h', 'hx', 'h', 'hy', 'hyr']) {
      await touch.send('Input.imeSetComposition', { text: word, selectionStart: word.length, selectionEnd: word.length });
      await page.waitForTimeout(100); // a finger is slower than a frame
    }
    await touch.send('Input.insertText', { text: kNickname.slice(3) });
    await page.keyboard.press('Enter');
    await tap(findDown(card, kCloseColumn, kStartButton));
    await page.waitForFunction((name) => {
      try { return new TextDecoder().decode(Module.FS.readFile('/data/preferences.json')).includes(name); } catch { return false; }
    }, kNickname, { timeout: 10000 }).catch(() => {});
    assert(storedNickname(await storedPreferences()) === kNickname,
      `not stored: ${await storedPreferences()} in ${await page.evaluate(() => Module.FS.readdir('/data').join(' '))}`);
    await page.waitForFunction(() => Module.dataStored(), null, { timeout: 30000 });
    await page.reload();
    await started();
    const kept = await storedPreferences();
    assert(storedNickname(kept) === kNickname, `after the reload the preferences are: ${kept || '(none)'}`);
  });

  await check('a service worker takes control and keeps every file of the build', async () => {
    const { build, files } = workerOf(served);
    await eventually('a controlling service worker', isControlled);
    await eventually('the build in the cache', async () => sameCaches(await cached(), { [`skysalvo-${build}`]: files }), 30);
    assert(files.includes('index.wasm') && files.includes('index.data') && files.includes('manifest.webmanifest'),
      `the worker keeps only ${files.join(' ')}`);
  });

  await check('offline, a reload still reaches the start screen', async () => {
    await context.setOffline(true);
    await stopServer(); // the worker's own fetches are not always held by the emulation
    await page.reload();
    await started();
  });

  await check('offline, a tap on play leads to the opening placement', async () => {
    await until('the start button after the reload', (i) => near(i, kInStartButton, kStartButton), 30);
    await tap(kStartButtonCentre);
    await until('the build buttons of the opening placement', (i) =>
      near(i, kInHeadquartersButton, kBuildButton) && near(i, kInLauncherButton, kBuildButton) &&
      !near(i, kInStartButton, kStartButton));
  });

  await check('a drag from the headquarters button places a headquarters on the island, and the phone vibrates', async () => {
    const before = await screen();
    const vibratedBefore = await page.evaluate(() => window.vibrations.length);
    await drag(kDrag);
    await page.waitForTimeout(1000);
    const after = await screen();
    const change = distance(rgb(before, kBuilding), rgb(after, kBuilding));
    assert(change > 0.15, `the island at the drop point looks the same (${rgb(before, kBuilding)} then ${rgb(after, kBuilding)})`);
    assert(near(after, kInHeadquartersButton, kBuildButton), 'the build buttons went away');
    const vibrations = await page.evaluate(() => window.vibrations);
    assert(vibrations.length > vibratedBefore && vibrations.every((ms) => ms > 0),
      `vibrations asked for: ${JSON.stringify(vibrations)}, ${vibratedBefore} of them before the drag`);
  });

  await check('hiding the page pauses the match and showing it again goes on', async () => {
    // As the browser does when another tab or app comes up (a headless page never is hidden).
    const hide = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const from = log.length;
    await hide(true);
    await page.waitForTimeout(500);
    assert(log.slice(from).includes('App: paused (in the background)'), `no pause: ${log.slice(from).join(' | ')}`);
    const away = log.length;
    await page.waitForTimeout(1000);
    assert(log.length === away, `the game went on while hidden: ${log.slice(away).join(' | ')}`);
    await hide(false);
    await page.waitForTimeout(500);
    assert(log.slice(away).includes('App: resumed'), `no return: ${log.slice(away).join(' | ')}`);
    await until('the build buttons again', (i) => near(i, kInHeadquartersButton, kBuildButton), 10);
  });

  await check('a damaged preferences file is set aside and the game starts on defaults', async () => {
    await page.evaluate(() => Module.FS.writeFile('/data/preferences.json', '{"nickname": "Zep'));
    await page.waitForFunction(() => Module.dataStored(), null, { timeout: 30000 });
    await page.reload();
    await started();
    await until('the start button', (i) => near(i, kInStartButton, kStartButton), 30);
    const files = await page.evaluate(() => Module.FS.readdir('/data').join(' '));
    assert(/preferences\.json\.damaged/.test(files), `no damaged copy kept: ${files}`);
    assert(!(await storedPreferences()).includes('"nickname": "Zep'), 'the damaged file was read as it stood');
    assert(log.some((line) => /damaged/.test(line)), 'no log line names the damaged file');
  });

  await check('a match left in its battle by a reload is offered again and continued', async () => {
    await until('the start button', (i) => near(i, kInStartButton, kStartButton), 30);
    await tap(kStartButtonCentre);
    await until('the build buttons of the opening placement', (i) => near(i, kInHeadquartersButton, kBuildButton), 30);
    // The opening of Tests/data/opening.input: three headquarters and a launcher.
    for (const path of kOpening) {
      await drag(path);
      await page.waitForTimeout(700);
    }
    const saved = () => log.some((line) => /^Checkpoint: saved at Battle of round 1/.test(line));
    for (let i = 0; i < 40 && !saved(); i++) await page.waitForTimeout(250);
    assert(saved(), `no checkpoint at the first battle: ${log.slice(-8).join(' | ')}`);
    await page.waitForFunction(() => Module.dataStored(), null, { timeout: 30000 });
    const from = log.length;
    await page.reload();
    await started();
    const offer = await until('CONTINUE on the start screen', (i) => near(i, kInContinueButton, kBuildButton), 30);
    assert(near(offer, kInStartButton, kStartButton), 'TAP TO PLAY went away');
    await tap(kContinueButton);
    const continued = () => log.slice(from).some((line) => /^Checkpoint: continued at Battle of round 1/.test(line));
    for (let i = 0; i < 60 && !continued(); i++) await page.waitForTimeout(250);
    assert(continued(), `not continued: ${log.slice(from).slice(-8).join(' | ')}`);
    await until('the start screen to go', (i) => !near(i, kInStartButton, kStartButton), 10);
  });

  await check('on a wide screen the upright game area stands centred and a mouse click plays', async () => {
    const wide = await context.newPage();
    const viewport = { width: 1280, height: 720 };
    await wide.setViewportSize(viewport);
    await wide.goto(url);
    await started(wide);
    const image = await until('the centred start button', (i) => near(i, kInStartButton, kStartButton), 30, wide);
    const stretched = [Math.round((kInStartButton[0] * image.width) / 720), Math.round((kInStartButton[1] * image.height) / 1280)];
    const at = ((image.height - 1 - stretched[1]) * image.width + stretched[0]) * 4; // a stretched game's place
    assert(distance([image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]], kStartButton) > 0.06,
      'the start button also where a stretched screen would have it');
    const centre = css(kStartButtonCentre, viewport);
    await wide.mouse.click(centre.x, centre.y);
    await until('the start screen to go', (i) => !near(i, kInStartButton, kStartButton), 30, wide);
    await wide.close();
  });

  await check('on a phone with a notch and a home bar the HUD keeps inside the safe area, the sea runs under it', async () => {
    const phone = await context.newPage();
    const cdp = await context.newCDPSession(phone);
    const cssInsets = { top: 48, bottom: 32, left: 0, right: 0 };
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: cssInsets });
    const insets = { top: cssInsets.top * 2, bottom: cssInsets.bottom * 2 }; // device pixels
    await phone.goto(url);
    await started(phone);
    const start = await until('the start button inside the safe area',
      (i) => near(i, kInStartButton, kStartButton, insets), 30, phone);
    assert(near(start, kSettingsButton, kBuildButton, insets), 'the settings button is not where the safe area has it');
    assert(!rowsHold(start, 0, insets.top, kBuildButton), 'the settings button reaches under the top inset');
    const under = ((insets.top >> 1) * start.width + start.width / 2) * 4; // the middle of the top inset
    assert(distance([start.rgba[under], start.rgba[under + 1], start.rgba[under + 2]], [0x1d, 0x35, 0x57]) > 0.1,
      'the page, not the sea, under the top inset');
    const at = css(kStartButtonCentre, undefined, cssInsets);
    await phone.touchscreen.tap(at.x, at.y);
    const opening = await until('the build buttons inside the safe area', (i) =>
      near(i, kInHeadquartersButton, kBuildButton, insets) && near(i, kInLauncherButton, kBuildButton, insets), 30, phone);
    assert(!rowsHold(opening, opening.height - insets.bottom, opening.height, kBuildButton),
      'the build buttons reach under the home bar');
    await phone.close();
  });

  await check("a 120 Hz display is drawn at no more than the game's 60 frames a second", async () => {
    await page.goto('about:blank'); // nothing else drawing meanwhile: a slow machine keeps up
    const fast = await context.newPage();
    await fast.addInitScript(drawNothing);
    // The display, 120 animation frames a second.
    await fast.addInitScript(() => {
      let waiting = [];
      window.displayFrames = 0;
      setInterval(() => {
        window.displayFrames++;
        const now = performance.now(), due = waiting;
        waiting = [];
        for (const callback of due) callback(now);
      }, 1000 / 120);
      window.requestAnimationFrame = (callback) => waiting.push(callback);
      window.cancelAnimationFrame = () => {};
    });
    await fast.goto(url);
    await started(fast);
    await fast.waitForTimeout(1000); // past the start-up's first frames
    const sample = () => fast.evaluate(() => [performance.now(), window.displayFrames, Module.framesDrawn]);
    const [t0, d0, f0] = await sample();
    await fast.waitForTimeout(1000);
    const [t1, d1, f1] = await sample();
    const seconds = (t1 - t0) / 1000, display = (d1 - d0) / seconds, drawn = f1 - f0;
    console.log(`  display ${display.toFixed(0)} Hz, the game drew ${drawn} frames in ${seconds.toFixed(3)} s`);
    assert(display >= 100, `the emulated display ran at ${display.toFixed(0)} Hz only: nothing to hold back`);
    // One frame more may fall inside the window where it starts just after a frame.
    assert(drawn <= Math.floor(60 * seconds) + 1, `${drawn} frames drawn in ${seconds.toFixed(3)} s, more than the cap of 60`);
    assert(drawn >= 30 * seconds, `only ${drawn} frames drawn in ${seconds.toFixed(3)} s`);
    await fast.close();
  });
  // A right-to-left language and a CJK one, each from the address as a phone's link would give it.
  for (const [language, name] of [['ar', 'Arabic'], ['ja', 'Japanese']]) {
    await check(`the opening plays in ${name}, its texts drawn in its own script`, async () => {
      const other = await context.newPage();
      const lines = [];
      other.on('console', (m) => lines.push(m.text()));
      await other.goto(`${url}&language=${language}`);
      await started(other);
      const image = await until('the start button', (i) => near(i, kInStartButton, kStartButton), 30, other);
      assert(lines.some((l) => l.startsWith(`Language: ${language} `)), `the page's log: ${lines.slice(0, 8).join(' | ')}`);
      const differ = labelDifference(englishStart, image);
      assert(differ > 40, `the play button's label looks as in English (${differ} points differ)`);
      const centre = css(kStartButtonCentre);
      await other.touchscreen.tap(centre.x, centre.y);
      await until('the build buttons of the opening placement', (i) =>
        near(i, kInHeadquartersButton, kBuildButton) && near(i, kInLauncherButton, kBuildButton), 60, other);
      const before = await screen(other);
      await drag(kDrag, await context.newCDPSession(other));
      await other.waitForTimeout(1000);
      const after = await screen(other);
      assert(distance(rgb(before, kBuilding), rgb(after, kBuilding)) > 0.15, 'no headquarters where the drag let go');
      await other.close();
    });
  }

  await check('a browser without WebGL 2 gets a message instead of the game', async () => {
    const bare = await context.newPage();
    await bare.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    await bare.goto(url);
    const text = await bare.textContent('#status');
    assert(/needs WebGL 2/.test(text), `the page says: ${text}`);
    assert(await bare.evaluate(() => typeof window.Module === 'undefined'), 'the game loaded anyway');
    await bare.close();
  });
  await check('a second build served at the same address replaces the first on the next visit; the preferences stay', async () => {
    const first = workerOf(served).build;
    await page.addInitScript(drawNothing);
    await page.goto(url);
    await started();
    const preferences = await storedPreferences();
    const data = await storedFiles();
    // The second build: one file changed, and the worker written anew as the build writes it.
    const html = join(served, 'index.html');
    writeFileSync(html, readFileSync(html, 'utf8').replace('<head>', '<head>\n<meta name="skysalvo-build" content="second">'));
    const second = writeWorker(served);
    assert(second.build !== first, 'the changed file did not change the build');
    const isSecond = () => page.evaluate(() => !!document.querySelector('meta[name=skysalvo-build]'));
    await context.setOffline(false);
    server = await serve(served, port);
    // This visit runs the first build still, while the browser fetches the second in the background.
    await page.reload();
    await started();
    assert(!(await isSecond()), 'the second build came before its worker was installed');
    await eventually('the second build installed and waiting', () =>
      page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration())?.waiting));
    // The next visit, once the first build's page has gone: the second build, whole, and only its
    // cache left.
    await page.goto('about:blank');
    await page.goto(url);
    await eventually('the second build on the page', isSecond, 30);
    await started();
    assert(sameCaches(await cached(), { [`skysalvo-${second.build}`]: Object.keys(second.files).sort() }),
      `the caches: ${JSON.stringify(Object.keys(await cached()))}`);
    assert((await storedPreferences()) === preferences, `the preferences changed: ${await storedPreferences()}`);
    const after = await storedFiles();
    assert(after === data, `the stored files were ${data.slice(0, 300)}, now ${after.slice(0, 300)}`);
  });

  await check('a build whose files are not all its own is never installed: the one in use stays', async () => {
    const inUse = await cached();
    // The server hands out a worker for one manifest and then another manifest, as a half-done upload would.
    const manifest = join(served, 'manifest.webmanifest'), text = readFileSync(manifest, 'utf8');
    writeFileSync(manifest, text.replace('"Skysalvo"', '"Skysalvo 3"'));
    writeWorker(served);
    writeFileSync(manifest, text.replace('"Skysalvo"', '"Skysalvo 4"'));
    const state = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const installing = new Promise((done) => registration.addEventListener('updatefound', () => done(registration.installing)));
      await registration.update();
      const worker = await installing;
      return new Promise((done) => {
        const settled = () => ['redundant', 'installed', 'activated'].includes(worker.state) && done(worker.state);
        worker.addEventListener('statechange', settled);
        settled();
      });
    });
    assert(state === 'redundant', `the mixed build was ${state}`);
    assert(sameCaches(await cached(), inUse), `the caches: ${JSON.stringify(Object.keys(await cached()))}`);
    assert(await isControlled(), 'the page lost its worker');
  });

} finally {
  await context.close();
  if (server.listening) await stopServer();
  rmSync(profile, { recursive: true, force: true });
}

const failed = results.filter((r) => !r).length;
if (failed) console.log(`the page's log:\n  ${log.slice(-30).join('\n  ')}`);
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
