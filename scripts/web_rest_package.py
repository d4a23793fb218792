#!/usr/bin/env python3
"""The browser build's second package: every file of the gathered assets folder that the first
screen's list does not name is moved out of the folder (which becomes the first, preloaded
package) into one file the page fetches once the menu stands: a 4-byte little-endian length,
that many bytes of JSON ([[path under the assets folder, size], ...]), then the files' bytes.

  web_rest_package.py FIRST_LIST ASSETS_DIR OUT_FILE
"""
import json, pathlib, struct, sys

listed, assets, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
first = {line.strip() for line in listed.read_text().splitlines() if line.strip() and not line.startswith("#")}
missing = sorted(f for f in first if not (assets / f).is_file())
if missing:
    sys.exit("web_rest_package: the first package's list names files that are not gathered: " + ", ".join(missing))
rest = sorted(p for p in assets.rglob("*") if p.is_file() and p.name != "stamp" and p.relative_to(assets).as_posix() not in first)
index = json.dumps([[p.relative_to(assets).as_posix(), p.stat().st_size] for p in rest], separators=(",", ":")).encode()
with open(out, "wb") as f:
    f.write(struct.pack("<I", len(index)))
    f.write(index)
    for p in rest:
        f.write(p.read_bytes())
for p in rest:
    p.unlink()
