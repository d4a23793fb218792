// A small static server for the browser build (web.sh and the browser tests): the site's
// files with the types a browser needs (application/wasm streams), nothing outside the folder.
//   node web_serve.mjs --dir SITE [--host 127.0.0.1] [--port 8080]
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize, relative, sep } from "node:path";

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) =>
  a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs, []));
const root = normalize(args.dir || ".");
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".svg": "image/svg+xml",
};

// `served(path, bytes)`, when given, is told of every file handed out whole (bench/web_figures.mjs
// counts what a visit fetched).
export function serve(dir, host, port, served = null) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    let file = normalize(join(dir, path));
    if (file !== dir && !file.startsWith(dir.endsWith(sep) ? dir : dir + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, "index.html");
      const size = statSync(file).size;
      response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream",
                                "Content-Length": size, "Cache-Control": "no-cache" });
      if (request.method === "HEAD") return response.end();
      createReadStream(file).pipe(response);
      if (served) response.on("finish", () => served(relative(dir, file), size));
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  await serve(root, args.host || "127.0.0.1", Number(args.port || 8080));
}
