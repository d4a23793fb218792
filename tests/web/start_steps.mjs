// Where the time to the first frame goes: the cold loads budgets.mjs measures (service workers
// blocked, fresh storage), with the page's fetches and the game's start marks, as medians.
//   node start_steps.mjs [--loads N] [--markdown]
import { median, openBrowser } from "./support.mjs";

const args = process.argv.slice(2);
const loads = Number(args[args.indexOf("--loads") + 1]) || (args.includes("--loads") ? 0 : 7);
const markdown = args.includes("--markdown");
// In the order they happen (the three fetches run side by side); each row's share is the time
// since the latest step before it.
const steps = [
  ["brindlemoor.js fetched", "brindlemoor.js"],
  ["brindlemoor.data fetched", "brindlemoor.data"],
  ["brindlemoor.wasm fetched", "brindlemoor.wasm"],
  ["main called (compiled, instantiated, data unpacked)", "brindlemoor-main"],
  ["storage read (IDBFS folder, preferences)", "brindlemoor-storage-read"],
  ["game made (window, renderer, first screen's objects)", "brindlemoor-game-made"],
  ["first frame drawn (the menu under its opaque fade)", "brindlemoor-first-frame"],
  ["second frame drawn (the menu's pictures, the fade begun)", "brindlemoor-second-frame"],
  ["first playable frame (the menu's fade-in over)", "brindlemoor-playable"],
];

const web = await openBrowser();
const times = steps.map(() => []);
try {
  for (let n = 0; n < loads; ++n) {
    const context = await web.context({ serviceWorkers: "block" });
    const page = await context.newPage();
    await page.goto(web.url);
    await page.waitForFunction(() => performance.getEntriesByName("brindlemoor-playable").length > 0, null, { timeout: 20000 });
    const at = await page.evaluate((names) => names.map((name) => {
      const mark = performance.getEntriesByName(name, "mark")[0];
      if (mark) return mark.startTime;
      const fetched = performance.getEntriesByType("resource").find((r) => r.name.endsWith("/" + name));
      return fetched ? fetched.responseEnd : null;
    }), steps.map((s) => s[1]));
    at.forEach((t, k) => { if (t !== null) times[k].push(t); });
    await context.close();
  }
} finally {
  await web.close();
}

const rows = steps.map(([label], k) => [label, median(times[k])]);
if (markdown) console.log("| step | after navigation | since the steps before |\n|---|---|---|");
rows.forEach(([label, t], k) => {
  const since = t - Math.max(0, ...rows.slice(0, k).map((r) => r[1]));
  if (markdown) console.log(`| ${label} | ${t.toFixed(0)} ms | ${since.toFixed(0)} ms |`);
  else console.log(`${label.padEnd(56)} ${t.toFixed(0).padStart(5)} ms  ${("+" + since.toFixed(0)).padStart(5)} ms`);
});
if (!markdown) console.log(`(medians of ${loads} cold loads)`);
