// Progress carried between browsers from the statistics screen: exported as a download,
// imported in a fresh browser (its own IndexedDB) from the file picked in the page's dialog after the
// game has shown what changes; the stored values are then the same. An import undone leaves
// the records that were there before it, in every tab.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { dump, object, openBrowser, openGame, scenes, storedPrefs, storePrefs, tap, waitFor, waitForScene } from "./support.mjs";

const BACKUP = "pref:com.ottervane.brindlemoor.import_backup";
const PASSED_5 = "com.vasterop.connect.passed_5_str";
const STARS_5 = "com.ottervane.brindlemoor.stars_5";
const SOUND = "com.DefaultCompany.Brindlemoor.sound";

let web;
before(async () => { web = await openBrowser(); });
after(async () => { await web.close(); });

// The statistics' export: the downloaded file's text.
async function exportedText(page) {
  const download = page.waitForEvent("download");
  await tap(page, "exportBt");
  const file = await download;
  assert.equal(file.suggestedFilename(), "brindlemoor-progress.json");
  const chunks = [];
  for await (const c of await file.createReadStream()) chunks.push(c);
  await waitFor(page, (d) => object(d, "alertDialog")?.visible);
  await tap(page, "alertCloseBt");
  return Buffer.concat(chunks).toString("utf8");
}

// A progress text as the game writes one: the checksum is FNV-1a (from the game's own offset
// basis) over the values as JSON, keys sorted.
function progressText(values) {
  const sorted = Object.fromEntries(Object.entries(values).sort(([a], [b]) => (a < b ? -1 : 1)));
  let h = 1469598103934665603n;
  for (const c of Buffer.from(JSON.stringify(sorted), "utf8")) h = ((h ^ BigInt(c)) * 0x100000001b3n) & 0xffffffffffffffffn;
  return JSON.stringify({ format: "brindlemoor-progress", version: 1, values: sorted, checksum: h.toString(16).padStart(16, "0") });
}

// The paste dialog given `text`, and the replacement taken once the game has told the changes.
async function importText(page, text) {
  await tap(page, "importBt");
  await page.waitForSelector("#bm-import textarea");
  await page.fill("#bm-import textarea", text);
  await page.click("#bm-import-ok");
  await waitFor(page, (d) => object(d, "importDialog")?.visible);
  await tap(page, "importReplaceBt");
}

async function openStats(page) {
  await waitForScene(page, scenes.menu);
  await page.waitForTimeout(600);
  await tap(page, "statsBt");
  await waitForScene(page, scenes.stats);
  await page.waitForTimeout(300);
}

describe("progress between browsers", () => {
  test("exported in one browser and imported in a fresh one, the stored values are the same", async () => {
    const one = await web.context();
    const first = await openGame(one, web.url);
    const values = {
      "com.ottervane.brindlemoor.stars_5": "3231",
      "com.vasterop.connect.passed_5_str": 5,
      "com.vasterop.connect.curr_5_str": 5,
      "com.ottervane.brindlemoor.daily": "20261220:3;20261221:2",
      "com.ottervane.brindlemoor.timer": 1,
      "com.DefaultCompany.Brindlemoor.tutorial": 1,
    };
    await storePrefs(first, Object.fromEntries(Object.entries(values).map(([k, v]) => ["pref:" + k, v])));
    await first.reload();
    await openStats(first);
    assert.equal(object(await dump(first), "statsLevels5")?.text, "4 / 300 solved");
    const text = await exportedText(first);
    const kept = await storedPrefs(first);
    await one.close();

    const two = await web.context();
    const second = await openGame(two, web.url);
    await openStats(second);
    await tap(second, "importBt");
    // The downloaded file picked in the dialog, Import pressed at once (it waits for the
    // file's text; it took the empty field before).
    await second.waitForSelector("#bm-import-file");
    await second.setInputFiles("#bm-import-file", { name: "brindlemoor-progress.json", mimeType: "application/json", buffer: Buffer.from(text) });
    await second.click("#bm-import-ok");
    const asked = await waitFor(second, (d) => object(d, "importDialog")?.visible);
    assert.match(object(asked, "importText").text, /stars 5x5: 0 → 9/);
    await tap(second, "importReplaceBt");
    const done = await waitFor(second, (d) => object(d, "statsLevels5")?.text === "4 / 300 solved");
    assert.equal(object(done, "statsStars5").text, "★ 9 / 900");

    // Every value the first browser stored is stored the same in the second, which exports
    // the same text.
    const stored = await storedPrefs(second);
    const prefs = Object.keys(kept).filter((k) => k.startsWith("pref:") && k !== BACKUP);
    assert.ok(prefs.length >= Object.keys(values).length, JSON.stringify(kept));
    for (const key of prefs) assert.deepEqual(stored[key], kept[key], key);
    await tap(second, "alertCloseBt");
    assert.equal(await exportedText(second), text);
    await two.close();
  });

  test("an import undone leaves exactly the records that were there, and another tab does not bring them back", async () => {
    const context = await web.context();
    const page = await openGame(context, web.url), other = await openGame(context, web.url);
    await waitForScene(other, scenes.menu);
    await openStats(page);
    const before = await storedPrefs(page);
    const values = { [PASSED_5]: 5, [STARS_5]: "3231", "com.ottervane.brindlemoor.daily": "20261220:3" };
    await importText(page, progressText(values));
    await waitFor(page, (d) => object(d, "statsLevels5")?.text === "4 / 300 solved");
    await waitFor(other, (d) => d.prefs[PASSED_5] === 5);  // told by the importing tab
    await tap(page, "alertCloseBt");
    await tap(page, "undoImportBt");
    await waitFor(page, (d) => object(d, "statsLevels5")?.text === "0 / 300 solved");
    assert.deepEqual(await storedPrefs(page), before);

    // The other tab forgets the removed keys, and its next save stores only its own change.
    await waitFor(other, (d) => !(PASSED_5 in d.prefs) && !(STARS_5 in d.prefs) && !(BACKUP.slice(5) in d.prefs));
    await tap(other, "soundBt");
    await waitFor(page, (d) => d.prefs[SOUND] === 0);
    assert.deepEqual(await storedPrefs(page), { ...before, ["pref:" + SOUND]: 0 });
    await context.close();
  });
});
