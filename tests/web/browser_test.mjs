// The browser build in Debian's headless Chromium, in an emulated phone (390 × 844 CSS pixels at
// 3× with touch): it loads with no console error, a tap on a tab of the location bar shows its
// screen, a two-finger drag dents the slime along the
// fingers' paths and it springs back, the audio context runs after the first touch and plays a
// sound through, the font set and the physics work, a change to the slimes survives a reload, a
// save the storage refuses is reported by the game and leaves the stored one as it was, a damaged
// save is kept aside and reported, and turning to landscape and back keeps the slime centred. With
// made slimes asked for in the page's query, the collection's grid scrolls under a finger, the
// create button starts the making flow, and the naming field takes typing, an input method's
// composition, Backspace and Enter through the page's hidden input; the stored save stays untouched.
//   node tests/web/browser_test.mjs PAGE_DIR   (NODE_PATH: the node_modules of web_setup.sh)
import { createRequire } from 'node:module';
import { serve } from '../../scripts/web_server.mjs';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');
const dir = process.argv[2] || 'build/web/app/web';
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const CELL = 15; // CSS pixels per cell of the compared grid

let passed = 0, failed = 0;
async function check(name, body) {
  try { await body(); passed++; console.log(`ok   ${name}`); }
  catch (e) { failed++; console.log(`FAIL ${name}: ${e.message}`); }
}
function assert(cond, message) { if (!cond) throw new Error(message); }

const server = await serve(dir, { host: '127.0.0.1', port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
const page = await browser.newPage();
const errors = [];
page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
page.on('pageerror', (e) => errors.push(String(e)));
page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.status()} ${r.url()}`); });
await page.emulate({ viewport: PHONE, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });

async function load() {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.plumbixFirstFrameMs !== null, { timeout: 60000 });
}
const frames = () => page.evaluate(() => Module._plumbix_web_frames());
async function waitFrames(n) {
  const start = await frames();
  await page.waitForFunction((s, k) => Module._plumbix_web_frames() >= s + k, { timeout: 150000 }, start, n);
}
// The canvas's pixels as mean brightness per CELL × CELL CSS-pixel cell, top row first.
async function capture() {
  return page.evaluate(async (cell) => {
    Module._plumbix_web_request_capture();
    const f = Module._plumbix_web_frames();
    await new Promise((ok) => { const t = () => (Module._plumbix_web_frames() > f + 1 ? ok() : requestAnimationFrame(t)); t(); });
    const w = Module._plumbix_web_pixel_width(), h = Module._plumbix_web_pixel_height();
    const px = HEAPU8.subarray(Module._plumbix_web_capture_data(), Module._plumbix_web_capture_data() + Module._plumbix_web_capture_size());
    const s = Math.round(cell * devicePixelRatio), cols = Math.floor(w / s), rows = Math.floor(h / s);
    const grid = new Float64Array(cols * rows);
    for (let y = 0; y < rows * s; ++y)
      for (let x = 0; x < cols * s; ++x) {
        const i = ((h - 1 - y) * w + x) * 4; // bottom row first in the buffer
        grid[Math.floor(y / s) * cols + Math.floor(x / s)] += (px[i] + px[i + 1] + px[i + 2]) / (3 * s * s);
      }
    return { cols, rows, w, h, grid: Array.from(grid) };
  }, CELL);
}
const diff = (a, b) => a.grid.map((v, i) => Math.abs(v - b.grid[i]));
// A point the page reports (a button's or the text field's middle), in CSS pixels; null when it shows none.
async function middle(query, arg) {
  const at = await page.evaluate((q, a) => {
    const p = Module.ccall(q, 'number', a === undefined ? [] : ['string'], a === undefined ? [] : [a]) >> 2;
    return [HEAPF32[p], HEAPF32[p + 1]];
  }, query, arg);
  return at[0] < 0 ? null : at;
}
// The game opens on the collection: a tap on its play button shows the slime.
async function play() {
  const at = await middle('plumbix_web_button_middle', 'BA - Play');
  assert(at, 'no play button shows');
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at[0], y: at[1], id: 0 }] });
  await waitFrames(2);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitFrames(90);
}

await check('the page loads and draws frames with no console error', async () => {
  await load();
  await waitFrames(10);
  const ms = await page.evaluate(() => Module.plumbixFirstFrameMs);
  console.log(`     first frame after ${ms.toFixed(0)} ms`);
  assert(errors.length === 0, `console errors: ${errors.join(' | ')}`);
  const size = await page.evaluate(() => [Module._plumbix_web_pixel_width(), Module._plumbix_web_pixel_height()]);
  assert(size[0] === 390 * 3 && size[1] === 844 * 3, `canvas is ${size} pixels`);
});

// A finger's tap at a CSS point, held for two frames.
async function tap(x, y) {
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 0 }] });
  await waitFrames(2);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitFrames(30);
}
const screen = () => page.evaluate(() => UTF8ToString(Module._plumbix_web_screen()));

await check('a tap on a tab of the location bar shows its screen, and the first tab brings the collection back', async () => {
  // On a phone the interface is 1080 units wide; the bar's tabs stand 192 units apart, their middles
  // 128 units above the bottom: the second tab at x 348, the first at 156 units.
  const unit = PHONE.width / 1080;
  const y = PHONE.height - 128 * unit;
  assert((await screen()) === 'Game_Slimes', `the game opened on "${await screen()}"`);
  const before = await capture();
  await tap(348 * unit, y);
  assert((await screen()) === 'Game_Gifts', `after a tap on the second tab the screen is "${await screen()}"`);
  // The header's title and the bar's highlight moved: cells changed in the top and bottom rows.
  const d = diff(before, await capture());
  const rowChanged = (r) => d.slice(r * before.cols, (r + 1) * before.cols).some((v) => v > 8);
  const header = [1, 2, 3, 4].filter(rowChanged).length;
  const bar = [before.rows - 2, before.rows - 3, before.rows - 4].filter(rowChanged).length;
  console.log(`     header rows changed ${header} of 4, bar rows changed ${bar} of 3`);
  assert(header > 0 && bar > 0, `the picture did not follow the tab (header ${header}, bar ${bar} rows changed)`);
  await tap(156 * unit, y);
  assert((await screen()) === 'Game_Slimes', `after a tap on the first tab the screen is "${await screen()}"`);
  const back = Math.max(...diff(before, await capture()));
  assert(back < 8, `back on the collection the picture differs by ${back.toFixed(2)}`);
});

await check('a two-finger drag dents the slime along the paths, nowhere far away, and it springs back', async () => {
  await play();
  const cdp = await page.createCDPSession();
  const before = await capture();
  const paths = [[[120, 380], [170, 380]], [[270, 470], [220, 470]]];
  const at = (t) => paths.map(([[x0, y0], [x1, y1]], id) => ({ x: x0 + (x1 - x0) * t, y: y0 + (y1 - y0) * t, id }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let k = 1; k <= 10; ++k) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(k / 10) });
    await waitFrames(2);
  }
  const during = await capture();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const d = diff(before, during);
  const near = [], far = [];
  for (let r = 0; r < before.rows; ++r)
    for (let c = 0; c < before.cols; ++c) {
      const x = (c + 0.5) * CELL, y = (r + 0.5) * CELL;
      const dist = Math.min(...paths.map(([[x0, y0], [x1, y1]]) => {
        const t = Math.max(0, Math.min(1, ((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) / ((x1 - x0) ** 2 + (y1 - y0) ** 2)));
        return Math.hypot(x - (x0 + t * (x1 - x0)), y - (y0 + t * (y1 - y0)));
      }));
      if (dist < 20) near.push(d[r * before.cols + c]);
      else if (dist > 200) far.push(d[r * before.cols + c]);
    }
  const changedNear = near.filter((v) => v > 2).length / near.length;
  const worstFar = Math.max(...far);
  console.log(`     cells changed along the paths ${(changedNear * 100).toFixed(0)} %, largest change far away ${worstFar.toFixed(2)}`);
  assert(changedNear > 0.5, `only ${(changedNear * 100).toFixed(0)} % of the cells along the paths changed`);
  assert(worstFar < 1, `a cell far from the fingers changed by ${worstFar.toFixed(2)}`);
  await waitFrames(150);
  const after = await capture();
  const back = Math.max(...diff(before, after));
  console.log(`     largest change 150 frames after the release ${back.toFixed(2)}`);
  assert(back < 2, `the slime has not sprung back (largest change ${back.toFixed(2)})`);
});

await check('the audio context runs after the first touch and a sound plays through', async () => {
  await page.waitForFunction(() => Module._plumbix_web_sound_count() > 0, { timeout: 60000 });
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 60, y: 120, id: 0 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForFunction(() => UTF8ToString(Module._plumbix_web_audio_state()) === 'running', { timeout: 10000 });
  const playing = await page.evaluate(() => Module.ccall('plumbix_web_play_sound', 'number', ['string'], ['Button']));
  assert(playing === 1, `${playing} sounds play after asking for one`);
  // The voice's end comes back from the browser (0.09 s of sound).
  await page.waitForFunction(() => Module._plumbix_web_sounds_playing() === 0, { timeout: 10000 });
});

await check('the font set draws Latin, Cyrillic and CJK text from its three faces, and bodies fall', async () => {
  const faces = await page.evaluate(() => ({
    loaded: Module._plumbix_web_font_faces(),
    glyphs: ['A', 'é', 'Ж', '中', 'あ', '。'].map((c) => Module._plumbix_web_glyph_face(c.codePointAt(0))),
  }));
  assert(faces.loaded === 3, `${faces.loaded} faces loaded`);
  assert(JSON.stringify(faces.glyphs) === JSON.stringify([0, 0, 1, 2, 2, 2]), `glyph faces ${faces.glyphs}`);
  const heights = await page.evaluate(() => [Module._plumbix_web_physics_drop(0.3), Module._plumbix_web_physics_drop(3)]);
  assert(heights[0] > 1200 && heights[0] < 2000, `after 0.3 s the ball is at ${heights[0]} mm`);
  assert(Math.abs(heights[1] - 250) < 30, `after 3 s the ball rests at ${heights[1]} mm, not on the floor`);
});

// The page going to the background (as when the phone switches apps), then back.
async function setHidden(hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The SaveFile record in IndexedDB, as bytes (null when there is none).
const storedSave = () => page.evaluate(() => new Promise((ok, fail) => {
  const open = indexedDB.open('/persistent');
  open.onerror = () => fail(open.error);
  open.onsuccess = () => {
    const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/persistent/SaveFile');
    get.onsuccess = () => { open.result.close(); ok(get.result ? Array.from(get.result.contents) : null); };
    get.onerror = () => fail(get.error);
  };
}));
const state = () => page.evaluate(() => ({
  shown: UTF8ToString(Module._plumbix_web_shown_slime()), count: Module._plumbix_web_slime_count(),
  persisted: Module.plumbixPersisted, errors: Module.plumbixSaveErrors.slice(), files: FS.readdir('/persistent'),
}));

await check('the save written on pause, and a change to the slimes, survive a reload', async () => {
  let before = await state();
  await setHidden(true);
  await page.waitForFunction((n) => Module.plumbixPersisted > n, { timeout: 20000 }, before.persisted);
  await setHidden(false);
  await load();
  await waitFrames(5);
  let after = await state();
  assert(after.files.includes('SaveFile'), `no SaveFile in ${after.files}`);
  assert(after.shown === before.shown && after.count === before.count,
    `showed "${before.shown}" of ${before.count}, after the reload "${after.shown}" of ${after.count}`);
  // The shown slime leaves the player's list: the game saves, and the save counts once it is stored.
  before = after;
  const left = await page.evaluate(() => Module._plumbix_web_test_delete_shown_slime());
  assert(left === before.count - 1, `${left} slimes left of ${before.count}`);
  await page.waitForFunction((n) => Module.plumbixPersisted > n, { timeout: 20000 }, before.persisted);
  const changed = await state();
  assert(changed.shown !== before.shown, `still showing "${before.shown}"`);
  await load();
  await waitFrames(5);
  after = await state();
  assert(after.count === left && after.shown === changed.shown,
    `after the reload "${after.shown}" of ${after.count}, not "${changed.shown}" of ${left}`);
  assert(after.errors.length === 0, `save errors: ${after.errors}`);
});

await check('a save the storage refuses reaches the game\'s save-error report and keeps the stored save', async () => {
  const before = await state();
  const stored = await storedSave();
  assert(stored && stored.length > 0, 'no save in IndexedDB');
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = function () { throw new DOMException('the disk is full', 'QuotaExceededError'); };
  });
  const left = await page.evaluate(() => Module._plumbix_web_test_delete_shown_slime());
  assert(left === before.count - 1, `${left} slimes left of ${before.count}`);
  await page.waitForFunction(() => Module.plumbixSaveErrors.length > 0, { timeout: 20000 });
  const after = await state();
  assert(after.persisted === before.persisted, 'a refused save counted as stored');
  assert(after.errors.some((e) => e.startsWith('The save could not be kept') && e.includes('the disk is full')),
    `the save-error window said ${JSON.stringify(after.errors)}`);
  const kept = await storedSave();
  assert(JSON.stringify(kept) === JSON.stringify(stored), 'the stored save changed');
  await load(); // a fresh page, with IndexedDB as it was
  await waitFrames(5);
  const reloaded = await state();
  assert(reloaded.count === before.count && reloaded.shown === before.shown,
    `after the reload "${reloaded.shown}" of ${reloaded.count}, not the stored "${before.shown}" of ${before.count}`);
});

// The slime's extent along the middle row and column of a capture (cells darker than the page's
// background), and how far its middle lies from the canvas's, in CSS pixels.
function slimeOffset(shot) {
  const dark = (r, c) => shot.grid[r * shot.cols + c] < 200;
  const span = (n, at) => {
    let lo = -1, hi = -1;
    for (let k = 0; k < n; ++k) if (at(k)) { if (lo < 0) lo = k; hi = k; }
    return lo < 0 ? null : [lo, hi + 1];
  };
  const row = span(shot.cols, (c) => dark(Math.floor(shot.rows / 2), c));
  const col = span(shot.rows, (r) => dark(r, Math.floor(shot.cols / 2)));
  if (!row || !col) return null;
  return { dx: ((row[0] + row[1]) / 2) * CELL - (shot.cols * CELL) / 2, dy: ((col[0] + col[1]) / 2) * CELL - (shot.rows * CELL) / 2,
           width: (row[1] - row[0]) * CELL };
}

await check('turning to landscape and back keeps the canvas fitted and the slime centred', async () => {
  await play();
  for (const [w, h] of [[844, 390], [390, 844], [844, 390], [390, 844]]) {
    await page.setViewport({ ...PHONE, width: w, height: h, isLandscape: w > h });
    await waitFrames(5);
    const size = await page.evaluate(() => [Module._plumbix_web_pixel_width(), Module._plumbix_web_pixel_height()]);
    assert(size[0] === w * 3 && size[1] === h * 3, `at ${w} × ${h} the canvas is ${size} pixels`);
    const off = slimeOffset(await capture());
    assert(off, `at ${w} × ${h} no slime in the middle row and column`);
    console.log(`     at ${w} × ${h} the slime is ${off.width} px wide, its middle off by ${off.dx.toFixed(1)}, ${off.dy.toFixed(1)} px`);
    // Cells of CELL CSS pixels: the middle is known to a cell (the grid's own remainder included).
    assert(Math.abs(off.dx) <= CELL && Math.abs(off.dy) <= CELL, `at ${w} × ${h} the slime is off centre by ${off.dx}, ${off.dy} px`);
    if (w > h) assert(off.width < w * 0.8, `in landscape the slime spans ${off.width} of ${w} px`);
  }
});

await check('a damaged save file is kept aside and reported, and the game starts', async () => {
  await page.evaluate(() => new Promise((ok, fail) => {
    FS.writeFile('/persistent/SaveFile', new Uint8Array([1, 2, 3, 4, 5, 6, 7, 8, 0xff, 0xfe]));
    FS.syncfs(false, (e) => (e ? fail(e) : ok()));
  }));
  errors.length = 0;
  await load();
  await waitFrames(10);
  const state = await page.evaluate(() => ({ files: FS.readdir('/persistent'), errors: Module.plumbixSaveErrors }));
  assert(state.files.some((f) => f.startsWith('SaveFile.damaged-')), `no damaged copy in ${state.files}`);
  assert(state.errors.length > 0, 'no save error was reported');
  assert(errors.length === 0, `console errors: ${errors.join(' | ')}`);
});

// The page asked for made slimes to try the collection with: the stored save stays as it was.
const DEMO = 60;
const text = () => page.evaluate(() => ({
  field: UTF8ToString(Module._plumbix_web_text_field()), focused: Module._plumbix_web_text_field_focused(),
  input: Module._plumbix_web_text_input_focused(), composition: UTF8ToString(Module._plumbix_web_text_composition()),
  name: UTF8ToString(Module._plumbix_web_slime_name()),
}));
let storedBeforeDemo;
await check('with demo slimes asked for, the collection\'s grid scrolls under a finger dragged up and follows it back', async () => {
  await page.goto(`${url}?demo-slimes=${DEMO}`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.plumbixFirstFrameMs !== null, { timeout: 60000 });
  storedBeforeDemo = { save: await storedSave(), files: (await state()).files };
  await waitFrames(30);
  assert((await screen()) === 'Game_Slimes', `the demo opened on "${await screen()}"`);
  assert((await state()).count === DEMO, `${(await state()).count} slimes, not ${DEMO}`);
  const start = await page.evaluate(() => Module._plumbix_web_collection_scroll());
  assert(start === 0, `the grid starts scrolled by ${start}`);
  const before = await capture();
  const cdp = await page.createCDPSession();
  const drag = async (y0, dy) => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 195, y: y0, id: 0 }] });
    for (let k = 1; k <= 10; ++k) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: 195, y: y0 + (dy * k) / 10, id: 0 }] });
      await waitFrames(1);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitFrames(60);
    return page.evaluate(() => Module._plumbix_web_collection_scroll());
  };
  const down = await drag(560, -250);
  const after = await capture();
  console.log(`     a 250 px drag up scrolled the grid by ${down.toFixed(0)} units`);
  assert(down > 300, `a 250 px drag up scrolled the grid by ${down}`);
  // The cells moved under the header: the grid's rows changed, the title's did not.
  const d = diff(before, after);
  const rowChange = (r) => Math.max(...d.slice(r * before.cols, (r + 1) * before.cols));
  const gridRows = [];
  for (let r = Math.floor(260 / CELL); r < Math.floor(640 / CELL); ++r) gridRows.push(rowChange(r));
  assert(gridRows.filter((v) => v > 8).length > gridRows.length / 2, 'the grid\'s picture did not move');
  assert(rowChange(2) < 2, `the header changed by ${rowChange(2).toFixed(2)}`);
  const back = await drag(300, 250);
  assert(back < down - 300, `a drag down left the grid at ${back} (from ${down})`);
});

await check('the create button starts the making flow on its first step', async () => {
  const at = await middle('plumbix_web_button_middle', 'BA - Create Slime');
  assert(at, 'no create button shows on the collection');
  await tap(at[0], at[1]);
  await waitFrames(30);
  assert((await screen()) === 'GS_Pick_Slime_Type', `after the create button the screen is "${await screen()}"`);
  assert((await text()).name === '', 'the new slime starts with a name');
});

await check('a tap on the naming field focuses the page\'s input; typing, composition, Backspace and Enter reach the field', async () => {
  assert(await page.evaluate(() => Module._plumbix_web_test_go_to_naming()) === 1, 'the making flow did not reach its naming step');
  await waitFrames(40);
  assert((await screen()) === 'GS_Slime_Name', `the naming step shows "${await screen()}"`);
  let t = await text();
  assert(!t.focused && !t.input, 'the field or the page\'s input is focused before the tap');
  const at = await middle('plumbix_web_text_field_middle');
  assert(at, 'no text field shows');
  // Mobile browsers open the keyboard only for a focus given inside the touch's own handler.
  await page.evaluate(() => window.addEventListener('touchend', () => {
    window.plumbixFocusedInTouchEnd = document.activeElement && document.activeElement.id;
  }, { once: true }));
  await tap(at[0], at[1]);
  const inHandler = await page.evaluate(() => window.plumbixFocusedInTouchEnd);
  assert(inHandler === 'plumbix-text', `inside the touch's handler the focus was on "${inHandler}"`);
  t = await text();
  assert(t.focused && t.input, `after the tap: field focused ${t.focused}, page's input focused ${t.input}`);
  await page.keyboard.type('Blue');
  await waitFrames(3);
  t = await text();
  assert(t.field === 'Blue' && t.name === 'Blue', `typed "Blue": the field has "${t.field}", the name "${t.name}"`);
  // An input method's composition shows until it commits, then its text joins the field.
  const cdp = await page.createCDPSession();
  await cdp.send('Input.imeSetComposition', { text: 'zhong', selectionStart: 5, selectionEnd: 5 });
  await waitFrames(3);
  t = await text();
  assert(t.composition === 'zhong' && t.field === 'Blue', `composing: "${t.composition}" over "${t.field}"`);
  await cdp.send('Input.insertText', { text: '中' });
  await waitFrames(3);
  t = await text();
  assert(t.field === 'Blue中' && t.composition === '' && t.name === 'Blue中', `committed: the field has "${t.field}" ("${t.composition}" composing)`);
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  await waitFrames(3);
  t = await text();
  assert(t.field === 'Blu' && t.name === 'Blu', `after two Backspaces the field has "${t.field}"`);
  // Enter submits without typing a line; the input stays focused while the field is.
  await page.keyboard.press('Enter');
  await waitFrames(3);
  t = await text();
  assert(t.field === 'Blu' && t.input, `after Enter the field has "${t.field}", the page's input focused ${t.input}`);
  // A tap elsewhere takes the field's focus: the page's input lets the keyboard go.
  await tap(195, 400);
  t = await text();
  assert(!t.focused && !t.input, `after a tap elsewhere: field focused ${t.focused}, page's input focused ${t.input}`);
  await page.keyboard.type('xyz');
  await waitFrames(3);
  assert((await text()).name === 'Blu', `typing with no field focused changed the name to "${(await text()).name}"`);
});

await check('the demo\'s saves stay in memory: the stored save is as it was', async () => {
  await setHidden(true); // the game saves on pause
  await page.waitForFunction(() => FS.analyzePath('/demo/SaveFile').exists, { timeout: 20000 });
  await setHidden(false);
  await waitFrames(5);
  const files = await page.evaluate(() => FS.readdir('/demo'));
  assert(files.includes('SaveFile'), `the demo saved nothing (in ${files})`);
  const after = { save: await storedSave(), files: (await state()).files };
  assert(JSON.stringify(after.files) === JSON.stringify(storedBeforeDemo.files), `the stored files went from ${storedBeforeDemo.files} to ${after.files}`);
  assert(JSON.stringify(after.save) === JSON.stringify(storedBeforeDemo.save), 'the stored save changed');
  // Leaving the demo (the page is hidden and unloaded) writes nothing either; a count out of range
  // is refused with its reason.
  await page.goto(`${url}?demo-slimes=0`, { waitUntil: 'load' });
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('demo-slimes needs a count'), { timeout: 60000 });
  assert(JSON.stringify(await storedSave()) === JSON.stringify(storedBeforeDemo.save), 'leaving the demo changed the stored save');
  await load(); // the game again, for the last picture
});

await page.screenshot({ path: process.env.PLUMBIX_WEB_SCREENSHOT || '/tmp/plumbix-web.png' });
await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
