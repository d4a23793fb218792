// The browser game's budgets, measured and printed (never asserted in a test):
//   page weight   every file of the site gzipped (-9), against 1.2 MB
//   first frame   navigation start to the first drawn frame, median of 7 cold loads, against 400 ms
//   still screen  frames drawn in 2 s on the settled menu, against 0
//   turn          the rate of drawn frames while a tile turns, CPU throttled 4x, against 60 fps
//   node budgets.mjs [--markdown]
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { gzipSync } from "node:zlib";
import { median, openBrowser, openGame, scenes, site, tap, waitFor, waitForScene } from "./support.mjs";

const markdown = process.argv.includes("--markdown");
const files = (dir) => readdirSync(dir).flatMap((n) => (statSync(join(dir, n)).isDirectory() ? files(join(dir, n)) : [join(dir, n)]));
const weights = files(site).map((f) => ({ file: relative(site, f), raw: statSync(f).size, gzip: gzipSync(readFileSync(f), { level: 9 }).length }));
const kb = (n) => (n / 1024).toFixed(1) + " KB";
const total = weights.reduce((s, w) => s + w.gzip, 0);

const web = await openBrowser();
try {
  const firstFrames = [];
  for (let n = 0; n < 7; ++n) {
    const context = await web.context({ serviceWorkers: "block" });
    const page = await context.newPage();
    await page.goto(web.url);
    await page.waitForFunction(() => performance.getEntriesByName("brindlemoor-first-frame").length > 0, null, { timeout: 20000 });
    firstFrames.push(await page.evaluate(() => performance.getEntriesByName("brindlemoor-first-frame")[0].startTime));
    await context.close();
  }

  const context = await web.context();
  const page = await openGame(context, web.url);
  await page.waitForTimeout(1500);
  const stillBefore = await page.evaluate(() => window.brindlemoor.draws());
  await page.waitForTimeout(2000);
  const still = (await page.evaluate(() => window.brindlemoor.draws())) - stillBefore;

  await tap(page, "playBt");
  await waitForScene(page, scenes.tutorial);
  await page.waitForTimeout(1000);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  // The frames that drew something while the tile turned (0.15 s), timed by the browser.
  const recording = page.evaluate(() => new Promise((resolve) => {
    const drawn = [];
    let last = window.brindlemoor.draws();
    const start = performance.now();
    const look = (t) => {
      const now = window.brindlemoor.draws();
      if (now > last) drawn.push(t);
      last = now;
      if (t - start < 1200) requestAnimationFrame(look);
      else resolve(drawn);
    };
    requestAnimationFrame(look);
  }));
  await page.waitForTimeout(100);
  await tap(page, "tile1");
  const drawn = await recording;
  const gaps = drawn.slice(1).map((t, k) => t - drawn[k]);
  const turnFps = gaps.length ? 1000 / median(gaps) : 0;
  const slowest = gaps.length ? Math.max(...gaps) : 0;
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await context.close();

  const rows = [
    ["page weight (gzip)", kb(total), "≤ 1200 KB", weights.sort((a, b) => b.gzip - a.gzip).slice(0, 4).map((w) => `${w.file} ${kb(w.gzip)}`).join(", ")],
    ["first frame after navigation", `${median(firstFrames).toFixed(0)} ms`, "≤ 400 ms", `median of ${firstFrames.length}: ${firstFrames.map((t) => t.toFixed(0)).join(", ")} ms`],
    ["frames drawn on a still screen", `${still} in 2 s`, "0", "the menu, settled"],
    ["tile turn, CPU throttled 4×", `${turnFps.toFixed(0)} fps`, "60 fps", `${drawn.length} frames drawn, median gap ${median(gaps)?.toFixed(1)} ms, slowest ${slowest.toFixed(1)} ms`],
  ];
  if (markdown) {
    console.log("| budget | measured | target | detail |\n|---|---|---|---|");
    for (const r of rows) console.log(`| ${r.join(" | ")} |`);
  } else {
    for (const r of rows) console.log(`${r[0].padEnd(32)} ${r[1].padEnd(12)} (${r[2]})  ${r[3]}`);
  }
} finally {
  await web.close();
}
