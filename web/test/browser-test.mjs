// The game's web build in a real browser: Debian's chromium, headless, driven by playwright-core.
//
//   node web/test/browser-test.mjs BUILD_DIR OUT_DIR TOOLS_DIR   (TOOLS_DIR/node_modules: playwright-core)
//
// Serves BUILD_DIR on 127.0.0.1 and checks, as a player would:
//   desktop  the first screen renders with its UI (screenshot), level 1 starts by mouse clicks
//            through whatever screens come first (found by their UI names), a card and a cell
//            tapped with touch events place a tower, and the coin count changes; sound starts
//            only after the first press, with the listener oriented
//   storage  what the game wrote survives a reload (the browser's IndexedDB), the run's replay
//            too; a damaged store is set aside and the game starts fresh
//   replays  the title screen lists the recorded run; its "Download" gives the file, and the
//            file opened through the page's file input is kept and played with the controls
//   phone    an upright phone shows the game turned to landscape, filling the screen, and
//            plays with touch alone
//   frames   the frame benchmark's board (level 9, 300 walkers, 20 towers; ?scene=crowd300) at
//            1136 x 640: prints its frame time (median and 99th percentile over 200 frames, from
//            one frame's start to the next), the game's own part of it, draws and triangles
// Screenshots go to OUT_DIR. Ends with "browser: N passed, M failed"; exit status 1 on a failure.
import { createRequire } from 'node:module';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { serve } from '../serve.mjs';

const [buildDir, outDir, tools] = process.argv.slice(2).map((p) => resolve(p));
const { chromium } = createRequire(join(tools, 'package.json'))('playwright-core');
mkdirSync(outDir, { recursive: true });

// The flags that keep a headless chromium quiet and off the network; WebGL stays on.
const FLAGS = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-quic'];
if (process.getuid && process.getuid() === 0) FLAGS.push('--no-sandbox');

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const log = (...a) => console.log('  ', ...a);

class Failure extends Error {}
function expect(ok, what) {
  if (!ok) throw new Failure(what);
}

// ---- the page's questions (src/platform/WebPageApi.h) ----

async function ask(page, fn, ...args) {
  const text = await page.evaluate(([fn, args]) => Module.ccall(fn, 'string',
    args.map((a) => (typeof a === 'number' ? 'number' : 'string')), args), [fn, args]);
  return JSON.parse(text);
}
const describe = (page, path) => ask(page, 'td_page_describe', path);
const targets = (page) => ask(page, 'td_page_targets');
const tappable = async (page) => (await targets(page)).filter((t) => t.hit);
const centre = (t) => ({ x: t.rect[0] + t.rect[2] / 2, y: t.rect[1] + t.rect[3] / 2 });

// Lets the game draw `n` more frames (input is handled at the start of the next one): waits
// count frames, not milliseconds, so a slow machine gets the same chances as a fast one.
async function frames(page, n = 3) {
  const now = await page.evaluate(() => Module.ccall('td_page_frames', 'number', [], []));
  await page.waitForFunction((until) => Module.ccall('td_page_frames', 'number', [], []) >= until, now + n,
    { timeout: 30000 });
}

async function load(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => {
    const msg = document.getElementById('message');
    if (msg && /Sorry|could not start|stopped/.test(msg.textContent)) return true;
    return window.Module && Module.calledRun && Module.ccall('td_page_frames', 'number', [], []) > 5;
  }, null, { timeout: 60000 });
  const msg = await page.evaluate(() => document.getElementById('message').textContent);
  expect(!/Sorry|could not start|stopped/.test(msg), `the page says: ${msg.trim()}`);
  return page.evaluate(() => Module.ccall('td_page_scene', 'string', [], []));
}

async function shot(page, name) {
  const png = await page.screenshot();
  writeFileSync(join(outDir, name), png);
  // Distinct colours on a sparse grid: a drawn scene has many, a blank or failed canvas one.
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 101) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  }, png.toString('base64'));
}

// ---- getting into level 1, whatever screens come first ----

// What to press on the way into level 1, by the UI's names, most specific first.
const ROUTE = [
  { why: 'level 1', test: (t) => /(GameBoot|Level\w*)\/b1$/i.test(t.path) || /level_?0*1$/i.test(t.path) },
  { why: 'tutorial page', test: (t) => /Guide\w*\/.*(next|skip|close)$/i.test(t.path) },
  { why: 'play', test: (t) => /\/btn_(play|start_game|start)$/i.test(t.path) && !/PlayerManager/.test(t.path) },
];

async function levelRunning(page) {
  const coins = await describe(page, 'Canvas/hud/status/wallet/coins/value');
  if (!coins.found) return false;
  const levelSelect = (await tappable(page)).some((t) => ROUTE[0].test(t));
  return !levelSelect;
}

// Presses its way into level 1 (pointer: 'mouse' or 'touch'); returns the presses made.
async function enterLevelOne(page, pointer) {
  const pressed = [];
  for (let step = 0; step < 40; ++step) {
    if (pressed.length && (await levelRunning(page))) {
      // Tutorial pages may still come up over the board; clear them too.
      const guide = (await tappable(page)).find((t) => ROUTE[1].test(t));
      if (!guide) return pressed;
    }
    const here = await tappable(page);
    let next = null;
    for (const r of ROUTE) {
      next = here.find(r.test);
      if (next) break;
    }
    if (next) {
      const p = centre(next);
      if (pointer === 'touch') await page.touchscreen.tap(p.x, p.y);
      else await page.mouse.click(p.x, p.y);
      pressed.push(next.path);
    }
    await frames(page, 4);
    await sleep(100);
  }
  throw new Failure(`could not reach level 1; pressed ${pressed.join(', ') || 'nothing'}; on screen: ` +
    (await tappable(page)).map((t) => t.path).join(', '));
}

// ---- the checks ----

async function desktop(browser, base) {
  const context = await browser.newContext({ viewport: { width: 1136, height: 640 }, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  let scene = await load(page, base);
  const colours = await shot(page, 'first-screen.png');
  const first = await tappable(page);
  const silent = await ask(page, 'td_page_sound');
  expect(!silent.open, 'sound started before the player pressed anything');
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  log(`first screen: scene "${scene}", ${colours} colours, canvas ${size.join('x')}, taps: ` +
    first.map((t) => `${t.path} "${t.text}"`).join(', '));
  expect(size[0] === 1136 && size[1] === 640, `canvas is ${size.join('x')}, not the 1136x640 viewport`);
  expect(colours > 40, `the first screen looks blank (${colours} colours)`);
  let way = first.some((t) => ROUTE.some((r) => r.test(t)));
  if (!way) {
    // A first screen without a way into the game (a scene for checking the look): the game
    // scene, as --scene main2 opens it on the desktop.
    log(`the first screen offers no way into a level; opening the game scene instead`);
    scene = await load(page, `${base}?scene=main2`);
    way = (await tappable(page)).some((t) => ROUTE.some((r) => r.test(t)));
  }
  expect(way, 'nothing on screen leads into level 1');
  expect(first.every((t) => !t.hit || t.texts.length === 0 || t.texts.some((s) => s.trim() !== '')),
    'a button on the first screen has an empty label');

  const route = await enterLevelOne(page, 'mouse');
  log(`level 1 by mouse: ${route.join(' -> ')}`);
  await shot(page, 'level-1.png');

  const coinsText = async () => (await describe(page, 'Canvas/hud/status/wallet/coins/value')).text;
  const towersText = async () => (await describe(page, 'Canvas/hud/status/counts/towers/value')).text;
  const towerObjects = async () => (await describe(page, 'Board/monster_p1_parent')).children;
  const coins0 = await coinsText(), towers0 = await towersText(), objects0 = await towerObjects();
  log(`coins ${coins0}, towers ${towers0}`);

  const tap = async (t) => {
    const p = centre(t);
    await page.touchscreen.tap(p.x, p.y);
    await frames(page);
  };
  const cardCount = (t) => {
    const m = t.texts.map((s) => /^\s*[x×]\s*(\d+)\s*$/i.exec(s)).find(Boolean);
    return m ? Number(m[1]) : -1;
  };
  const cards = async () => (await tappable(page)).filter((t) => /BackpackPanelManager\/content\/[^/]+$/.test(t.path));
  const dismiss = async () => {
    for (const t of await tappable(page)) if (ROUTE[1].test(t)) await tap(t);
  };
  // A button by its path, once nothing (a tutorial page, a banner) is in front of it.
  const find = async (pattern) => {
    for (let i = 0; i < 20; ++i) {
      await dismiss();
      const t = (await tappable(page)).find((x) => pattern.test(x.path));
      if (t) return t;
      await frames(page);
    }
    throw new Failure(`no ${pattern} to tap; on screen: ${(await tappable(page)).map((t) => t.path).join(', ')}`);
  };

  // The first level opens its tutorial two seconds after it boots: wait for it and step through
  // it, so that a page coming up later does not take the taps meant for the card bar.
  for (let i = 0, seen = false; i < 60; ++i) {
    const guide = (await tappable(page)).some((t) => ROUTE[1].test(t));
    if (guide) {
      seen = true;
      await dismiss();
    } else if (seen) {
      break;
    }
    await frames(page, 6);
  }
  // The backpack's cards, with one in hand: open it, and draw a card while none is left.
  await dismiss();
  if ((await cards()).length === 0) await tap(await find(/btn_cards$/));
  for (let tries = 0; tries < 3 && !(await cards()).some((c) => cardCount(c) !== 0); ++tries) {
    await tap(await find(/btn_draw$/));
    await frames(page, 6);
    await dismiss();
  }
  const hand = (await cards()).filter((c) => cardCount(c) !== 0);
  expect(hand.length > 0, 'no card to place: ' + (await cards()).map((c) => c.texts.join(' ')).join('; '));
  log(`cards in hand: ${hand.map((c) => `${c.path.split('/').pop()} ${c.texts.join(' ')}`).join('; ')}`);

  // Tap the card, then a free cell; cells along the sides first, which never cut the route.
  const cellsToTry = [[3, 3], [15, 3], [3, 15], [15, 15], [9, 3], [3, 9], [15, 9], [5, 5], [13, 13], [9, 15]];
  let placed = null;
  for (const [x, y] of cellsToTry) {
    const card = (await cards()).find((c) => c.path === hand[0].path);
    expect(card, `the card ${hand[0].path} is gone from the backpack`);
    await tap(card);
    const p = await ask(page, 'td_page_world_to_client', x - 4, 0, y);
    if (!p.visible) continue;
    await page.touchscreen.tap(p.x, p.y);
    await frames(page, 4);
    if ((await towerObjects()) > objects0) {
      placed = [x, y];
      break;
    }
    await dismiss();
  }
  expect(placed, `no tower was placed on any of ${cellsToTry.length} cells`);
  await frames(page);
  const towers1 = await towersText();
  await shot(page, 'tower-placed.png');
  log(`tower placed on cell ${placed.join(',')}: towers ${towers0} -> ${towers1}`);
  expect(towers1 !== towers0, `the tower count still reads ${towers1}`);

  // Coins: the draw paid for the card; kills pay more. Either way the number moves.
  let coins1 = await coinsText();
  for (let i = 0; i < 30 && coins1 === coins0; ++i) {
    await frames(page, 10);
    coins1 = await coinsText();
  }
  log(`coins ${coins0} -> ${coins1}`);
  expect(coins1 !== coins0, `the coin count stayed at ${coins0}`);
  // Sound: off until the first press, then Emscripten's OpenAL on a running Web Audio context,
  // its listener facing where the camera looks (a zero orientation pans nothing).
  const sound = await ask(page, 'td_page_sound');
  const al = await page.evaluate(() => (typeof AL !== 'undefined' && AL.currentCtx
    ? { state: AL.currentCtx.audioCtx.state, at: AL.currentCtx.listener.direction } : null));
  log(`sound: ${sound.open ? 'on' : 'off'}, ${sound.voices} voices playing, audio ` +
    (al ? `${al.state}, listener facing ${al.at.map((v) => v.toFixed(2)).join(',')}` : 'context not found'));
  expect(sound.open, 'sound did not start after the first press');
  expect(al && al.state === 'running', 'the Web Audio context is not running');
  expect(Math.hypot(...al.at) > 0.5, 'the listener has no orientation');
  expect(errors.length === 0, `page errors: ${errors.join('; ')}`);
  return { page, context };
}

const REPLAYS = '/data/towerdefense/replays';
const readText = (page, f) => page.evaluate((f) => {
  try {
    return new TextDecoder().decode(FS.readFile(f));
  } catch (e) {
    return null;
  }
}, f);
// The replay files in the game's storage, by name.
const replayFiles = (page) => page.evaluate((dir) => {
  try {
    return FS.readdir(dir).filter((n) => n.endsWith('.tdreplay')).sort();
  } catch (e) {
    return [];
  }
}, REPLAYS);

async function storage({ page }, base) {
  const file = '/data/towerdefense/prefs.json';
  await page.waitForFunction(() => Module.tdStorageSyncs > 0 && Module.tdSyncStorage.idle(), null, { timeout: 15000 });
  const read = () => readText(page, file);
  const before = await read();
  expect(before && before.length > 2, `the game wrote nothing to ${file}`);
  // The level played above is recorded as it goes.
  const replays = await replayFiles(page);
  expect(replays.length > 0, `no replay of the run in ${REPLAYS}`);
  const replay = `${REPLAYS}/${replays[replays.length - 1]}`;
  const recorded = await readText(page, replay);
  await load(page, page.url());
  const after = await read();
  log(`${file}: ${before.length} bytes before the reload, ${after ? after.length : 'none'} after`);
  expect(after === before, 'the preferences changed or vanished over a reload');
  const keptReplay = await readText(page, replay);
  log(`${replay}: ${recorded.length} bytes before the reload, ${keptReplay ? keptReplay.length : 'none'} after`);
  expect(keptReplay && keptReplay.startsWith(recorded.split('\n').slice(0, 4).join('\n')), 'the replay vanished over a reload');

  // A damaged store in the browser's storage: the game starts fresh and keeps the damaged copy.
  await page.evaluate((f) => new Promise((ok) => {
    FS.writeFile(f, '{"1": "half a rec');
    FS.syncfs(false, ok);
  }), file);
  const scene = await load(page, page.url());
  const kept = await page.evaluate((f) => FS.analyzePath(`${f}.bad`).exists, file);
  const shown = (await tappable(page)).length;
  log(`after damaging ${file}: scene "${scene}" with ${shown} taps on screen, damaged copy kept: ${kept}`);
  expect(shown > 0, 'the game did not come up over a damaged store');
  expect(kept, 'the damaged store was not set aside');
}

async function replaysOnPage({ page, context }, base) {
  // The title screen, with any "Continue the run" offer turned down.
  await load(page, base);
  const press = async (pattern) => {
    let t = null;
    for (let i = 0; i < 20 && !t; ++i) {
      const here = await tappable(page);
      const offer = here.find((x) => /continue_run\/.*btn_decline$/.test(x.path));
      if (offer && !pattern.test(offer.path)) await page.mouse.click(centre(offer).x, centre(offer).y);
      t = here.find((x) => pattern.test(x.path));
      await frames(page);
    }
    expect(t, `no ${pattern} to press; on screen: ${(await tappable(page)).map((x) => x.path).join(', ')}`);
    await page.mouse.click(centre(t).x, centre(t).y);
    await frames(page, 4);
    return t;
  };
  await press(/btn_replays$/);
  const row = await press(/btn_replay0$/).catch(() => null);
  // A row watches its replay; back to the list for its download.
  if (row) await press(/ReplayCanvas\/.*btn_back$/);
  await press(/btn_replays$/);
  const newest = (await replayFiles(page)).reverse()[0];
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 15000 }), press(/btn_download0$/)]);
  const name = download.suggestedFilename();
  const got = readFileSync(await download.path(), 'utf8');
  await shot(page, 'replay-list.png');
  log(`row 0 "${row ? row.texts.join(' ') : '?'}", downloaded ${name} (${got.length} bytes)`);
  expect(row, 'the title screen lists no replay');
  expect(name === newest, `the download is ${name}, not the newest replay ${newest}`);
  expect(got === (await readText(page, `${REPLAYS}/${name}`)), 'the downloaded file differs from the stored replay');

  // The same file opened from the player's disk: kept in the replays folder and played.
  const before = await replayFiles(page);
  await page.setInputFiles('#replay-file', { name: 'from-disk.tdreplay', mimeType: 'application/octet-stream',
    buffer: Buffer.from(got) });
  await page.waitForFunction(() => JSON.parse(Module.ccall('td_page_describe', 'string', ['string'],
    ['ReplayCanvas'])).found, null, { timeout: 15000 });
  await frames(page, 10);
  const after = await replayFiles(page);
  const opened = after.filter((n) => !before.includes(n));
  await shot(page, 'replay-opened.png');
  log(`opened from disk: playing, kept as ${opened.join(', ') || 'nothing new'}`);
  expect(opened.length === 1 && /-opened\.tdreplay$/.test(opened[0]), 'the opened file was not kept in the replays folder');
  expect(await readText(page, `${REPLAYS}/${opened[0]}`) === got, 'the kept file differs from the opened one');
  await context.close();
}

async function phone(browser, base) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  let scene = await load(page, base);
  const box = await page.evaluate(() => {
    const r = canvas.getBoundingClientRect();
    return { w: canvas.width, h: canvas.height, left: r.left, top: r.top, right: r.right, bottom: r.bottom,
      transform: canvas.style.transform };
  });
  log(`upright phone 390x844 @3: canvas ${box.w}x${box.h}, on screen ${box.left},${box.top} to ` +
    `${box.right},${box.bottom}, ${box.transform}`);
  expect(box.w > box.h, 'the game is not drawn in landscape');
  expect(/rotate\(90deg\)/.test(box.transform), 'the canvas is not turned on an upright screen');
  expect(Math.abs(box.left) < 1 && Math.abs(box.top) < 1 && Math.abs(box.right - 390) < 1 &&
    Math.abs(box.bottom - 844) < 1, 'the turned canvas does not fill the screen');
  if (!(await tappable(page)).some((t) => ROUTE.some((r) => r.test(t)))) scene = await load(page, `${base}?scene=main2`);
  const route = await enterLevelOne(page, 'touch');
  log(`level 1 by touch alone (scene "${scene}"): ${route.join(' -> ')}`);
  const colours = await shot(page, 'phone-level-1.png');
  expect(colours > 40, `the phone's picture looks blank (${colours} colours)`);
  expect(errors.length === 0, `page errors: ${errors.join('; ')}`);
  await context.close();
}

// The frame time of the 300-walker board, printed as "browser frame, ..." for the README.
async function frameTime(browser, base) {
  const context = await browser.newContext({ viewport: { width: 1136, height: 640 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  // As the window's frame benchmark: 150 frames for the renderer's warm-up (far walkers'
  // pictures taken, what rests kept), then 200 timed.
  const warm = 150, timed = 200;
  await load(page, `${base}?scene=crowd300`);
  await page.waitForFunction((n) => Module.ccall('td_page_frames', 'number', [], []) >= n, warm + timed,
    { timeout: 300000, polling: 500 });
  const t = await ask(page, 'td_page_frame_times', warm);
  await shot(page, 'crowd300.png');
  const size = await page.evaluate(() => `${canvas.width}x${canvas.height}`);
  console.log(`   browser frame, ${t.walkers} walkers, ${t.towers} towers, ${size}: median ${t.median_ms} ms, ` +
    `p99 ${t.p99_ms} ms over ${t.frames} frames (the game's step and GL calls ${t.step_ms} ms of it), ` +
    `${t.draws} draws + ${t.ui_draws} UI, ${t.triangles} triangles (+ ${t.kept_triangles} kept from the picture of what rests)`);
  expect(t.frames >= timed, `only ${t.frames} frames timed`);
  expect(t.walkers >= 290 && t.towers === 20, `the board holds ${t.walkers} walkers and ${t.towers} towers`);
  expect(errors.length === 0, `page errors: ${errors.join('; ')}`);
  await context.close();
}

// ---- run ----

const server = await serve(buildDir, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: FLAGS });
let passed = 0, failed = 0;
let desktopRun = null;
const checks = [
  ['desktop', async () => { desktopRun = await desktop(browser, base); }],
  ['storage', async () => {
    expect(desktopRun, 'needs the desktop check');
    await storage(desktopRun, base);
  }],
  ['replays', async () => {
    expect(desktopRun, 'needs the desktop check');
    await replaysOnPage(desktopRun, base);
  }],
  ['phone', () => phone(browser, base)],
  ['frames', () => frameTime(browser, base)],
];
for (const [name, run] of checks) {
  const started = Date.now();
  console.log(`browser check: ${name}`);
  try {
    await run();
    ++passed;
    console.log(`  ok ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    ++failed;
    console.log(`  FAILED ${name}: ${e instanceof Failure ? e.message : e.stack}`);
  }
}
await browser.close();
server.close();
console.log(`screenshots in ${outDir}`);
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
