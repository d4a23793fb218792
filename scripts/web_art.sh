#!/usr/bin/env bash
# The browser build's art: the game's PNGs with their image data deflated harder (advpng -z -2,
# from advancecomp), some 9 % lighter on the page. Lossless: the header, palette, transparency
# and inflated image data of every file are checked to be the source's.
#   web_art.sh PNG_FOLDER OUT_FOLDER
set -euo pipefail
src="$1" out="$2"
command -v advpng > /dev/null || { echo "web_art: advpng is missing (apt-get install advancecomp)" >&2; exit 1; }
cp "$src"/*.png "$out/"
find "$out" -name '*.png' -print0 | xargs -0 -n 16 -P "$(nproc)" advpng --recompress -2 --quiet
python3 - "$src" "$out" <<'PY'
import pathlib, struct, sys, zlib

def image(path):
    data, at, kept, idat = path.read_bytes(), 8, {}, b""
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        at += 12 + size
        if kind == b"IDAT":
            idat += body
        elif kind in (b"IHDR", b"PLTE", b"tRNS"):
            kept[kind] = body
    kept[b"IDAT"] = zlib.decompress(idat)
    return kept

src, out = map(pathlib.Path, sys.argv[1:])
changed = [p.name for p in sorted(src.glob("*.png")) if image(p) != image(out / p.name)]
sys.exit(f"web_art: recompressing changed {', '.join(changed)}" if changed else 0)
PY
