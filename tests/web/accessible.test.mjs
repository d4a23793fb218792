// The page's accessible layer, read as a screen reader reads it (Chromium's accessibility
// tree over CDP) and played with the keyboard alone: the menu, the packs, the level chooser
// and level 1 of the 5x5 pack solved, every announcement of the live region checked; and the
// device's wishes for reduced motion and a dark scheme.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { decodePng, levelString, object, openBrowser, openGame, scenes, solve, tap, waitFor } from "./support.mjs";

let web;
before(async () => { web = await openBrowser(); });
after(async () => { await web.close(); });

// What a screen reader is given: the tree's nodes that are not ignored, as role and name.
async function readerOf(page) {
  const cdp = await page.context().newCDPSession(page);
  const nodes = async () => (await cdp.send("Accessibility.getFullAXTree")).nodes
    .filter((n) => !n.ignored)
    .map((n) => ({ role: n.role?.value, name: n.name?.value ?? "" }));
  const matches = (n, role, name) => n.role === role && (name instanceof RegExp ? name.test(n.name) : n.name === name);
  // Polls the tree until a node of that role and name is in it; returns its name.
  const find = async (role, name, timeoutMs = 10000) => {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const all = await nodes();
      const hit = all.find((n) => matches(n, role, name));
      if (hit) return hit.name;
      if (Date.now() > until) throw new Error(`no ${role} "${name}" in:\n${all.filter((n) => n.name).map((n) => `${n.role}: ${n.name}`).join("\n")}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  // Every line the live region has been given, in order (the region itself keeps its last few).
  await page.evaluate(() => {
    window.saidLines = [];
    new MutationObserver((changes) => {
      for (const c of changes) for (const n of c.addedNodes) window.saidLines.push(n.textContent);
    }).observe(document.querySelector("#access [role=status]"), { childList: true });
  });
  const said = () => page.evaluate(() => window.saidLines);
  return { nodes, find, said };
}

const focused = (page) => page.evaluate(() => {
  const el = document.activeElement;
  return { role: el.getAttribute("role") || el.localName, name: el.textContent, row: el.dataset?.row, col: el.dataset?.col };
});

// Tab until the focus stands on an item whose name matches; fails after a round of the screen.
async function tabTo(page, role, name) {
  for (let n = 0; n < 40; ++n) {
    const f = await focused(page);
    if (f.role === role && (name instanceof RegExp ? name.test(f.name) : f.name === name)) return f;
    await page.keyboard.press("Tab");
  }
  throw new Error(`Tab never reaches ${role} ${name}`);
}

describe("the browser game for every player", () => {
  test("the keyboard alone opens the 5x5 pack and solves level 1 through the accessible layer", async () => {
    const context = await web.context();
    const page = await openGame(context, web.url);
    const reader = await readerOf(page);
    assert.deepEqual(await page.evaluate(() => document.getElementById("canvas").getAttribute("aria-hidden")), "true");

    // The menu's buttons, with what they show.
    await reader.find("heading", "Brindlemoor");
    for (const name of ["Play", "How to play", "Sound on", "Music off", "Share"]) await reader.find("button", name);
    // A screen reader puts the focus on an item of the page; from there on, keys alone.
    await page.getByRole("button", { name: "Play", exact: true }).focus();
    await page.keyboard.press("Enter");

    // A fresh player meets the lesson first; its Next goes on to the packs.
    await reader.find("heading", "How to play");
    await tabTo(page, "button", "Next");
    await page.keyboard.press("Enter");
    await reader.find("heading", "Packs");
    await reader.find("button", "Pack 8x8, locked");
    await reader.find("button", "Pack 9x9, locked");
    await tabTo(page, "button", /^Pack 5x5, level 1 of \d+, current$/);
    await page.keyboard.press("Enter");

    await reader.find("heading", "Levels, pack 5x5");
    await reader.find("button", "Level 2, locked");
    await tabTo(page, "button", "Level 1, not solved, current");
    await page.keyboard.press("Enter");

    // The board as a grid of 25 cells, read from the top.
    await reader.find("heading", "Level: 1, Size: 5x5");
    await reader.find("grid", "Board");
    const cells = (await reader.nodes()).filter((n) => n.role === "gridcell");
    assert.equal(cells.length, 25);
    assert.match(cells[0].name, /^Row 1, column 1: /);
    assert.match(cells[24].name, /^Row 5, column 5: /);
    assert.ok(cells.some((c) => /^Row \d, column \d: house, opens \w+, joined$/.test(c.name)), cells.map((c) => c.name).join("\n"));

    // The grid is one stop of Tab; the arrows move within it, and the game's cursor follows.
    let at = await tabTo(page, "gridcell", /^Row 3, column 3: /);
    const cursorAt = () => page.evaluate(() => window.brindlemoor.dump().objects.find((o) => o.name === "cursor"));
    const moveTo = async (row, col) => {
      while (Number(at.row) !== row || Number(at.col) !== col) {
        const key = Number(at.row) < row ? "ArrowDown" : Number(at.row) > row ? "ArrowUp" : Number(at.col) < col ? "ArrowRight" : "ArrowLeft";
        await page.keyboard.press(key);
        at = await focused(page);
      }
    };
    const solution = solve(levelString(5, 1)).map(({ name, taps }) => {
      const [i, j] = name.match(/\d+/g).map(Number);
      return { row: 4 - i, col: j, taps };  // row 0 of the level is the bottom one
    });
    const first = solution[0];
    await moveTo(first.row, first.col);
    await page.waitForTimeout(100);
    const cursor = await cursorAt();
    assert.ok(cursor.visible, "the game's cursor shows where the focus is");
    const box = await page.evaluate(() => document.activeElement.getBoundingClientRect().toJSON());
    const canvasPoint = await page.evaluate(() => window.brindlemoor.locate("cursor"));
    assert.ok(Math.abs(canvasPoint.x - (box.x + box.width / 2)) < 2 && Math.abs(canvasPoint.y - (box.y + box.height / 2)) < 2,
      "the focused cell lies over the cursor on the canvas");

    // L locks (a locked tile does not turn), Shift+Space turns back, Enter turns.
    const cellName = () => focused(page).then((f) => f.name);
    const before = await cellName();
    const heard = async (pattern, count) => {
      const until = Date.now() + 5000;
      for (;;) {
        const lines = await reader.said();
        if (lines.length >= count && pattern.test(lines[lines.length - 1])) return lines;
        if (Date.now() > until) throw new Error(`the live region did not say ${pattern}: ${JSON.stringify(lines)}`);
        await page.waitForTimeout(30);
      }
    };
    let heardCount = (await reader.said()).length;
    await page.keyboard.press("l");
    await heard(/^locked$/, ++heardCount);
    await reader.find("gridcell", before + ", locked");
    await page.keyboard.press("Enter");
    await page.waitForTimeout(300);
    assert.equal((await reader.said()).length, heardCount, "a locked tile turned");
    await page.keyboard.press("l");
    await heard(/^unlocked$/, ++heardCount);
    await page.keyboard.press("Shift+Space");
    await heard(/^turned back; now opens [a-z ,]+; \d of \d ends reached$/, ++heardCount);
    await page.keyboard.press("Enter");
    await heard(/^turned; now opens [a-z ,]+; \d of \d ends reached$/, ++heardCount);
    assert.equal(await cellName(), before, "a turn back and a turn leave the tile as it was");

    // The in-game menu is a dialog; Escape closes it and the board comes back.
    await page.keyboard.press("m");
    await reader.find("dialog", "Menu");
    await reader.find("button", "Close menu");
    await page.keyboard.press("Escape");
    await reader.find("grid", "Board");
    at = await tabTo(page, "gridcell", /^Row \d, column \d: /);

    let moves = 2;
    let lines = [];
    for (const { row, col, taps } of solution) {
      await moveTo(row, col);
      for (let n = 0; n < taps; ++n) {
        await page.keyboard.press("Enter");
        ++moves;
        lines = await heard(/^(turned; now opens [a-z ,]+; \d of \d ends reached|Solved in \d+ moves, par \d+, \d stars?)$/, ++heardCount);
        if (/^Solved/.test(lines[lines.length - 1])) ++heardCount;
      }
    }
    // The last turn reaches every end, then the level is solved, in that order.
    lines = await heard(/^Solved in \d+ moves/, heardCount);
    const [ends, total] = lines[lines.length - 2].match(/(\d) of (\d) ends reached$/).slice(1);
    assert.equal(ends, total, lines.join("\n"));
    assert.match(lines[lines.length - 1], new RegExp(`^Solved in ${moves} moves, par \\d+, [0-3] stars?$`));
    await reader.find("StaticText", lines[lines.length - 1]);  // in the status region of the tree

    // Solved: Continue moves on to level 2.
    await reader.find("button", "Continue");
    await page.getByRole("button", { name: "Continue" }).waitFor();
    await tabTo(page, "button", "Continue");
    await page.keyboard.press("Enter");
    await reader.find("heading", "Level: 2, Size: 5x5");
    await context.close();
  });

  // Game clock, not wall time: the lesson's fade-in after Play on the menu, from every frame the
  // game draws (the page looks at the game once each animation frame).
  // `in` is when the cover was clear, `fading` the last frame it was still partly there: a long
  // frame on a busy machine can only make `in` longer, never `fading`.
  async function playTransition(extra) {
    const context = await web.context(extra);
    const page = await openGame(context, web.url);
    await waitFor(page, (d) => !object(d, "fadeImage")?.visible);
    await page.evaluate(() => {
      const frames = (window.__lessonFrames = []);
      const look = () => {
        const d = window.brindlemoor.dump();
        const fade = d.objects.find((o) => o.name === "fadeImage");
        if (frames.length === 0 || frames[frames.length - 1].frame !== d.frame)
          frames.push({ frame: d.frame, scene: d.scene, time: d.time, cover: fade?.visible ? fade.color[3] : 0 });
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    await tap(page, "playBt");
    await waitFor(page, (d) => d.scene === scenes.tutorial && !object(d, "fadeImage")?.visible);
    const frames = (await page.evaluate(() => window.__lessonFrames)).filter((f) => f.scene === scenes.tutorial);
    await context.close();
    const shown = frames[0].time;
    const clear = frames.find((f) => f.cover === 0);
    const fading = frames.filter((f) => f.cover > 0 && f.time <= clear.time).pop();
    return { in: clear.time - shown, fading: fading ? fading.time - shown : 0 };
  }

  test("a device that asks for reduced motion gets a 0.1 s fade-in; others the screens' own fades", async () => {
    const reduced = await playTransition({ reducedMotion: "reduce" });
    const plain = await playTransition({ reducedMotion: "no-preference" });
    // The fade-in, from the first frame of the new screen: under 0.1 s of the game's clock
    // against the screen's own 0.35 s (the cut of the fade-out is checked frame by frame in the
    // engine's tests).
    assert.ok(reduced.fading < 0.1 + 1e-3 && plain.in >= 0.25, JSON.stringify({ reduced, plain }));
  });

  // How light the page's top left corner (the menu's background) is, 0 to 255.
  async function cornerLight(page) {
    await page.waitForTimeout(300);
    const shot = decodePng(await page.screenshot({ clip: { x: 4, y: 4, width: 1, height: 1 } }));
    return Math.round((shot.data[0] + shot.data[1] + shot.data[2]) / 3);
  }

  test("the theme row's \"follow the device\" follows prefers-color-scheme as it changes; a fresh install is light", async () => {
    const context = await web.context({ colorScheme: "dark" });
    const page = await openGame(context, web.url);
    await waitFor(page, (d) => !object(d, "fadeImage")?.visible);
    assert.ok(await cornerLight(page) > 150, "a fresh install is light whatever the device asks");
    await tap(page, "settingsBt");
    await tap(page, "settingsRow4");  // dark
    await tap(page, "settingsRow4");  // follow the device
    await waitFor(page, (d) => object(d, "settingsRow4Label")?.text === "theme: follow the device");
    await tap(page, "settingsCloseBt");
    assert.ok(await cornerLight(page) < 60, "the device asks for dark");
    await page.emulateMedia({ colorScheme: "light" });
    assert.ok(await cornerLight(page) > 150, "and then for light, on the open page");
    await page.emulateMedia({ colorScheme: "dark" });
    await page.reload();
    await waitFor(page, (d) => d.frame > 2 && !object(d, "fadeImage")?.visible);
    assert.ok(await cornerLight(page) < 60, "the choice is kept");
    await context.close();
  });
});
