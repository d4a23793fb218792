// The browser game at a phone's viewport, played by touch alone: the lesson and a level,
// sharing, what is kept across reloads and closed pages, the back gesture, offline, and the
// sound through the browser's Web Audio.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { decodePng, dump, levelString, object, openBrowser, openGame, scenes, solve, storedPrefs, storePrefs, tap, waitFor, waitForScene, waitForStill } from "./support.mjs";

const PASSED_5 = "com.vasterop.connect.passed_5_str";
const TUTORIAL = "com.DefaultCompany.Brindlemoor.tutorial";
const SOUND = "com.DefaultCompany.Brindlemoor.sound";
const MUSIC = "com.DefaultCompany.Brindlemoor.music";
const BOARD = "com.ottervane.brindlemoor.board";

let web;
before(async () => { web = await openBrowser(); });
after(async () => { await web.close(); });

// A tap that turns a tile, then the quarter turn's animation (0.15 s) is let run out: the
// tile stands a quarter turn clockwise from where it was, and the game has settled since.
async function turn(page, name) {
  const from = object(await dump(page), name).rotation;
  await tap(page, name);
  const turned = (d) => (((object(d, name).rotation - (from - 90)) % 360) + 360) % 360 === 0;
  await waitFor(page, turned);
  await waitForStill(page);
}

// Every button the screen shows is pressed inside the viewport: a phone narrower than 9:16
// (412x915 is 9:20) shows the scenes letterboxed, never cut at the sides.
async function expectButtonsOnScreen(page, where) {
  const { width, height } = page.viewportSize();
  const shown = (await dump(page)).objects.filter((o) => o.visible && o.collider === true);
  assert.ok(shown.length > 3, where);
  for (const o of shown) {
    const at = await page.evaluate((n) => window.brindlemoor.locate(n), o.name);
    assert.ok(at && at.x >= 0 && at.x <= width && at.y >= 0 && at.y <= height, `${where}: ${o.name} at ${JSON.stringify(at)}`);
  }
}

// From the menu of a fresh player through the lesson to the pack selection.
async function throughTheLesson(page) {
  await tap(page, "playBt");
  await waitForScene(page, scenes.tutorial);
  await page.waitForTimeout(600);  // the fade in
  // Each tile takes its taps one at a time; a touch handled twice would turn one too far.
  for (const tile of ["tile1", "tile2", "tile2", "tile3", "tile3", "tile5"]) await turn(page, tile);
  await page.waitForTimeout(1300);
  await page.touchscreen.tap(206, 700);
  await waitForScene(page, scenes.packs);
  await page.waitForTimeout(600);
}

// From the menu of a player past the lesson to the game screen on the current level, through
// the pack selection (each screen's fade-in let pass before the next tap).
async function playFromMenu(page) {
  await waitForScene(page, scenes.menu);
  await page.waitForTimeout(600);
  await tap(page, "playBt");
  await waitForScene(page, scenes.packs);
  await page.waitForTimeout(600);
  await tap(page, "playBt");
  await waitForScene(page, scenes.game);
  await page.waitForTimeout(600);
}

// Level 1 of the 5x5 pack, played from the pack selection, up to its solved board.
async function solveLevelOne(page) {
  await tap(page, "playBt");
  await waitForScene(page, scenes.game);
  await page.waitForTimeout(600);
  for (const { name, taps } of solve(levelString(5, 1))) for (let n = 0; n < taps; ++n) await turn(page, name);
  await waitFor(page, (d) => object(d, "screenshotBt")?.visible);
}

describe("a phone's browser", () => {
  test("a fresh player goes through the lesson, solves level 1 and shares it (downloaded without Web Share)", async () => {
    const context = await web.context();
    const page = await openGame(context, web.url);
    assert.equal((await dump(page)).scene, scenes.menu);
    await expectButtonsOnScreen(page, "menu");
    await throughTheLesson(page);
    await expectButtonsOnScreen(page, "packs");
    await solveLevelOne(page);

    // Headless chromium has no file sharing: the picture is downloaded instead.
    await page.waitForTimeout(1500);  // the completion sequence
    const download = page.waitForEvent("download");
    await tap(page, "screenshotBt");
    const file = await download;
    assert.match(file.suggestedFilename(), /\.png$/);
    const bytes = await new Promise(async (resolve) => {
      const chunks = [];
      const stream = await file.createReadStream();
      stream.on("data", (c) => chunks.push(c)).on("end", () => resolve(Buffer.concat(chunks)));
    });
    assert.deepEqual([...bytes.subarray(1, 4)], [...Buffer.from("PNG")]);

    // A tap on the solved board moves on, and the progress is stored.
    await page.waitForTimeout(500);
    await page.touchscreen.tap(206, 500);
    const next = await waitFor(page, (d) => d.prefs[PASSED_5] === 2);
    assert.equal(next.scene, scenes.game);
    await context.close();
  });

  test("a setting and the progress survive a reload", async () => {
    const context = await web.context();
    const page = await openGame(context, web.url);
    await waitForScene(page, scenes.menu);  // a touch during the fade in is not a press
    await tap(page, "soundBt");
    await throughTheLesson(page);
    const before = (await dump(page)).prefs;
    assert.equal(before[TUTORIAL], 1);
    assert.equal(before[SOUND], 0);

    await page.reload();
    const after = await waitFor(page, (d) => d.frame > 2);
    assert.deepEqual(after.prefs, before);
    // The lesson done, Play goes to the packs.
    await page.waitForTimeout(600);
    await tap(page, "playBt");
    await waitForScene(page, scenes.packs);
    await context.close();
  });

  test("a value flushed just before the page is closed is kept", async () => {
    const context = await web.context();
    const page = await openGame(context, web.url);
    await page.waitForTimeout(600);
    await tap(page, "soundBt");
    // Close within the frame that flushed the change: nothing waits for IndexedDB.
    await page.evaluate((key) => new Promise((resolve) => {
      const look = () => (window.brindlemoor.dump().prefs[key] === 0 ? resolve() : requestAnimationFrame(look));
      look();
    }), SOUND);
    await page.close();
    const again = await openGame(context, web.url);
    assert.equal((await dump(again)).prefs[SOUND], 0);
    await context.close();
  });

  test("a stored record that does not read back is set aside and the game starts afresh", async () => {
    const context = await web.context();
    const page = await openGame(context, web.url);
    await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open("brindlemoor", 1);
      open.onsuccess = () => {
        const tx = open.result.transaction("prefs", "readwrite");
        tx.objectStore("prefs").put('{"com.DefaultCompany.Brindlemoor.sound": [1]', "values");
        tx.oncomplete = () => { open.result.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
    }));
    await page.reload();
    const d = await waitFor(page, (x) => x.frame > 2);
    assert.deepEqual(d.prefs, {});
    assert.ok(page.gameLog.some((l) => /do not read back; kept aside as values\.broken-/.test(l)), page.gameLog.join("\n"));
    const kept = await page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open("brindlemoor", 1);
      open.onsuccess = () => {
        const all = open.result.transaction("prefs").objectStore("prefs").getAllKeys();
        all.onsuccess = () => resolve(all.result);
      };
    }));
    assert.ok(kept.some((k) => k.startsWith("values.broken-")), String(kept));
    await context.close();
  });

  test("two tabs each keep what they saved, and each learns of the other's saves", async () => {
    const context = await web.context();
    const a = await openGame(context, web.url), b = await openGame(context, web.url);
    await waitForScene(a, scenes.menu);
    await waitForScene(b, scenes.menu);
    await throughTheLesson(a);
    await waitFor(b, (d) => d.prefs[TUTORIAL] === 1);  // told by tab A
    await tap(b, "soundBt");  // tab B saves while its screen still shows the old state
    await waitFor(a, (d) => d.prefs[SOUND] === 0);
    const c = await openGame(context, web.url);
    const kept = (await dump(c)).prefs;
    assert.equal(kept[TUTORIAL], 1);
    assert.equal(kept[SOUND], 0);
    await context.close();
  });

  test("a read of the store that fails leaves what is stored alone and plays on in memory", async () => {
    const context = await web.context();
    const first = await openGame(context, web.url);
    await storePrefs(first, { ["pref:" + PASSED_5]: 3, ["pref:" + TUTORIAL]: 1 });
    await first.close();
    const failing = await openGame(context, web.url, {
      beforeLoad: () => { IDBObjectStore.prototype.getAll = () => { throw new DOMException("simulated failure", "UnknownError"); }; },
    });
    assert.deepEqual((await dump(failing)).prefs, {});
    assert.ok(failing.gameLog.some((l) => /cannot be read \(.*simulated failure\), progress is kept for this visit only/.test(l)), failing.gameLog.join("\n"));
    await waitForScene(failing, scenes.menu);
    await tap(failing, "soundBt");
    await waitFor(failing, (d) => d.prefs[SOUND] === 0);  // in memory
    await failing.close();
    const again = await openGame(context, web.url);
    assert.deepEqual((await dump(again)).prefs, { [PASSED_5]: 3, [TUTORIAL]: 1 });
    await context.close();
  });

  test("stored values are checked one by one: the bad ones are set aside under the date, the rest kept", async () => {
    const cases = [
      { name: "entries of their own",
        stored: { ["pref:" + SOUND]: 0, ["pref:" + TUTORIAL]: 1.5, ["pref:" + MUSIC]: true, "pref:big": 2 ** 40, "pref:list": [1], values: { not: "text" } },
        kept: { [SOUND]: 0 }, aside: [TUTORIAL, MUSIC, "big", "list", "values"] },
      { name: "the single record of earlier versions",
        stored: { values: JSON.stringify({ [SOUND]: 0, [PASSED_5]: 2, [MUSIC]: 0.5 }) },
        kept: { [SOUND]: 0, [PASSED_5]: 2 }, aside: ["values"] },
    ];
    for (const c of cases) {
      const context = await web.context();
      const page = await openGame(context, web.url);
      await storePrefs(page, c.stored);
      await page.reload();
      const d = await waitFor(page, (x) => x.frame > 2);
      assert.deepEqual(d.prefs, c.kept, c.name);
      assert.ok(page.gameLog.some((l) => /stored values do not read back; kept aside as values\.broken-.*, the others are kept/.test(l)), page.gameLog.join("\n"));
      const stored = await storedPrefs(page);
      const asideKeys = Object.keys(stored).filter((k) => k.startsWith("values.broken-"));
      assert.equal(asideKeys.length, 1, c.name);
      const when = Date.parse(asideKeys[0].slice("values.broken-".length));
      assert.ok(Math.abs(when - Date.now()) < 60000, asideKeys[0]);
      assert.deepEqual(Object.keys(stored[asideKeys[0]]).sort(), [...c.aside].sort(), c.name);
      // What is kept is stored as entries of its own; nothing bad is left where it was.
      assert.deepEqual(Object.fromEntries(Object.entries(stored).filter(([k]) => !k.startsWith("values.broken-"))),
        Object.fromEntries(Object.entries(c.kept).map(([k, v]) => ["pref:" + k, v])), c.name);
      await context.close();
    }
  });

  test("a level is solved at par by touch, turning each tile the shorter way with the turn-direction button", async () => {
    const context = await web.context();
    const page = await openGame(context, web.url);
    // Level 10 of the 5x5 pack: one of its tiles is a single turn anticlockwise, three clockwise.
    await storePrefs(page, { ["pref:" + TUTORIAL]: 1, ["pref:" + PASSED_5]: 10, ["pref:com.vasterop.connect.curr_5_str"]: 10 });
    await page.reload();
    await waitFor(page, (d) => d.frame > 2);
    await playFromMenu(page);

    const level = levelString(5, 10);
    const [, cols, ...codes] = level.split(",").map(Number);
    const period = (name) => {
      const [i, j] = name.match(/\d+/g).map(Number);
      return [2, 6].includes(Math.trunc(codes[i * cols + j] / 100)) ? 2 : 4;
    };
    // A tile wanting three clockwise turns takes one anticlockwise.
    const plan = solve(level).map(({ name, taps }) => ({ name, back: taps > period(name) / 2, taps: taps > period(name) / 2 ? period(name) - taps : taps }));
    assert.ok(plan.some((p) => p.back), "the level has a tile that is shorter anticlockwise");
    assert.equal(object(await dump(page), "levelText").text, "Level: 10");
    let back = false;
    for (const { name, back: wanted, taps } of plan) {
      if (wanted !== back) {
        await tap(page, "turnModeBt");
        back = wanted;
        await waitFor(page, (d) => object(d, "turnModeBt").sprite === (back ? "btn_turn_mode_ac" : "btn_turn_mode_cw"));
      }
      for (let n = 0; n < taps; ++n) {
        const from = object(await dump(page), name).rotation;
        await tap(page, name);
        const to = from + (back ? 90 : -90);
        await waitFor(page, (d) => ((((object(d, name).rotation - to) % 360) + 360) % 360 === 0) || object(d, "screenshotBt")?.visible);
        await waitForStill(page);
      }
    }
    await waitFor(page, (d) => object(d, "screenshotBt")?.visible);
    const solved = await dump(page);
    assert.equal(object(solved, "moveText").text.replace("Move", "Par"), object(solved, "parText").text);
    await page.touchscreen.tap(206, 600);  // on: the stars are stored with the progress
    await waitFor(page, (d) => String(d.prefs["com.ottervane.brindlemoor.stars_5"]).charAt(9) === "3");
    await context.close();
  });

  test("a board in progress survives a reload and a new tab, and leaving the level starts it afresh", async () => {
    const context = await web.context();
    let page = await openGame(context, web.url);
    await storePrefs(page, { ["pref:" + TUTORIAL]: 1 });
    // One turn of the solution's first tile, then one of another tile that turns: unsolved.
    const first = solve(levelString(5, 1))[0].name;
    const [, cols, ...codes] = levelString(5, 1).split(",").map(Number);
    const k = codes.findIndex((c, at) => [2, 3, 4, 6, 7, 8].includes(Math.trunc(c / 100)) && `tiles[${Math.floor(at / cols)},${at % cols}]` !== first);
    const second = `tiles[${Math.floor(k / cols)},${k % cols}]`;
    const openLevel = async (p) => {
      await waitForScene(p, scenes.menu);
      await p.waitForTimeout(600);
      await tap(p, "playBt");
      await waitForScene(p, scenes.packs);
      await p.waitForTimeout(600);
      await tap(p, "playBt");
      await waitForScene(p, scenes.game);
      await p.waitForTimeout(600);
      return dump(p);
    };
    const board = (d) => d.objects.filter((o) => o.name.startsWith("tiles[")).map((o) => `${o.name}:${(((o.rotation % 360) + 360) % 360)}`).join(" ");
    await page.reload();
    await waitFor(page, (d) => d.frame > 2);
    const fresh = await openLevel(page);
    await turn(page, first);
    const turned = await dump(page);
    assert.equal(object(turned, "moveText").text, "Move: 1");

    await page.reload();  // the page is hidden as it goes
    await waitFor(page, (d) => d.frame > 2);
    const resumed = await openLevel(page);
    assert.equal(object(resumed, "moveText").text, "Move: 1");
    assert.equal(board(resumed), board(turned));
    assert.ok(object(resumed, "undoBt").visible);

    await turn(page, second);
    const twice = await dump(page);
    // The phone hides the tab (another app comes up) and later discards it; a new tab opens.
    await page.evaluate(() => {
      for (const [name, value] of [["visibilityState", "hidden"], ["hidden", true]])
        Object.defineProperty(document, name, { value, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    let kept = "";
    for (let n = 0; n < 100 && !kept.includes(" u="); ++n) {
      await page.waitForTimeout(50);
      kept = String((await storedPrefs(page))["pref:" + BOARD] ?? "");
    }
    assert.match(kept, /^pack 5 level 1\n1 /);
    await page.close();
    page = await openGame(context, web.url);
    const again = await openLevel(page);
    assert.equal(object(again, "moveText").text, "Move: 2");
    assert.equal(board(again), board(twice));

    // Restart leaves the level: the next visit starts afresh.
    await tap(page, "menuBt");
    await page.waitForTimeout(500);
    await tap(page, "restartBt");
    await page.waitForTimeout(300);
    await tap(page, "yesBt");
    await page.waitForTimeout(1500);
    await page.reload();
    await waitFor(page, (d) => d.frame > 2);
    const afresh = await openLevel(page);
    assert.equal(object(afresh, "moveText").text, "Move: 0");
    assert.equal(board(afresh), board(fresh));
    await context.close();
  });

  test("the data folder is written to IndexedDB when the page is hidden, and read back on the next visit", async () => {
    const context = await web.context();
    const page = await openGame(context, web.url);
    // What IDBFS keeps of the folder, and a phone hiding the page (switching apps) while it runs.
    const kept = () => page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open("/data");
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains("FILE_DATA")) return resolve([]);
        const keys = db.transaction("FILE_DATA").objectStore("FILE_DATA").getAllKeys();
        keys.onsuccess = () => { db.close(); resolve(keys.result.map(String)); };
      };
    }));
    const hideAndShow = () => page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
      delete document.visibilityState;
    });
    const waitKept = async (file) => {
      for (let n = 0; n < 100 && !(await kept()).includes(file); ++n) await page.waitForTimeout(50);
      assert.ok((await kept()).includes(file), `${file} in ${await kept()}`);
    };
    await hideAndShow();
    await waitKept("/data/brindlemoor.log");
    // The next visit finds the last one's log in the folder and keeps it as the older one.
    await page.reload();
    await waitFor(page, (d) => d.frame > 2);
    await hideAndShow();
    await waitKept("/data/brindlemoor.log.1");
    await context.close();
  });

  test("the back gesture closes the in-game menu, leaves screens and, from the menu, the page", async () => {
    const context = await web.context();
    const page = await context.newPage();
    await page.goto("about:blank");
    page.gameLog = [];
    await page.goto(web.url);
    await waitFor(page, (d) => d.frame > 2);
    await throughTheLesson(page);
    await tap(page, "playBt");
    await waitForScene(page, scenes.game);
    await page.waitForTimeout(600);
    await tap(page, "menuBt");
    await waitFor(page, (d) => object(d, "menuDialog")?.visible);

    await page.goBack();
    const closed = await waitFor(page, (d) => !object(d, "menuDialog")?.visible);
    assert.equal(closed.scene, scenes.game);
    await page.waitForTimeout(400);
    await page.goBack();  // an unsolved level asks before it goes to the packs
    await waitFor(page, (d) => object(d, "confirmDialog")?.visible);
    await tap(page, "yesBt");
    await waitForScene(page, scenes.packs);
    await page.waitForTimeout(600);
    await page.goBack();  // the third counted leave action: the menu comes with an interstitial
    await waitForScene(page, scenes.menu);
    await page.waitForTimeout(600);
    await page.goBack();  // closes the interstitial, like the phone's back key
    await page.waitForTimeout(400);
    assert.equal((await dump(page)).scene, scenes.menu);
    await page.goBack();  // the menu's back key quits: the page goes back to where it was opened from
    await page.waitForURL("about:blank");
    await context.close();
  });

  // A still screen asks the browser for no animation frames (a phone's battery); a touch
  // wakes the game, and the tile turns.
  test("a still screen runs no animation frames, and a tap wakes it", async () => {
    const context = await web.context();
    await context.addInitScript(() => {
      window.animationFrames = 0;
      const ask = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => ask((t) => { ++window.animationFrames; callback(t); });
    });
    const page = await openGame(context, web.url);
    const stillFor = async (ms) => {
      await waitForStill(page);
      await page.waitForTimeout(1000);  // the sound device sleeps after half a second of silence
      const before = await page.evaluate(() => window.animationFrames);
      await page.waitForTimeout(ms);
      return (await page.evaluate(() => window.animationFrames)) - before;
    };
    await waitForScene(page, scenes.menu);
    assert.equal(await stillFor(1000), 0, "the menu");
    await tap(page, "playBt");
    await waitForScene(page, scenes.tutorial);
    assert.equal(await stillFor(1000), 0, "the lesson's board");
    await turn(page, "tile1");
    assert.equal(await stillFor(1000), 0, "after the turn");
    await context.close();
  });

  // Quitting ends the game's loop for good. Where leaving the page does nothing at once (an
  // installed window with no page to go back to, here a history that does not move), the page
  // shown again must not wake the ended loop.
  test("after quitting from the menu, the page shown again raises no page error", async () => {
    const context = await web.context();
    const page = await openGame(context, web.url);
    await waitForScene(page, scenes.menu);
    await page.evaluate(() => { history.go = () => {}; window.close = () => {}; });
    await page.goBack();  // the menu's back key quits
    await page.waitForFunction(() => !Module.brindlemoorPage.armed);  // left, as far as the page can
    await page.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));  // shown again
    await page.waitForTimeout(300);
    assert.deepEqual(page.gameLog.filter((l) => l.startsWith("page error")), []);
    await context.close();
  });

  // The 2D canvas shows the software renderer's frames (whole ones through the fades, only
  // the changed rectangles while a tile turns, a new frame when the phone turns): what the
  // player sees matches WebGL's picture, at the device's own pixels, neither blurred,
  // darkened, see-through, misplaced nor stale.
  test("the WebGL and the 2D-canvas paths show the same screens at the device pixel ratio", async () => {
    const shots = { webgl: [], canvas: [] };
    const expectDevicePixels = async (page, where) => {
      const size = await page.evaluate(() => [document.getElementById("canvas").width, devicePixelRatio * innerWidth]);
      assert.ok(Math.abs(size[0] - size[1]) <= 1, `${where}: canvas ${size[0]} pixels wide for ${size[1]} device pixels`);
    };
    for (const path of ["webgl", "canvas"]) {
      const context = await web.context();
      const url = new URL(web.url);
      url.searchParams.set("renderer", path);
      const page = await openGame(context, url.href);
      assert.ok(page.gameLog.includes(`renderer: ${path} as the address asks`), page.gameLog.join("\n"));
      await expectDevicePixels(page, path);
      await tap(page, "playBt");
      await waitForScene(page, scenes.tutorial);
      await page.waitForTimeout(600);
      await turn(page, "tile1");
      await page.waitForTimeout(300);
      shots[path].push(decodePng(await page.screenshot()));
      await page.setViewportSize({ width: 915, height: 412 });  // the phone turned
      await waitFor(page, (d) => d.frame > 0);
      await page.waitForTimeout(600);
      await expectDevicePixels(page, `${path}, turned`);
      shots[path].push(decodePng(await page.screenshot()));
      await context.close();
    }
    shots.webgl.forEach((webgl, k) => {
      const canvas = shots.canvas[k];
      assert.deepEqual([canvas.width, canvas.height, canvas.channels], [webgl.width, webgl.height, webgl.channels]);
      let sum = 0, far = 0;
      for (let i = 0; i < webgl.data.length; ++i) {
        const d = Math.abs(webgl.data[i] - canvas.data[i]);
        sum += d;
        if (d > 40) ++far;
      }
      // The two rasterise edges a little differently: about 0.5 levels apart on average and
      // 0.4 % of the values far apart; a frame at the size in points (blurred) gives 1.7 and 1.1 %.
      assert.ok(sum / webgl.data.length < 1.0 && far / webgl.data.length < 0.0075,
                `shot ${k}: mean difference ${(sum / webgl.data.length).toFixed(2)}, ${((100 * far) / webgl.data.length).toFixed(2)} % far apart`);
    });
  });

  // On the 2D path the frame goes to an offscreen canvas beneath and small layers over what
  // changes (the turning tiles, the move counter), or beneath alone once there are many layers.
  // Composed as the page stacks them, they
  // must give the frame itself, every pixel, each layer laid exactly over its place: no layer
  // stale, none misplaced, nothing beneath left out of date where no layer covers it.
  test("the 2D canvas's layers over the turning tiles compose to the frame, each in its place", async () => {
    const context = await web.context();
    const url = new URL(web.url);
    url.searchParams.set("renderer", "canvas");
    const page = await openGame(context, url.href);
    await storePrefs(page, { ["pref:" + TUTORIAL]: 1 });
    await page.reload();
    await waitFor(page, (d) => d.frame > 2);
    await playFromMenu(page);
    const solution = new Set(solve(levelString(5, 1)).map((t) => t.name));
    // A block of neighbours (their layers overlap), more of them than there are layers (the
    // last go beneath).
    const tiles = [0, 1, 2].flatMap((i) => [0, 1, 2].map((j) => `tiles[${i},${j}]`));
    assert.ok(!tiles.some((n) => solution.has(n)));
    for (const tile of tiles) await turn(page, tile);
    const shown = await page.evaluate(() => {
      const t = Module.brindlemoorCanvas;
      const w = t.screen.width, h = t.screen.height, frame = t.image;
      const picture = t.context.getImageData(0, 0, w, h).data;
      for (const layer of t.layers) {  // in the order the page stacks them
        const pixels = layer.context.getImageData(0, 0, layer.w, layer.h).data;
        for (let y = 0; y < layer.h; ++y) picture.set(pixels.subarray(y * layer.w * 4, (y + 1) * layer.w * 4), ((layer.y + y) * w + layer.x) * 4);
      }
      let wrong = 0;
      for (let y = 0; y < h; ++y)
        for (let x = 0; x < w; ++x)
          for (let c = 0; c < 3; ++c) if (picture[(y * w + x) * 4 + c] !== frame.data[(y * frame.width + x) * 4 + c]) ++wrong;
      const box = t.holder.firstChild.getBoundingClientRect();
      const sx = box.width / w, sy = box.height / h;
      const misplaced = t.layers.filter((l) => {
        const r = l.element.getBoundingClientRect();
        return [r.left - (box.left + l.x * sx), r.top - (box.top + l.y * sy), r.width - l.w * sx, r.height - l.h * sy].some((d) => Math.abs(d) > 0.01);
      }).length;
      return { layers: t.layers.length, wrong, misplaced };
    });
    assert.ok(shown.layers >= 2, `${shown.layers} layers`);
    assert.deepEqual({ wrong: shown.wrong, misplaced: shown.misplaced }, { wrong: 0, misplaced: 0 }, `${shown.layers} layers`);
    await context.close();
  });

  // The other screens' art and the sounds come in a second package once the menu stands; a
  // screen asked for before it has come waits under its fade, and is drawn whole when it comes.
  test("a screen whose art has not come yet waits for it under its fade, then shows whole", async () => {
    const context = await web.context();
    let asked = 0;
    await context.route("**/brindlemoor-rest.data", (route) => (++asked, route.abort()));
    const page = await openGame(context, web.url);
    await tap(page, "playBt");
    await page.waitForTimeout(1500);
    const waiting = await dump(page);
    assert.equal(waiting.scene, scenes.menu);
    assert.ok(object(waiting, "fadeImage").visible, "the menu is covered by its fade while it waits");
    assert.ok(asked >= 1);
    await context.unroute("**/brindlemoor-rest.data");
    await waitForScene(page, scenes.tutorial);  // asked for again while the screen waits
    assert.ok(!page.gameLog.some((l) => /cannot load|no picture|cannot be read/.test(l)), page.gameLog.join("\n"));
    await context.close();
  });

  // The page's own background shows until the first frame: a colour other than the frame's
  // flashes (a light page, then the black of the menu under its fade).
  test("the page's background before the first frame is the colour the first frame starts with", async () => {
    const context = await web.context();
    await context.addInitScript(() => {
      // The frame goes to a page canvas's context, or to an offscreen one shown over it.
      for (const kind of [CanvasRenderingContext2D, globalThis.OffscreenCanvasRenderingContext2D].filter(Boolean)) {
        const put = kind.prototype.putImageData;
        kind.prototype.putImageData = function (image, ...rest) {
          if (!window.firstFrame) {
            const at = (x, y) => Array.from(image.data.subarray((y * image.width + x) * 4, (y * image.width + x) * 4 + 3));
            const w = this.canvas.width, h = this.canvas.height;
            window.firstFrame = [at(w >> 1, h >> 1), at(2, 2), at(w - 3, 2), at(w >> 1, h >> 3)];  // all but the banner at the bottom
          }
          return put.call(this, image, ...rest);
        };
      }
    });
    const url = new URL(web.url);
    url.searchParams.set("renderer", "canvas");  // the frame's pixels are read where the canvas gets them
    const page = await openGame(context, url.href);
    const { frame, page: background } = await page.evaluate(() => ({
      frame: window.firstFrame,
      page: getComputedStyle(document.body).backgroundColor.match(/\d+/g).slice(0, 3).map(Number),
    }));
    for (const pixel of frame) assert.deepEqual(pixel, background, `first frame ${JSON.stringify(frame)}, page ${background}`);
    await context.close();
  });

  test("after the first visit the game starts again without the network", async () => {
    const context = await web.context();
    const page = await openGame(context, web.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    const d = await waitFor(page, (x) => x.frame > 2);
    assert.equal(d.scene, scenes.menu);
    await tap(page, "playBt");
    await waitForScene(page, scenes.tutorial);
    await context.close();
  });
});

// The page's sound (here rather than in a file of its own: the browser test files run side by
// side, and one more of them loads the machine enough to upset the others' timed fades).
const sound = (page) => page.evaluate(() => Module.brindlemoorSound.state());
// Polls the page's sound until `test` holds for its state.
async function soundUntil(page, test, what) {
  let last;
  for (let n = 0; n < 100; ++n) {
    last = await sound(page);
    if (test(last)) return last;
    await page.waitForTimeout(50);
  }
  assert.fail(`${what}: ${JSON.stringify(last)}\n${page.gameLog.join("\n")}`);
}
// The menu, once the second package (the sounds) is in and the sound has opened.
async function menuWithSound(context, beforeLoad) {
  const page = await openGame(context, web.url, { beforeLoad });
  await waitForScene(page, scenes.menu);
  await soundUntil(page, (s) => s.context !== "none", "the sound opens once the sounds are in");
  return page;
}

describe("the page's sound", () => {
  test("a click plays only while the sound is on, and the context sleeps after the silence", async () => {
    const context = await web.context();
    const page = await menuWithSound(context);
    await tap(page, "soundBt");  // on: the click is heard, then the sound turns off
    await soundUntil(page, (s) => s.started === 1 && s.context === "running", "the click started the context");
    await soundUntil(page, (s) => s.asleep && s.context === "suspended", "asleep after half a second of silence");
    await tap(page, "soundBt");  // off: turns it on silently
    await page.waitForTimeout(300);
    assert.equal((await dump(page)).prefs["com.DefaultCompany.Brindlemoor.sound"], 1);
    assert.deepEqual(await sound(page), { context: "suspended", asleep: true, voices: 0, started: 1 }, "no source while the sound was off");
    await tap(page, "soundBt");  // the next click wakes it
    await soundUntil(page, (s) => s.started === 2 && !s.asleep && s.context === "running", "the click woke the context");
    assert.ok(!page.gameLog.some((l) => /^sound:|page error/.test(l)), page.gameLog.join("\n"));
    await context.close();
  });

  test("the music streams, pauses while the page is hidden and plays on when it is shown", async () => {
    const context = await web.context();
    const page = await menuWithSound(context, () => {
      window.mediaPlayed = [];
      const play = HTMLMediaElement.prototype.play;
      HTMLMediaElement.prototype.play = function () { if (!window.mediaPlayed.includes(this)) window.mediaPlayed.push(this); return play.call(this); };
    });
    const music = () => page.evaluate(() => window.mediaPlayed.map((m) => ({ paused: m.paused, loop: m.loop })));
    const setHidden = (hidden) => page.evaluate((hidden) => {
      Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await tap(page, "musicBt");
    for (let n = 0; n < 60 && JSON.stringify(await music()) !== '[{"paused":false,"loop":true}]'; ++n) await page.waitForTimeout(50);
    assert.deepEqual(await music(), [{ paused: false, loop: true }], "one looping element plays the music");
    await setHidden(true);
    await soundUntil(page, (s) => s.context === "suspended", "hidden: the context is suspended");
    assert.deepEqual(await music(), [{ paused: true, loop: true }]);
    await setHidden(false);
    await soundUntil(page, (s) => s.context === "running" && !s.asleep, "shown: the context runs again");
    assert.deepEqual(await music(), [{ paused: false, loop: true }]);
    await tap(page, "musicBt");  // off: the stream stops and, after the click, the context sleeps
    await soundUntil(page, (s) => s.asleep && s.voices === 0, "asleep once the music has stopped");
    assert.deepEqual(await music(), [{ paused: true, loop: true }]);
    await context.close();
  });

  test("a clip the browser cannot decode is said once and plays silently; the game plays on", async () => {
    const context = await web.context();
    const page = await menuWithSound(context, () => {
      AudioContext.prototype.decodeAudioData = function (bytes, ok, failed) {
        const e = new DOMException("Unable to decode audio data", "EncodingError");
        setTimeout(() => failed(e));
        return Promise.reject(e);
      };
    });
    await tap(page, "soundBt");
    await waitFor(page, (d) => d.prefs["com.DefaultCompany.Brindlemoor.sound"] === 0);
    await tap(page, "playBt");
    await waitForScene(page, scenes.tutorial);
    const said = page.gameLog.filter((l) => l.startsWith("sound:"));
    // The effects are decoded whole; the music streams and is never decoded.
    assert.deepEqual(said.map((l) => l.match(/sounds\/(\w+)\./)[1]).sort(), ["click", "lock", "shutter", "success"], said.join("\n"));
    assert.ok(said.every((l) => /cannot decode .* plays silently/.test(l)), said.join("\n"));
    assert.equal((await sound(page)).started, 0);
    assert.ok(!page.gameLog.some((l) => /page error/.test(l)), page.gameLog.join("\n"));
    await context.close();
  });
});
