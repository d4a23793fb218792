// The game's text in a browser is drawn by the browser in the game's own fonts, registered from
// the data package before the first screen: shown with them, and shown (in the browser's stand-in
// face) with a font that does not load or a browser without FontFace, never a screen stuck or bare.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { decodePng, openBrowser, openGame, scenes, waitForScene } from "./support.mjs";

let web;
before(async () => { web = await openBrowser(); });
after(async () => { await web.close(); });

// Dark pixels (the menu's text on its white card) around the "Level: 1" label, in device pixels.
async function inkAtLevelLabel(page) {
  const at = await page.evaluate(() => window.brindlemoor.locate("levelText"));
  assert.ok(at, "no levelText on the menu");
  const shot = decodePng(await page.screenshot({ clip: { x: at.x - 60, y: at.y - 10, width: 120, height: 20 } }));
  let dark = 0;
  for (let i = 0; i < shot.data.length; i += shot.channels) if (shot.data[i] + shot.data[i + 1] + shot.data[i + 2] < 3 * 128) ++dark;
  return dark;
}

describe("the browser's text", () => {
  const cases = [
    { name: "the game's fonts", beforeLoad: null, statuses: ["loaded", "loaded"], says: null },
    {
      name: "fonts that do not load",
      // Every face made from bytes that are no font: the browser rejects it as it would a damaged file.
      beforeLoad: () => {
        const Real = window.FontFace;
        window.FontFace = class extends Real { constructor(family, source, descriptors) { super(family, new Uint8Array(64), descriptors); } };
      },
      statuses: ["error", "error"],
      says: /text: font DejaVuSans\.woff2 does not load .*the browser's sans-serif stands in/,
    },
    { name: "a browser without FontFace", beforeLoad: () => { delete window.FontFace; }, statuses: [], says: null },
  ];
  for (const c of cases) {
    test(`with ${c.name}, the menu comes up with its text`, async () => {
      const context = await web.context();
      const page = await openGame(context, web.url, { beforeLoad: c.beforeLoad || undefined });
      await waitForScene(page, scenes.menu);
      await page.waitForTimeout(400);
      const statuses = await page.evaluate(() =>
        [...document.fonts].filter((f) => f.family.replace(/"/g, "") === "BrindlemoorSans").map((f) => f.status));
      assert.deepEqual(statuses, c.statuses);
      if (c.says) assert.ok(page.gameLog.some((l) => c.says.test(l)), page.gameLog.join("\n"));
      assert.ok((await inkAtLevelLabel(page)) > 150, page.gameLog.join("\n"));
      await context.close();
    });
  }
});
