// What the browser tests share: the built site served on a free port, Debian's chromium
// driven by playwright-core at a phone's viewport, and the game's own test hook
// (window.brindlemoor.dump() and locate(NAME)) to find and press things by name.
import { chromium } from "playwright-core";
import { existsSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";
import { serve } from "../../scripts/web_serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const repo = join(here, "../..");
export const site = process.env.BM_WEB_SITE || join(repo, "build-web/site");
export const scenes = { menu: 0, game: 1, packs: 2, chooser: 3, tutorial: 4, stats: 5 };
export const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

// Debian's chromium (BM_CHROMIUM names another), headless.
export const launchChromium = () => chromium.launch({ executablePath: process.env.BM_CHROMIUM || "/usr/bin/chromium" });

// The middle value (the upper of the two middle ones for an even count); NaN for none.
export const median = (xs) => (xs.length ? [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)] : NaN);

// One server and one browser for a test file; a fresh context (fresh storage) per test.
export async function openBrowser() {
  if (!existsSync(join(site, "index.html"))) throw new Error(`no site in ${site}: run scripts/web.sh --build-only`);
  const server = await serve(site, "127.0.0.1", 0);
  // BM_WEB_RENDERER=webgl|canvas runs the tests on that drawing path instead of the page's choice.
  const renderer = process.env.BM_WEB_RENDERER ? `?renderer=${process.env.BM_WEB_RENDERER}` : "";
  const url = `http://127.0.0.1:${server.address().port}/${renderer}`;
  const browser = await launchChromium();
  return {
    url,
    browser,
    async context(extra = {}) { return browser.newContext({ ...phone, ...extra }); },
    async close() { await browser.close(); await new Promise((r) => server.close(r)); },
  };
}

// Opens the game and waits until it has drawn its first screen; `beforeLoad` (a function)
// runs in the page before any of the page's own scripts.
export async function openGame(context, url, { beforeLoad } = {}) {
  const page = await context.newPage();
  if (beforeLoad) await page.addInitScript(beforeLoad);
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  page.gameLog = log;
  await page.goto(url);
  await waitFor(page, (d) => d.frame > 2);
  return page;
}

// The preferences' database of the page's origin: every entry, { key: value }.
export const storedPrefs = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open("brindlemoor", 1);
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const store = open.result.transaction("prefs").objectStore("prefs");
    const keys = store.getAllKeys(), values = store.getAll();
    values.onsuccess = () => { open.result.close(); resolve(Object.fromEntries(keys.result.map((k, i) => [k, values.result[i]]))); };
  };
}));

// Puts `entries` ({ key: value }) into the preferences' database as they are.
export const storePrefs = (page, entries) => page.evaluate((entries) => new Promise((resolve, reject) => {
  const open = indexedDB.open("brindlemoor", 1);
  open.onupgradeneeded = () => open.result.createObjectStore("prefs");
  open.onsuccess = () => {
    const tx = open.result.transaction("prefs", "readwrite");
    for (const [k, v] of Object.entries(entries)) tx.objectStore("prefs").put(v, k);
    tx.oncomplete = () => { open.result.close(); resolve(); };
    tx.onerror = () => reject(tx.error);
  };
}), entries);

export const dump = (page) => page.evaluate(() => window.brindlemoor.dump());

// Polls the dump until `test` holds for it; fails with the last dump's scene and the page's log.
export async function waitFor(page, test, timeoutMs = 15000) {
  const until = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    last = await page.evaluate(() => window.brindlemoor ? window.brindlemoor.dump() : null).catch(() => null);
    if (last && test(last)) return last;
    if (Date.now() > until)
      throw new Error(`timed out; last scene ${last && last.scene}; log:\n${(page.gameLog || []).join("\n")}`);
    await page.waitForTimeout(50);
  }
}

// The game has stopped running frames (a still screen runs none): its frame count stays put
// across a few browser frames.
export async function waitForStill(page, timeoutMs = 15000) {
  const until = Date.now() + timeoutMs;
  for (let last = -1; ;) {
    const frame = await page.evaluate(() => window.brindlemoor.dump().frame);
    if (frame === last) return frame;
    if (Date.now() > until) throw new Error(`still running frames (${frame}); log:\n${(page.gameLog || []).join("\n")}`);
    last = frame;
    await page.waitForTimeout(100);
  }
}

// The screen is up once it is loaded and its fade has cleared.
export const waitForScene = (page, scene) =>
  waitFor(page, (d) => d.scene === scene && !d.objects.some((o) => o.name === "fadeImage" && o.visible));

// A finger tap on the object `tap NAME` would press, as a phone's touch screen gives it.
export async function tap(page, name) {
  const at = await page.evaluate((n) => window.brindlemoor.locate(n), name);
  if (!at) throw new Error(`nothing active named ${name}`);
  await page.touchscreen.tap(at.x, at.y);
}

export const object = (d, name) => d.objects.find((o) => o.name === name);

// The quarter turns that solve a level string of assets/levels (for the cell at row i,
// column j: turns[i][j]), found by trying every direction of the turning tiles.
export function solve(levelString) {
  const codes = levelString.split(",").map(Number);
  const [rows, cols] = codes;
  const cells = codes.slice(2).map((code, k) => ({ type: Math.trunc(code / 100), dir: code % 10, i: Math.floor(k / cols), j: k % cols }));
  const period = (t) => ([2, 6].includes(t) ? 2 : [1, 3, 4, 7, 8, 10].includes(t) ? 4 : 1);
  const opens = (t, d) => {
    const shape = { 1: "single", 10: "single", 2: "straight", 6: "straight", 3: "corner", 7: "corner", 4: "tee", 8: "tee", 5: "cross", 9: "cross" }[t];
    if (shape === "cross") return [0, 1, 2, 3];
    if (shape === "straight") return d === 0 ? [0, 2] : d === 1 ? [1, 3] : [];
    if (d < 0 || d > 3) return [];
    if (shape === "single") return [d];
    if (shape === "corner") return [d, (d + 1) % 4];
    if (shape === "tee") return [0, 1, 2, 3].filter((x) => x !== (d + 2) % 4);
    return [];
  };
  const step = [[0, 1], [-1, 0], [0, -1], [1, 0]];
  const turn = (t, d) => (period(t) === 1 ? d : d + 1 < period(t) ? d + 1 : 0);
  const turning = cells.filter((c) => period(c.type) > 1);
  const taps = new Map(turning.map((c) => [c, 0]));
  const dirOf = (c) => { let d = c.dir; for (let n = taps.get(c) || 0; n > 0; --n) d = turn(c.type, d); return d; };
  const solved = () => {
    const at = (i, j) => (i >= 0 && j >= 0 && i < rows && j < cols ? cells[i * cols + j] : null);
    const start = cells.find((c) => c.type >= 1 && c.type <= 5);
    const seen = new Set([start]);
    for (const queue = [start]; queue.length;) {
      const c = queue.shift();
      for (const o of opens(c.type, dirOf(c))) {
        const n = at(c.i + step[o][0], c.j + step[o][1]);
        if (n && !seen.has(n) && opens(n.type, dirOf(n)).includes((o + 2) % 4)) { seen.add(n); queue.push(n); }
      }
    }
    return cells.every((c) => c.type !== 10 || seen.has(c));
  };
  const search = (k) => {
    if (k === turning.length) return solved();
    for (let n = 0; n < period(turning[k].type); ++n) {
      taps.set(turning[k], n);
      if (search(k + 1)) return true;
    }
    return false;
  };
  if (!search(0)) throw new Error("no solution");
  return turning.filter((c) => taps.get(c) > 0).map((c) => ({ name: `tiles[${c.i},${c.j}]`, taps: taps.get(c) }));
}

export const levelString = (pack, level) => readFileSync(join(repo, `assets/levels/${pack}x${pack}.txt`), "utf8").trim().split("\n")[level];

// The pixels of an 8-bit, non-interlaced RGB or RGBA PNG (as page.screenshot writes them).
export function decodePng(png) {
  let width = 0, height = 0, channels = 0;
  const idat = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at), type = png.toString("latin1", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || ![2, 6].includes(body[9])) throw new Error("not an 8-bit RGB(A) PNG");
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") idat.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const row = width * channels, data = Buffer.alloc(row * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (row + 1)], line = raw.subarray(y * (row + 1) + 1, (y + 1) * (row + 1));
    for (let x = 0; x < row; ++x) {
      const a = x >= channels ? data[y * row + x - channels] : 0, b = y > 0 ? data[(y - 1) * row + x] : 0;
      const c = x >= channels && y > 0 ? data[(y - 1) * row + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      data[y * row + x] = (line[x] + predicted) & 255;
    }
  }
  return { width, height, channels, data };
}
