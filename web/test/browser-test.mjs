// Plays the browser build in headless Chromium as a player does: taps through the main
// menu into a battle and builds a tower, checks what the game reports, pauses with Escape,
// follows a resized page, takes pictures, reloads the page and checks that the profile was
// kept, opens a link; then runs a packed script from the page address and reads its lines
// on the console, and closes a tab right after a save. Prints the page's figures
// (download, start-up, frames).
//   node browser-test.mjs PAGE_FOLDER [OUT_FOLDER]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const pageDir = path.resolve(process.argv[2] || 'build/web/page');
const outDir = path.resolve(process.argv[3] || fs.mkdtempSync(path.join(os.tmpdir(), 'redoubt-web-')));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const width = 1280, height = 720;
fs.mkdirSync(outDir, {recursive: true});

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
  return ok;
}
function fatal(what) {
  check(false, what);
  throw new Error(what);
}

// Any static server does; this one keeps the test to node alone.
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream'};
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(pageDir, name === '/' ? 'index.html' : name);
  if (!file.startsWith(pageDir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
  fs.createReadStream(file).pipe(res);
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'redoubt-chromium-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profileDir,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--autoplay-policy=user-gesture-required', `--window-size=${width},${height}`,
         // Nothing outside this machine: the time service's name fails at once.
         '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'],
});
const sleep = ms => new Promise(r => setTimeout(r, ms));

async function open(url, context = browser) {
  const page = await context.newPage();
  await page.setViewport({width, height, hasTouch: true});
  const lines = [];
  page.on('console', m => lines.push(m.text()));
  page.redoubtLines = lines;
  page.on('pageerror', e => lines.push('page error: ' + e.message));
  const started = Date.now();
  await page.goto(url);
  return {page, lines, started};
}

async function state(page) {
  return page.evaluate(() => {
    if (typeof Module === 'undefined' || !Module._redoubt_page_state || !Module.calledRun) return null;
    try {
      return JSON.parse(Module.UTF8ToString(Module._redoubt_page_state()));
    } catch (e) {
      return null;  // before the game's first frame
    }
  });
}

const history = [];
async function waitFor(page, what, test, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (s) {
      const seen = `${s.ui.scene} [${s.ui.popups}] gem ${s.profile.gem} ` +
                   s.buttons.filter(b => /show_gift/.test(b.path)).map(b => b.path).join(',');
      if (!history.length || !history[history.length - 1].endsWith(seen))
        history.push(`frame ${s.frame}: ${seen}`);
    }
    if (s && test(s)) return s;
    if (Date.now() > until) {
      if (s) console.log(`last state: ${JSON.stringify({ui: s.ui, profile: s.profile, buttons: s.buttons.map(b => b.path)})}`);
      console.log('the page\'s last lines:\n  ' + page.redoubtLines.slice(-25).join('\n  '));
      console.log('states seen:\n  ' + history.slice(-40).join('\n  '));
      fatal(`${what} within ${seconds} s`);
    }
    await sleep(25);
  }
}

const sceneOf = s => s.ui && s.ui.scene;
const button = (s, pattern) => s.buttons.find(b => pattern.test(b.path));

// A finger tap on the canvas at the button's output pixel, in page coordinates.
async function tap(page, pattern, what) {
  const s = await waitFor(page, `${what} shown`, s => button(s, pattern), 30);
  const b = button(s, pattern);
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return {w: c.clientWidth, h: c.clientHeight};
  });
  const x = b.at[0] * box.w / s.output[0], y = b.at[1] * box.h / s.output[1];
  await page.touchscreen.tap(x, y);
  return b.path;
}

// Pop-ups take taps only once they have slid in: a player taps again when nothing happened.
async function tapUntil(page, pattern, what, done) {
  for (let attempt = 0; attempt < 4; attempt++) {
    await tap(page, pattern, what);
    const until = Date.now() + 1500;
    while (Date.now() < until) {
      const s = await state(page);
      if (s && done(s)) return s;
      await sleep(25);
    }
  }
  fatal(`${what} answers a tap`);
}

const figures = {};
try {
  // First visit: an empty profile.
  const first = await open(base);
  const menu = await waitFor(first.page, 'the main menu', s => sceneOf(s) === 'MainMenu', 30);
  figures.menuSceneMs = Date.now() - first.started;
  check(menu.output[0] === width && menu.output[1] === height,
        `the game draws at the page size (${menu.output.join('x')})`);
  await waitFor(first.page, 'PLAY after the intro', s => button(s, /objUi\/buPlay$/), 30);
  figures.menuPlayableMs = Date.now() - first.started;
  const audio = () => first.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext &&
                                                 Module.SDL2.audioContext.state);
  const silent = await audio();
  await tap(first.page, /objUi\/buPlay$/, 'PLAY');
  await sleep(200);
  const playing = await audio();
  // Headless Chromium may let audio start unasked; a browser waits for that first tap.
  check(playing === 'running', `audio runs after the first tap (${silent} before it, ${playing} after)`);
  await waitFor(first.page, 'the level map', s => sceneOf(s) === 'LevelSelection', 20);
  check(true, 'a tap on PLAY opens the level map');

  // The welcome gift: a tap takes it, and its pop-up closes by itself; then level 1.
  await tapUntil(first.page, /show_gift\/.*buClaim$/, 'the welcome gift', s => s.profile.gem > 0);
  await waitFor(first.page, 'the gift pop-up closed', s => !s.ui.popups.includes('show_gift'), 10);
  const before = await state(first.page);
  check(before.profile.gem > 0, `the gift is in the profile (${before.profile.gem} gems)`);
  await tap(first.page, /Map\/Content\/Level_1$/, 'level 1');
  await tap(first.page, /LevelInfo\/Panel\/buPlay$/, 'the level panel\'s PLAY');
  const battle = await waitFor(first.page, 'the battle',
                               s => sceneOf(s) === 'Gameplay' && s.battle && s.battle.sites &&
                                    s.battle.hearts !== undefined, 20);
  check(battle.battle.level === 1 && battle.battle.hearts > 0 && battle.battle.gold > 0,
        `level ${battle.battle.level} reports hearts ${battle.battle.hearts} and gold ${battle.battle.gold}`);
  await tapUntil(first.page, /tutorial\/Panel\/buBack$/, 'the tutorial\'s close button',
                 s => !s.ui.popups.includes('tutorial'));

  // A tap on a site opens the build panel; two taps on a kind build it.
  const site = battle.battle.sites[1].position;
  const onScreen = await waitFor(first.page, 'the battle camera', s => s.camera, 5);
  const c = onScreen.camera;
  const scale = await first.page.evaluate(() => document.getElementById('canvas').clientWidth);
  const k = scale / onScreen.output[0];
  await first.page.touchscreen.tap((c.origin[0] + (c.unit[0] - c.origin[0]) * site[0]) * k,
                                   (c.origin[1] + (c.unit[1] - c.origin[1]) * site[1]) * k);
  await waitFor(first.page, 'the build panel', s => s.battle.panel === 'build', 5);
  await tap(first.page, /BuildPanel\/buTower_gun_machine$/, 'the machine gun');
  await sleep(300);
  const built = await tapUntil(first.page, /BuildPanel\/buTower_gun_machine$/, 'the machine gun',
                               s => !s.battle.sites[1].empty || s.battle.towers.length > 0);
  check(built.battle.gold < battle.battle.gold,
        `the tower was paid for (gold ${battle.battle.gold} to ${built.battle.gold})`);
  await sleep(1500);
  await first.page.screenshot({path: path.join(outDir, 'battle.png')});
  check(fs.statSync(path.join(outDir, 'battle.png')).size > 10000, 'a picture of the battle');

  // Escape is the back key: in a battle it pauses.
  await first.page.keyboard.press('Escape');
  await waitFor(first.page, 'the pause pop-up after Escape', s => s.ui.popups.includes('pause'), 5);
  check(true, 'Escape pauses the battle');
  await tapUntil(first.page, /pause\/Panel\/buBack$/, 'the pause pop-up\'s back button',
                 s => !s.ui.popups.includes('pause'));

  // The game follows the page's size: a 4:3 window lays the battle out again.
  await first.page.setViewport({width: 1600, height: 1200, hasTouch: true});
  await waitFor(first.page, 'the output at 1600x1200', s => s.output[0] === 1600 && s.output[1] === 1200, 5);
  await sleep(500);
  await first.page.screenshot({path: path.join(outDir, 'battle-1600x1200.png')});
  check(true, 'the output follows the page to 1600x1200');
  await first.page.setViewport({width, height, hasTouch: true});
  await waitFor(first.page, `the output back at ${width}x${height}`,
                s => s.output[0] === width && s.output[1] === height, 5);

  // Frame time: main-thread work per displayed frame over five seconds of battle.
  const m0 = await first.page.metrics();
  const f0 = (await state(first.page)).frame;
  const intervals = await first.page.evaluate(() => new Promise(done => {
    const out = [];
    let last = performance.now();
    const until = last + 5000;
    function tick(now) {
      out.push(now - last);
      last = now;
      if (now < until) requestAnimationFrame(tick);
      else done(out);
    }
    requestAnimationFrame(tick);
  }));
  const m1 = await first.page.metrics();
  const f1 = (await state(first.page)).frame;
  intervals.sort((a, b) => a - b);
  figures.frames = intervals.length;
  figures.frameIntervalMs = intervals.reduce((a, b) => a + b, 0) / intervals.length;
  figures.frameInterval95Ms = intervals[Math.floor(intervals.length * 0.95)];
  figures.mainThreadMsPerFrame = (m1.TaskDuration - m0.TaskDuration) * 1000 / intervals.length;
  figures.stepsPerSecond = (f1 - f0) / 5;
  await first.page.evaluate(() => new Promise(done => {
    const wait = () => (Module.redoubtSyncBusy && Module.redoubtSyncBusy()) ? setTimeout(wait, 50) : done();
    wait();
  }));

  // A reload reads the profile back from the page's database.
  const reloadStarted = Date.now();
  await first.page.reload();
  const again = await waitFor(first.page, 'the main menu after a reload', s => sceneOf(s) === 'MainMenu', 30);
  figures.reloadMenuMs = Date.now() - reloadStarted;
  check(JSON.stringify(again.profile) === JSON.stringify(before.profile),
        `the profile was kept over a reload (${again.profile.gem} gems, ${again.profile.gold} gold)`);

  // A link opens in the browser: a new page at its address.
  await waitFor(first.page, 'the menu\'s buttons after the reload', s => button(s, /objUi\/buSetting$/), 30);
  const opened = new Promise(done => browser.once('targetcreated', t => done(t.url())));
  await tapUntil(first.page, /objUi\/buSetting$/, 'the settings button', s => s.ui.popups.includes('setting'));
  await tap(first.page, /setting\/.*buPrivacyPolicy$/, 'the privacy policy link');
  const address = await Promise.race([opened, sleep(10000).then(() => null)]);
  check(address && address.startsWith('http'), `a link opens a browser page (${address})`);
  await first.page.close();

  // A packed script from the page address, on a profile of its own (the first-run script
  // starts from an empty one): its lines reach the console.
  const fresh = await browser.createBrowserContext();
  const scripted = await open(base + '?script=first_run', fresh);
  const until = Date.now() + 120000;
  while (!scripted.lines.some(l => l.startsWith('redoubt: exit status')) && Date.now() < until)
    await sleep(100);
  const status = scripted.lines.find(l => l.startsWith('redoubt: exit status'));
  check(status === 'redoubt: exit status 0', `the first-run script ends with ${status || 'no status'}`);
  const states = scripted.lines.filter(l => l.startsWith('{')).map(l => JSON.parse(l));
  check(states.length > 0 && states.every(s => s.ui && s.profile),
        `its state lines reach the console (${states.length})`);
  check(states.some(s => s.profile.stars.length > 0), 'the script won level 1 in the page');
  await fresh.close();

  // A tab closed right after a save keeps the profile from before it or the saved one,
  // never a broken one.
  const closing = await browser.createBrowserContext();
  const before2 = await open(base, closing);
  await waitFor(before2.page, 'PLAY on a new profile', s => button(s, /objUi\/buPlay$/), 30);
  await tap(before2.page, /objUi\/buPlay$/, 'PLAY');
  await tapUntil(before2.page, /show_gift\/.*buClaim$/, 'the welcome gift', s => s.profile.gem > 0);
  await before2.page.close();  // the save's write-out to the database is under way
  const after2 = await open(base, closing);
  const kept = await waitFor(after2.page, 'the main menu after closing mid-save',
                             s => sceneOf(s) === 'MainMenu', 30);
  check([0, 100].includes(kept.profile.gem) && !kept.ui.notice,
        `a tab closed mid-save keeps a whole profile (${kept.profile.gem} gems)`);
  await closing.close();
} catch (e) {
  if (!failures) check(false, String(e && e.stack || e));
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profileDir, {recursive: true, force: true});
}

// The download: what the page fetches, raw and as a compressing server sends it.
let raw = 0, packed = 0;
for (const name of fs.readdirSync(pageDir)) {
  const bytes = fs.readFileSync(path.join(pageDir, name));
  raw += bytes.length;
  figures[name] = bytes.length;
  figures[name + '.gz'] = zlib.gzipSync(bytes, {level: 9}).length;
  packed += figures[name + '.gz'];
}
figures.totalBytes = raw;
figures.totalGzipBytes = packed;
fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log(JSON.stringify(figures));
console.log(failures ? `${failures} checks failed (pictures and figures in ${outDir})`
                     : `browser test passed (pictures and figures in ${outDir})`);
process.exit(failures ? 1 : 0);
