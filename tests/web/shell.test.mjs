// The page around the game on a phone: the menu's back leaves for real (or the game goes on),
// a reload adds no history entry, the menu's Share and Invite act, the daily returns to the
// menu, and the share sheet is handed files of a type it takes.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { dump, object, openBrowser, openGame, scenes, tap, waitFor, waitForScene } from "./support.mjs";

let web;
before(async () => { web = await openBrowser(); });
after(async () => { await web.close(); });

const historyLength = (page) => page.evaluate(() => history.length);

// The game opened in a new tab, as a link does: the game is that tab's first page.
async function openInNewTab(context, url) {
  const opener = await context.newPage();
  await opener.goto("about:blank");
  const [page] = await Promise.all([opener.waitForEvent("popup"), opener.evaluate((u) => { window.open(u); }, url)]);
  page.gameLog = [];
  page.on("console", (m) => page.gameLog.push(m.text()));
  await waitFor(page, (d) => d.frame > 2);
  return page;
}

// The game answers: Play leads on (a fresh player meets the lesson) and frames are drawn.
async function expectRunning(page, where) {
  await waitForScene(page, scenes.menu);
  const drawn = await page.evaluate(() => window.brindlemoor.draws());
  await tap(page, "playBt");
  await waitForScene(page, scenes.tutorial).catch((e) => { throw new Error(`${where}: ${e.message}`); });
  assert.ok((await page.evaluate(() => window.brindlemoor.draws())) > drawn, where);
}

// Web Share as a phone's browser has it, recording what it is handed: files only of the
// concrete types a share sheet takes (a wildcard such as image/* is refused).
function recordingShareSheet() {
  window.shared = [];
  navigator.canShare = (data) => !data.files || data.files.every((f) => /^image\/(png|jpeg|gif|webp)$/.test(f.type));
  navigator.share = async (data) => {
    window.shared.push({ title: data.title, text: data.text, url: data.url,
                         files: (data.files || []).map((f) => ({ name: f.name, type: f.type })) });
  };
}

describe("the page around the game", () => {
  test("from the tab's first page, and after reloads, the menu's back keeps the game running", async () => {
    const context = await web.context();
    const page = await openInNewTab(context, web.url);
    assert.equal(await historyLength(page), 2);  // the page's entry and the back gesture's
    for (let n = 0; n < 2; ++n) {
      await page.reload();
      await waitFor(page, (d) => d.frame > 2);
    }
    assert.equal(await historyLength(page), 2, "a reload adds no entry");
    await waitForScene(page, scenes.menu);

    await page.goBack();  // the back gesture on the menu: nothing came before, so the game stays
    await page.waitForTimeout(1500);
    assert.equal(await historyLength(page), 2);
    await expectRunning(page, "after the back gesture");
    await page.goBack();  // the lesson's back key: to the menu
    await waitForScene(page, scenes.menu);
    await page.keyboard.press("Escape");  // the back key itself
    await page.waitForTimeout(1500);
    assert.equal(await historyLength(page), 2);
    await expectRunning(page, "after the back key");
    await context.close();
  });

  test("after reloads the menu's back goes back to the page before the game, and coming back finds it running", async () => {
    for (const how of ["gesture", "key"]) {
      const context = await web.context();
      const page = await context.newPage();
      await page.goto("about:blank");
      page.gameLog = [];
      page.on("console", (m) => page.gameLog.push(m.text()));
      await page.goto(web.url);
      await waitFor(page, (d) => d.frame > 2);
      await page.reload();
      await waitFor(page, (d) => d.frame > 2);
      assert.equal(await historyLength(page), 3);
      await waitForScene(page, scenes.menu);
      if (how === "gesture") await page.goBack();
      else await page.keyboard.press("Escape");
      await page.waitForURL("about:blank");

      await page.goForward();
      await waitFor(page, (d) => d.frame > 2);
      assert.equal(await historyLength(page), 3, how);
      await expectRunning(page, `back on the game (${how})`);
      await context.close();
    }
  });

  test("in the installed app's window the menu's back closes the window", async () => {
    const context = await web.context();
    await context.addInitScript(() => {
      const own = window.matchMedia.bind(window);
      window.matchMedia = (q) => (/display-mode: standalone/.test(q) ? { matches: true, media: q } : own(q));
    });
    const app = await openInNewTab(context, web.url);
    await waitForScene(app, scenes.menu);
    const closed = app.waitForEvent("close");
    // The key is answered in its own event: the window may be gone before the key comes up.
    await app.keyboard.press("Escape").catch(() => {});
    await closed;
    await context.close();
  });

  test("the installed app's window the system opened takes the back gesture with no history entry and closes from the menu", async () => {
    const context = await web.context();
    await context.addInitScript(() => {
      const own = window.matchMedia.bind(window);
      window.matchMedia = (q) => (/display-mode: standalone/.test(q) ? { matches: true, media: q } : own(q));
    });
    const app = await context.newPage();
    app.gameLog = [];
    app.on("console", (m) => app.gameLog.push(m.text()));
    await app.evaluate((u) => location.replace(u), web.url);  // the window's one entry, as the system opens it
    await waitFor(app, (d) => d.frame > 2);
    assert.equal(await historyLength(app), 1);
    await waitForScene(app, scenes.menu);
    await tap(app, "playBt");
    await waitForScene(app, scenes.tutorial);
    await app.evaluate(() => Module.brindlemoorPage.watcher.requestClose());  // the back gesture
    await waitForScene(app, scenes.menu);
    assert.equal(await historyLength(app), 1);
    const closed = app.waitForEvent("close");
    await app.keyboard.press("Escape").catch(() => {});
    await closed;
    await context.close();
  });

  test("the menu's Share hands the page's address to the share sheet and Invite opens the social network's login", async () => {
    const context = await web.context();
    await context.addInitScript(recordingShareSheet);
    const page = await openGame(context, web.url);
    await waitForScene(page, scenes.menu);
    await tap(page, "fbShareBt");
    const shared = await page.waitForFunction(() => window.shared.length > 0 && window.shared).then((h) => h.jsonValue());
    const address = new URL(web.url);
    assert.deepEqual(shared, [{ title: "Game Brindlemoor", text: "Play Brindlemoor with me!", url: address.origin + address.pathname, files: [] }]);

    await tap(page, "fbInviteBt");
    await waitFor(page, () => page.gameLog.some((l) => l.startsWith("FB init completed")));
    await page.waitForTimeout(300);
    await page.goBack();  // the back gesture cancels the login prompt: the invite flow's message
    const d = await waitFor(page, (x) => object(x, "alertDialog")?.visible);
    assert.equal(object(d, "alertText").text, "User cancelled\nlogin!");
    assert.equal(d.scene, scenes.menu);
    await context.close();
  });

  test("the manifest names the app and shows it narrow and wide, each picture of its stated size", async () => {
    const context = await web.context();
    const page = await context.newPage();
    const base = new URL("manifest.webmanifest", web.url);
    const manifest = await (await page.request.get(base.href)).json();
    assert.equal(manifest.id, "./");
    assert.ok(manifest.description.length > 20);
    assert.deepEqual(manifest.screenshots.map((s) => s.form_factor).sort(), ["narrow", "wide"]);
    for (const shot of manifest.screenshots) {
      const png = await (await page.request.get(new URL(shot.src, base).href)).body();
      assert.equal(png.toString("latin1", 12, 16), "IHDR", shot.src);
      const [w, h] = [png.readUInt32BE(16), png.readUInt32BE(20)];
      assert.equal(`${w}x${h}`, shot.sizes, shot.src);
      assert.equal(shot.type, "image/png");
      assert.ok(shot.form_factor === "wide" ? w > h : h > w, shot.src);
      assert.ok(png.length < 20000, `${shot.src}: ${png.length} bytes`);
    }
    await context.close();
  });

  test("the daily offers no next level, shares its screen as image/png and returns to the menu", async () => {
    const context = await web.context();
    await context.addInitScript(recordingShareSheet);
    const page = await openGame(context, web.url);
    await waitForScene(page, scenes.menu);
    await tap(page, "dailyBt");
    await waitForScene(page, scenes.game);
    await page.waitForTimeout(600);
    await tap(page, "menuBt");
    let d = await waitFor(page, (x) => object(x, "menuDialog")?.visible);
    assert.equal(object(d, "nextBt").visible, false);
    assert.equal(object(d, "levelBt").visible, true);
    await page.waitForTimeout(400);
    await tap(page, "dialogScreenshotBt");
    const shared = await page.waitForFunction(() => window.shared.length > 0 && window.shared).then((h) => h.jsonValue());
    assert.equal(shared.length, 1);
    assert.deepEqual(shared[0].files, [{ name: "vasterop.png", type: "image/png" }]);
    assert.equal(shared[0].title, "Game Brindlemoor");
    assert.match(shared[0].text, /^Link Download Game: https:\/\/.+\/store\/apps\/details\?id=com\.ottervane\.brindlemoor$/);

    await page.goBack();  // an unsolved board asks first
    await waitFor(page, (x) => object(x, "confirmDialog")?.visible);
    await tap(page, "yesBt");
    await waitForScene(page, scenes.menu);
    d = await dump(page);
    assert.equal(d.scene, scenes.menu);
    await context.close();
  });
});
