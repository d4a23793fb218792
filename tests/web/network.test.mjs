// The page's configuration (config.json beside index.html) and the network rules a configured
// cross-promotion server meets in the browser: no redirect is followed, a body without
// Content-Length stops at the limit instead of being buffered whole, and the largest bundle the
// limits allow is read and shown.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { crc32, deflateRawSync } from "node:zlib";
import { openBrowser, openGame, waitFor } from "./support.mjs";

const VERSION = "/vasterop/cpversion";
const TOTAL = 64 << 20;  // far past the 4 MiB limit, and past what socket buffers hold

let web, promo, promoBase;

// A zip of `entries` ([name, bytes]), deflated but for the names in `stored`.
function zip(entries, stored = new Set()) {
  const parts = [], directory = [];
  let offset = 0;
  for (const [name, data] of entries) {
    const keep = stored.has(name), body = keep ? data : deflateRawSync(data), n = Buffer.from(name);
    const head = (size, signature) => {
      const b = Buffer.alloc(size);
      b.writeUInt32LE(signature, 0);
      return b;
    };
    const local = head(30, 0x04034b50), central = head(46, 0x02014b50);
    local.writeUInt16LE(20, 4); local.writeUInt16LE(keep ? 0 : 8, 8); local.writeUInt32LE(crc32(data), 14);
    local.writeUInt32LE(body.length, 18); local.writeUInt32LE(data.length, 22); local.writeUInt16LE(n.length, 26);
    central.writeUInt16LE(20, 4); central.writeUInt16LE(20, 6); central.writeUInt16LE(keep ? 0 : 8, 10);
    central.writeUInt32LE(crc32(data), 16); central.writeUInt32LE(body.length, 20); central.writeUInt32LE(data.length, 24);
    central.writeUInt16LE(n.length, 28); central.writeUInt32LE(offset, 42);
    parts.push(local, n, body);
    directory.push(central, n);
    offset += 30 + n.length + body.length;
  }
  const cd = Buffer.concat(directory), end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0); end.writeUInt16LE(entries.length, 8); end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(cd.length, 12); end.writeUInt32LE(offset, 16);
  return Buffer.concat([...parts, cd, end]);
}

// The largest bundle the limits allow: 64 entries in 4 MiB; a url text of 64 KiB, most of it
// separators; three icons of 2 MiB each (a PNG's header, then zeros), and 60 more entries of 2 MiB.
const png = Buffer.from("89504E470D0A1A0A0000000D49484452000000010000000108060000001F15C489", "hex");
const MiB = 1 << 20;
const worstBundle = zip([
  ["url", Buffer.from("https://a.example/1" + "\t".repeat((64 << 10) - 38) + "https://a.example/2")],
  ...[1, 2, 3].map((k) => [`icon_${k}.png`, Buffer.concat([png, Buffer.alloc(2 * MiB - png.length)])]),
  ...Array.from({ length: 60 }, (_, k) => [`filler_${k}`, Buffer.alloc(2 * MiB)]),
]);
const seen = { paths: [], bodyBytes: 0, cut: false };

// A cross-promotion server on another loopback port, answering the page (CORS) as `mode` says.
let mode = "ok";
before(async () => {
  web = await openBrowser();
  promo = createServer((req, res) => {
    seen.paths.push(req.url);
    const cors = { "Access-Control-Allow-Origin": "*" };
    if (req.url.startsWith("/promo/elsewhere")) return res.writeHead(200, cors).end("7");
    if (mode === "bundle") {
      if (req.url.endsWith(VERSION)) return setTimeout(() => res.writeHead(200, cors).end("1"), 2000);  // once the menu stands
      return res.writeHead(200, { ...cors, "Content-Length": worstBundle.length }).end(worstBundle);
    }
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
async function openWith(config, beforeLoad) {
  const context = await web.context();
  await context.route("**/config.json", (route) => config === null
    ? route.fulfill({ status: 404, body: "" })
    : route.fulfill({ status: 200, contentType: "application/json", body: typeof config === "string" ? config : JSON.stringify(config) }));
  return { context, page: await openGame(context, web.url, { beforeLoad }) };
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

  // The largest bundle the limits allow is read in slices, one a frame (the slicing itself is
  // counted in ZipBundleCacheTest; how long each slice takes is a figure, not a test: 3-4 ms
  // at CPU 1x here, 66 ms in one task before): its icons come, downloaded and from the cache.
  test("the largest bundle the limits allow is read and shown, downloaded or cached", async () => {
    mode = "bundle";
    const { context, page } = await openWith({ crossPromotionServer: promoBase });
    for (const visit of ["downloaded", "cached"]) {
      if (visit === "cached") {
        await page.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
        await page.reload();
      }
      const shown = () => page.evaluate(() => window.brindlemoor && window.brindlemoor.locate("crossPromotionObj") !== null);
      for (const until = Date.now() + 20000; !(await shown());) {
        assert.ok(Date.now() < until, `${visit}: no icons shown:\n${page.gameLog.join("\n")}`);
        await page.waitForTimeout(100);
      }
    }
    await context.close();
  });
});
