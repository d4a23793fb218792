// The browser game's figures beside the browser peer's (Net from Debian's sgt-puzzles, built by
// scripts/web_peer.sh), from one run: both sites served from loopback (no gzip on the wire),
// one headless Debian chromium at a phone's viewport (412x915, DPR 2.625, touch), the two games
// alternating, fresh storage each round, medians of ROUNDS rounds at CPU 1x and 4x
// (CDP Emulation.setCPUThrottlingRate). Prints a Markdown table.
//   node bench/web_figures.mjs [--rounds N] [--game SITE] [--peer SITE] [--before SITE]
// (--before: an earlier build of the game, measured in the same rounds, in a column of its own)
// (tests/web's packages must be installed: cd tests/web && npm ci)
//
// How each figure is taken, the same for both games:
//   playable      navigation to the first playable frame: ours the page mark the game sets when
//                 the first screen's fade-in has ended, Net's when its page shows the puzzle
//                 (drawn before it is shown)
//   bytes before  gzip -9 sizes of the files whose fetch ended before that (service workers off)
//   first visit   every file the server handed out during a visit with service workers on,
//                 from navigation until the worker is ready and the server has been quiet 1.5 s
//   still screen  requestAnimationFrame callbacks that ran, and the main thread's task time
//                 (CDP Performance.getMetrics TaskDuration), over 2 s of a settled screen
//   tap           from the touch's event time to the time of the first frame that shows a draw
//                 on the page's canvases (or offscreen ones they show) made after it (drawImage, putImageData, WebGL draws): the
//                 frame whose rendering ends after the draw
//   tap CPU       main-thread task time in the 2 s after a second tap, minus 2 s of the screen
//                 standing still before it (after the first tap, which starts the sound)
//   wasm memory   the WebAssembly memory's size once the first screen stands still
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { gzipSync } from "node:zlib";
import { serve } from "../scripts/web_serve.mjs";
import { launchChromium, levelString, median, phone, repo, scenes, site as gameSite, solve, tap, waitForScene } from "../tests/web/support.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const rounds = Number(option("--rounds", 5));
const peerSite = option("--peer", null) || execFileSync("bash", [join(repo, "scripts/web_peer.sh")], { encoding: "utf8", stdio: ["ignore", "pipe", "inherit"] }).trim();
const sites = { game: option("--game", gameSite), peer: peerSite };
if (option("--before", null)) sites.before = option("--before", null);

const SETTLE_MS = 3000;  // after the first playable frame: the screens' opening animations
const STILL_MS = 2000;

// In every page before its own scripts: counts animation-frame callbacks, notes draws on a canvas
// of the document and the first touch while armed, keeps the WebAssembly memory, and marks
// Net's first playable frame.
function probe() {
  const f = (window.__figures = { rafCalls: 0, armed: false, touchAt: null, draws: [], memory: null });
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => { ++f.rafCalls; callback(t); });
  // A draw on an offscreen canvas counts too: only a canvas of the document hands one over.
  const drawn = function () {
    if (f.armed && this.canvas && (this.canvas.isConnected || (window.OffscreenCanvas && this.canvas instanceof OffscreenCanvas))) f.draws.push(performance.now());
  };
  const wrap = (proto, names) => {
    for (const name of names) {
      const original = proto[name];
      proto[name] = function (...a) { drawn.call(this); return original.apply(this, a); };
    }
  };
  wrap(CanvasRenderingContext2D.prototype, ["drawImage", "putImageData"]);
  if (window.OffscreenCanvasRenderingContext2D) wrap(OffscreenCanvasRenderingContext2D.prototype, ["drawImage", "putImageData"]);
  wrap(WebGLRenderingContext.prototype, ["drawArrays", "drawElements"]);
  if (window.WebGL2RenderingContext) wrap(WebGL2RenderingContext.prototype, ["drawArrays", "drawElements"]);
  addEventListener("touchstart", (e) => { if (f.armed && f.touchAt === null) f.touchAt = e.timeStamp; }, { capture: true, passive: true });
  const keep = (imports) => (result) => {
    const instance = result.instance || result;
    const isMemory = (v) => v instanceof WebAssembly.Memory;
    f.memory = Object.values(instance.exports || {}).find(isMemory) || Object.values((imports && imports.env) || {}).find(isMemory) || f.memory;
    return result;
  };
  const instantiate = WebAssembly.instantiate, streaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiate = (source, imports) => instantiate(source, imports).then(keep(imports));
  if (streaming) WebAssembly.instantiateStreaming = (source, imports) => streaming(source, imports).then(keep(imports));
  document.addEventListener("DOMContentLoaded", () => {
    const puzzle = document.getElementById("puzzle");
    if (!puzzle) return;
    const shown = () => {
      if (puzzle.style.display === "none" || performance.getEntriesByName("net-playable").length) return false;
      performance.mark("net-playable");
      return true;
    };
    if (!shown()) new MutationObserver((_, o) => { if (shown()) o.disconnect(); }).observe(puzzle, { attributes: true });
  });
}

// What differs between the two games: how the page says it is playable, and how to reach the
// game screen and a tile to tap.
const games = {
  game: {
    name: "Brindlemoor",
    playable: "brindlemoor-playable",
    screens: ["menu", "game"],
    // A player past the lesson (stored as the game stores it, then the page loaded again) goes
    // menu -> pack selection -> level 1 of 5x5.
    async toGameScreen(page, throttle) {
      await page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open("brindlemoor", 1);
        open.onsuccess = () => {
          const tx = open.result.transaction("prefs", "readwrite");
          tx.objectStore("prefs").put(JSON.stringify({ "com.DefaultCompany.Brindlemoor.tutorial": 1 }), "values");
          tx.oncomplete = () => { open.result.close(); resolve(); };
          tx.onerror = () => reject(tx.error);
        };
        open.onerror = () => reject(open.error);
      }));
      // Loaded again (a reload cut short by the page's own work is tried once more).
      await page.reload().catch(() => page.goto(page.url()));
      await throttle();
      await waitForMark(page, this.playable);
      await tap(page, "playBt");
      await waitForScene(page, scenes.packs);
      await page.waitForTimeout(500);
      await tap(page, "playBt");
      await waitForScene(page, scenes.game);
    },
    async tilePoint(page) {
      // A corner next to the one tile that solves the level (turned twice): its taps never solve it.
      const tile = "tiles[3,3]";
      if (solve(levelString(5, 1)).some((t) => t.name === tile)) throw new Error(`${tile} is part of level 1's solution`);
      return page.evaluate((n) => window.brindlemoor.locate(n), tile);
    },
  },
  peer: {
    name: "Net",
    playable: "net-playable",
    screens: ["game"],  // its one screen: the board
    async toGameScreen() {},
    async tilePoint(page) {  // the middle of its board
      return page.evaluate(() => {
        const box = document.getElementById("puzzlecanvas").getBoundingClientRect();
        return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
      });
    },
  },
};

const files = (dir) => readdirSync(dir).flatMap((n) => (statSync(join(dir, n)).isDirectory() ? files(join(dir, n)) : [join(dir, n)]));
const gzipSizes = (dir) => new Map(files(dir).filter((f) => !f.endsWith("/done")).map((f) => [relative(dir, f), gzipSync(readFileSync(f), { level: 9 }).length]));

const waitForMark = (page, name) =>
  page.waitForFunction((n) => performance.getEntriesByName(n).length > 0, name, { timeout: 60000 });
const markTime = (page, name) => page.evaluate((n) => performance.getEntriesByName(n)[0].startTime, name);

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "TaskDuration").value;
}

// rAF callbacks and main-thread milliseconds over STILL_MS of whatever the page does now.
async function still(page, cdp) {
  const calls0 = await page.evaluate(() => window.__figures.rafCalls);
  const cpu0 = await taskSeconds(cdp);
  await page.waitForTimeout(STILL_MS);
  const cpu1 = await taskSeconds(cdp);
  const calls1 = await page.evaluate(() => window.__figures.rafCalls);
  return { raf: calls1 - calls0, cpu: (cpu1 - cpu0) * 1000 };
}

// Milliseconds from the touch to the first frame that shows a draw made after it (the frame's
// time, as its animation-frame callbacks get it: a draw made in them or before them shows in it).
async function tapToFrame(page, at) {
  const ends = page.evaluate(() => new Promise((resolve) => {
    const f = window.__figures;
    f.armed = true;
    f.touchAt = null;
    f.draws = [];
    const ends = [];  // [the frame's time, the end of its rendering]
    const channel = new MessageChannel();
    channel.port1.onmessage = (e) => ends.push([e.data, performance.now()]);
    let frames = 0;
    const frame = (t) => {
      channel.port2.postMessage(t);  // runs once this frame's rendering is done
      if (++frames < 45) requestAnimationFrame(frame);
      else setTimeout(() => { f.armed = false; resolve({ ends, touchAt: f.touchAt, draws: f.draws }); }, 50);
    };
    requestAnimationFrame(frame);
  }));
  await page.waitForTimeout(50);
  await page.touchscreen.tap(at.x, at.y);
  const { ends: frameEnds, touchAt, draws } = await ends;
  const draw = draws.find((t) => t >= touchAt);
  const shown = draw === undefined ? undefined : frameEnds.find(([, end]) => end >= draw);
  return touchAt === null || shown === undefined ? NaN : Math.max(0, shown[0] - touchAt);
}

// One round of one game at one CPU rate: a cold load (service workers off), its figures.
async function round(browser, key, url, rate) {
  const g = games[key];
  const context = await browser.newContext({ ...phone, serviceWorkers: "block" });
  await context.addInitScript(probe);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const throttle = () => cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await throttle();
  await page.goto(url);
  await waitForMark(page, g.playable);
  const out = { playable: await markTime(page, g.playable) };
  const playableAt = out.playable;
  out.fetched = await page.evaluate((t) => [...new Set(performance.getEntriesByType("resource")
    .filter((r) => r.responseEnd <= t).map((r) => new URL(r.name).pathname))], playableAt);
  await page.waitForTimeout(SETTLE_MS);
  if (g.screens.includes("menu")) out.menu = await still(page, cdp);
  out.memory = await page.evaluate(() => (window.__figures.memory ? window.__figures.memory.buffer.byteLength : NaN));
  await g.toGameScreen(page, throttle);
  await page.waitForTimeout(SETTLE_MS);
  out.game = await still(page, cdp);
  const at = await g.tilePoint(page);
  out.tap = await tapToFrame(page, at);
  // The first touch starts the sound: the baseline for the second tap is the screen standing
  // still after it.
  await page.waitForTimeout(STILL_MS);
  out.touched = await still(page, cdp);
  const cpu0 = await taskSeconds(cdp);
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForTimeout(STILL_MS);
  out.tapCpu = (await taskSeconds(cdp) - cpu0) * 1000 - out.touched.cpu;
  await context.close();
  return out;
}

// A first visit with service workers on: what the server handed out, in gzip -9 bytes.
async function firstVisit(browser, key, url, served) {
  const context = await browser.newContext({ ...phone, serviceWorkers: "allow" });
  await context.addInitScript(probe);
  const page = await context.newPage();
  served.length = 0;
  await page.goto(url);
  await waitForMark(page, games[key].playable);
  await page.evaluate(() => ("serviceWorker" in navigator && navigator.serviceWorker.getRegistrations().then((r) => r.length)
    ? Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 20000))]) : null));
  for (let quiet = 0, seen = -1; quiet < 1500; quiet = served.length === seen ? quiet + 100 : 0, seen = served.length)
    await page.waitForTimeout(100);
  const list = [...served];
  await context.close();
  return list;
}

games.before = { ...games.game, name: "Brindlemoor before" };
const keys = Object.keys(sites);  // the games, in the order of the table's columns
const columns = ["before", "game", "peer"].filter((k) => keys.includes(k));
const servers = {}, served = {}, urls = {}, sizes = {}, results = {}, visits = {};
for (const key of keys) {
  served[key] = [];
  sizes[key] = gzipSizes(sites[key]);
  results[key] = { 1: [], 4: [] };
  visits[key] = [];
}
for (const key of Object.keys(sites)) {
  servers[key] = await serve(sites[key], "127.0.0.1", 0, (path) => served[key].push(path));
  urls[key] = `http://127.0.0.1:${servers[key].address().port}/`;
}
const gz = (key, paths) => paths.reduce((s, p) => s + (sizes[key].get(p.replace(/^\/+/, "") || "index.html") || 0), 0);
const browser = await launchChromium();
const version = browser.version();
try {
  for (let r = 0; r < rounds; ++r) {
    const order = r % 2 ? [...keys].reverse() : keys;
    for (const rate of [1, 4]) for (const key of order) results[key][rate].push(await round(browser, key, urls[key], rate));
    for (const key of order) visits[key].push(gz(key, await firstVisit(browser, key, urls[key], served[key])));
  }
} finally {
  await browser.close();
  for (const s of Object.values(servers)) await new Promise((r) => s.close(r));
}

// The table.
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const ms = (n) => (Number.isNaN(n) ? "—" : `${n.toFixed(n < 10 ? 1 : 0)} ms`);
const med = (key, rate, pick) => median(results[key][rate].map(pick).filter((v) => v !== undefined && !Number.isNaN(v)));
const siteSize = (key) => [...sizes[key].values()].reduce((s, n) => s + n, 0);
const before = (key) => {
  const lists = results[key][1].map((o) => o.fetched);
  const weights = lists.map((l) => gz(key, l));
  const typical = lists[weights.indexOf(median(weights))];
  const parts = typical.map((p) => [p.replace(/^\/+/, "") || "index.html", gz(key, [p])]).sort((a, b) => b[1] - a[1]);
  return `${kb(median(weights))} (${parts.slice(0, 4).map(([p, n]) => `${p} ${(n / 1024).toFixed(1)}`).join(", ")})`;
};
const visit = (key) => `${kb(median(visits[key]))} of ${kb(siteSize(key))} (${((100 * median(visits[key])) / siteSize(key)).toFixed(0)} %)`;
const stillCell = (key, rate, screen) => {
  if (!results[key][rate][0][screen]) return "";
  return `${med(key, rate, (o) => o[screen].raf)} / ${ms(med(key, rate, (o) => o[screen].cpu))}`;
};
const memory = (key) => `${(med(key, 1, (o) => o.memory) / 2 ** 20).toFixed(1)} MB`;
const row = (label, cell, goal) => [label, ...columns.map(cell), goal];
const rows = [row("gzip bytes fetched before the first playable frame", before, "≤ 650 KB"),
  row("first visit, service workers allowed: bytes fetched in all, of the site's", visit, "≤ site + 5 %")];
for (const rate of [1, 4]) {
  const at = rate === 1 ? "" : ", CPU 4×";
  rows.push(row(`navigation → first playable frame${at}`, (k) => ms(med(k, rate, (o) => o.playable)), rate === 4 ? "≤ 800 ms" : ""));
  rows.push(row(`still screen 2 s, menu: rAF callbacks / main-thread CPU${at}`, (k) => stillCell(k, rate, "menu"), "≤ 10 / ≤ 5 ms"));
  rows.push(row(`still screen 2 s, game screen: rAF callbacks / main-thread CPU${at}`, (k) => stillCell(k, rate, "game"), "≤ 10 / ≤ 5 ms"));
  rows.push(row(`still screen 2 s, game screen after the first touch (sound started)${at}`, (k) => stillCell(k, rate, "touched"), ""));
  rows.push(row(`tap → first changed frame${at}`, (k) => ms(med(k, rate, (o) => o.tap)), "≤ 17 ms"));
  rows.push(row(`one tap's main-thread CPU, minus the still screen's${at}`, (k) => ms(med(k, rate, (o) => o.tapCpu)), "≤ Net's"));
  rows.push(row(`main-thread CPU in the 2 s after a tap, all of it${at}`, (k) => ms(med(k, rate, (o) => o.tapCpu + o.touched.cpu)), ""));
}
rows.push(row("wasm linear memory after load", memory, "≤ 28 MB"));

const cpu = readFileSync("/proc/cpuinfo", "utf8").match(/model name\s*:\s*(.*)/)?.[1] ?? "?";
const load = readFileSync("/proc/loadavg", "utf8").split(" ")[0];
console.log(`Taken ${new Date().toISOString().slice(0, 16).replace("T", " ")} UTC on ${cpu} (load ${load}), headless chromium ${version}, 412x915 at DPR 2.625, medians of ${rounds} rounds each, games alternating.\n`);
console.log(`| figure | ${columns.map((k) => games[k].name).join(" | ")} | goal |\n|${"---|".repeat(columns.length + 2)}`);
for (const r of rows) console.log(`| ${r.join(" | ")} |`);
