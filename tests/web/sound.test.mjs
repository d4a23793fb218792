// The page's sound through the browser's Web Audio: what plays on a tap and what the sound
// switch keeps silent, the music's stream while the page is hidden, the audio context asleep
// after a silence, and a clip the browser cannot decode.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { dump, openBrowser, openGame, scenes, tap, waitFor, waitForScene } from "./support.mjs";

let web;
before(async () => { web = await openBrowser(); });
after(async () => { await web.close(); });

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
