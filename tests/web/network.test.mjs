// The page's configuration (config.json beside index.html) and the network rules a configured
// cross-promotion server meets in the browser: no redirect is followed, and a body without
// Content-Length stops at the limit instead of being buffered whole.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { openBrowser, openGame, waitFor } from "./support.mjs";

const VERSION = "/vasterop/cpversion";
const TOTAL = 64 << 20;  // far past the 4 MiB limit, and past what socket buffers hold

let web, promo, promoBase;
const seen = { paths: [], bodyBytes: 0, cut: false };

// A cross-promotion server on another loopback port, answering the page (CORS) as `mode` says.
let mode = "ok";
before(async () => {
  web = await openBrowser();
  promo = createServer((req, res) => {
    seen.paths.push(req.url);
    const cors = { "Access-Control-Allow-Origin": "*" };
    if (req.url.startsWith("/promo/elsewhere")) return res.writeHead(200, cors).end("7");
    if (mode === "redirect") return res.writeHead(302, { ...cors, Location: promoBase + "/elsewhere" }).end();
    if (mode === "endless") {
      // 64 MiB in chunks, no Content-Length; stops sending once the page hangs up.
      res.writeHead(200, { ...cors, "Content-Type": "text/plain" });
      const chunk = Buffer.alloc(64 * 1024, 0x35);
      let sent = 0;
      res.on("close", () => { seen.cut = sent < TOTAL; });
      const more = () => {
        while (sent < TOTAL) {
          sent += chunk.length;
          seen.bodyBytes = sent;
          if (!res.write(chunk)) return res.once("drain", more);
        }
        res.end();
      };
      return more();
    }
    res.writeHead(200, cors).end("0");  // version 0: nothing more to fetch
  });
  await new Promise((r) => promo.listen(0, "127.0.0.1", r));
  promoBase = `http://127.0.0.1:${promo.address().port}/promo`;
});
after(async () => { await web.close(); await new Promise((r) => promo.close(r)); });

// Opens the game with `config` (an object, or raw text) served as config.json; null: no file.
async function openWith(config) {
  const context = await web.context();
  await context.route("**/config.json", (route) => config === null
    ? route.fulfill({ status: 404, body: "" })
    : route.fulfill({ status: 200, contentType: "application/json", body: typeof config === "string" ? config : JSON.stringify(config) }));
  return { context, page: await openGame(context, web.url) };
}
const logged = (page, pattern) => waitFor(page, () => page.gameLog.some((l) => pattern.test(l)), 15000)
  .then(() => true, () => assert.fail(`no log line ${pattern}:\n${page.gameLog.join("\n")}`));

describe("the page's configuration and network rules", () => {
  test("config.json names the cross-promotion server; a bad or missing file leaves the defaults", async () => {
    const cases = [
      { config: null, says: /Cross-promotion/, expect: false },
      { config: "{ not json", says: /config: the configuration is not a JSON object/ },
      { config: { crossPromotionServer: 7, adsUnit: "x" }, says: /config: configuration member "crossPromotionServer" must be a text/ },
      { config: () => ({ crossPromotionServer: promoBase }), says: /Cross-promotion version request answered: 0/ },
    ];
    for (const c of cases) {
      mode = "ok";
      const { context, page } = await openWith(typeof c.config === "function" ? c.config() : c.config);
      if (c.expect === false) {
        await page.waitForTimeout(1500);
        assert.ok(!page.gameLog.some((l) => c.says.test(l)), page.gameLog.join("\n"));
      } else {
        await logged(page, c.says);
      }
      await context.close();
    }
  });

  test("a redirect is not followed, and a body without Content-Length stops at 4 MiB", async () => {
    mode = "redirect";
    seen.paths = [];
    let { context, page } = await openWith({ crossPromotionServer: promoBase });
    await logged(page, /Cross-promotion version request failed/);
    assert.ok(seen.paths.includes("/promo" + VERSION), String(seen.paths));
    assert.ok(!seen.paths.some((p) => p.startsWith("/promo/elsewhere")), String(seen.paths));
    await context.close();

    mode = "endless";
    ({ context, page } = await openWith({ crossPromotionServer: promoBase }));
    await logged(page, /Cross-promotion version request failed: answer too large/);
    await waitFor(page, () => seen.cut !== false || seen.bodyBytes >= TOTAL, 5000).catch(() => {});
    assert.ok(seen.bodyBytes < TOTAL, `the server sent ${seen.bodyBytes} bytes`);
    await context.close();
  });
});
