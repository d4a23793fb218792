#!/usr/bin/env bash
# The browser build's pictures (the game's art, the page's icons): copied with their image data
# deflated harder (advpng -z -2, from advancecomp), some 9 % lighter on the page. Lossless: the
# header, palette, transparency and inflated image data of every copy are checked to be its
# source's.
#   web_art.sh OUT_FOLDER PNG...
set -euo pipefail
out="$1"; shift
command -v advpng > /dev/null || { echo "web_art: advpng is missing (apt-get install advancecomp)" >&2; exit 1; }
cp "$@" "$out/"
for f in "$@"; do printf '%s\0' "$out/$(basename "$f")"; done | xargs -0 -n 16 -P "$(nproc)" advpng --recompress -2 --quiet
python3 - "$out" "$@" <<'PY'
import pathlib, struct, sys, zlib

def chunks(path):
    data, at, kept, idat = path.read_bytes(), 8, {}, b""
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        at += 12 + size
        if kind == b"IDAT":
            idat += body
        elif kind in (b"IHDR", b"PLTE", b"tRNS"):
            kept[kind] = body
    return kept, zlib.decompress(idat)

# The rows without their filters (advpng may filter a truecolour image otherwise).
def pixels(header, data):
    width, height, depth, colour, interlace = struct.unpack(">IIBBxxB", header)
    if interlace:
        return data
    bits = depth * {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    step, stride = max(1, bits // 8), (width * bits + 7) // 8
    out, above = bytearray(), bytearray(stride)
    for r in range(height):
        kind, row = data[r * (stride + 1)], bytearray(data[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - step] if i >= step else 0
            b, c = above[i], above[i - step] if i >= step else 0
            if kind == 1: row[i] = (row[i] + a) & 255
            elif kind == 2: row[i] = (row[i] + b) & 255
            elif kind == 3: row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += row
        above = row
    return bytes(out)

def same(source, copy):
    (a, da), (b, db) = chunks(source), chunks(copy)
    return a == b and (da == db or pixels(a[b"IHDR"], da) == pixels(b[b"IHDR"], db))

out, sources = pathlib.Path(sys.argv[1]), map(pathlib.Path, sys.argv[2:])
changed = [p.name for p in sources if not same(p, out / p.name)]
sys.exit(f"web_art: recompressing changed {', '.join(changed)}" if changed else 0)
PY
