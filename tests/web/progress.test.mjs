// Progress carried between browsers from the statistics screen: exported as a download,
// imported in a fresh browser (its own IndexedDB) through the page's paste dialog after the
// game has shown what changes; the stored values are then the same.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { dump, object, openBrowser, openGame, scenes, storedPrefs, storePrefs, tap, waitFor, waitForScene } from "./support.mjs";

const BACKUP = "pref:com.ottervane.brindlemoor.import_backup";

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
    await second.waitForSelector("#bm-import textarea");
    await second.fill("#bm-import textarea", text);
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
});
