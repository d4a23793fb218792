// Every screen of a first run in Chromium at a phone's viewport (touch, device pixel ratio
// 2.625, the page's own 50 px banner strip), saved at one pixel a CSS pixel, and every button
// on it measured on the page: its collider's narrower side in CSS pixels, at least 48 (a tile
// of the board 36). Prints the smallest per screen; exits 1 when one is smaller.
//   node docs/screens/phone/browser_screens.mjs WIDTHxHEIGHT...   (BM_WEB_SITE names the site)
import { join } from "node:path";
import { openBrowser, openGame, dump, waitFor, waitForScene, tap, scenes, solve, levelString, repo } from "../../../tests/web/support.mjs";

const out = join(repo, "docs/screens/phone");
const sizes = process.argv.slice(2).map((s) => s.split("x").map(Number));
const browser = await openBrowser();
let tooSmall = 0;

for (const [width, height] of sizes) {
  const context = await browser.context({ viewport: { width, height } });
  const page = await openGame(context, browser.url);
  const pause = (ms) => page.waitForTimeout(ms);
  const shot = async (screen) => {
    await page.screenshot({ path: join(out, `${width}x${height}-${screen}.png`), scale: "css" });
    let smallest = null;
    for (const o of (await dump(page)).objects) {
      if (!o.visible || o.collider !== true) continue;
      const box = await page.evaluate((n) => window.brindlemoor.box(n), o.name);
      if (!box) continue;
      const across = Math.min(box[0], box[1]), least = o.name.startsWith("tiles[") ? 36 : 48;
      if (across < least) {
        ++tooSmall;
        console.log(`${width}x${height} ${screen}: ${o.name} is ${across.toFixed(1)} CSS px (under ${least})`);
      }
      if (!o.name.startsWith("tiles[") && (!smallest || across < smallest.across)) smallest = { name: o.name, across };
    }
    if (smallest) console.log(`| ${width}x${height} | ${screen} | ${smallest.name} | ${smallest.across.toFixed(1)} |`);
  };

  await waitForScene(page, scenes.menu);
  await pause(300);
  await shot("menu");
  await tap(page, "settingsBt");
  await pause(400);
  await shot("settings");
  await page.keyboard.press("Escape");
  await pause(400);
  await tap(page, "playBt");
  await waitForScene(page, scenes.tutorial);
  await pause(300);
  await shot("tutorial");
  for (const tile of ["tile1", "tile2", "tile2", "tile3", "tile3", "tile5"]) {
    await tap(page, tile);
    await pause(350);
  }
  await pause(3000);
  await shot("tutorial-done");
  await page.touchscreen.tap(width / 2, height * 0.62);
  await waitForScene(page, scenes.packs);
  await pause(300);
  await shot("packs");
  await tap(page, "statsBt");
  await waitFor(page, (d) => d.objects.some((o) => o.name === "StatsController"));
  await pause(800);
  await shot("stats");
  await page.keyboard.press("Escape");
  await waitForScene(page, scenes.packs);
  await pause(300);
  await tap(page, "pack8");
  await pause(400);
  await shot("packs-unlock");
  await page.keyboard.press("Escape");
  await pause(400);
  await tap(page, "pack5");
  await waitForScene(page, scenes.chooser);
  await pause(300);
  await shot("levels");
  await tap(page, "buttons[0]");
  await waitForScene(page, scenes.game);
  await pause(300);
  await shot("game");
  await tap(page, "menuBt");
  await pause(700);
  await shot("game-menu");
  await tap(page, "dialogMenuBt");
  await pause(700);
  for (const { name, taps } of solve(levelString(5, 1)))
    for (let k = 0; k < taps; ++k) {
      await tap(page, name);
      await pause(300);
    }
  await pause(3000);
  await shot("solved");
  await page.touchscreen.tap(width / 2, height * 0.62);
  await pause(120);
  await page.screenshot({ path: join(out, `${width}x${height}-fade.png`), scale: "css" });
  await context.close();
}
await browser.close();
process.exit(tooSmall ? 1 : 0);
