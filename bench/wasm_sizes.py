#!/usr/bin/env python3
"""Where a wasm's bytes go: its functions by size, or grouped in families.

  wasm_sizes.py WASM [--top N]      the N biggest function bodies (bytes, deflated bytes, name)
  wasm_sizes.py WASM --families     the families' body bytes and their deflated size together

The names come from the wasm's name section: link a side build with `--profiling-funcs` (the
same code as the page's, with names). A family's deflated size is that of its bodies deflated
together, close to what it adds to the gzip of the whole file.
"""
import argparse
import re
import zlib
from collections import defaultdict

# First match wins: template families before the code they are instantiated for.
FAMILIES = [
    ("nlohmann-json", r"nlohmann"),
    ("std::function", r"__function::__(func|base)"),
    ("level generation", r"bm::levelgen"),
    ("game", r"\bbm::|^bm_|\(anonymous namespace\)::"),
    ("libc++", r"std::|__cxxabiv1|__cxa_"),
    ("SDL", r"^(SDL_|SW_|GLES2_|Emscripten_|Blit|SDLgfx|egl|_SDL|RLE)"),
    ("SDL_mixer/vorbis", r"^(Mix_|OGG_|vorbis|stb_vorbis|music_|mix_)"),
    ("SDL_image", r"^(IMG_|stbi|tdefl|tinfl|mz_)"),
    ("libzip/zlib", r"^(zip_|_zip|inflate|deflate|crc32|adler32|_tr_)"),
]


def leb(data, i):
    value = shift = 0
    while True:
        byte = data[i]
        i += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, i


def functions(path):
    """(name, body) of every function the wasm defines."""
    data = open(path, "rb").read()
    i, imported, bodies, names = 8, 0, [], {}
    while i < len(data):
        section = data[i]
        size, i = leb(data, i + 1)
        end, j = i + size, i
        if section == 2:  # imports: function indices start after the imported functions
            count, j = leb(data, j)
            for _ in range(count):
                for _ in range(2):
                    length, j = leb(data, j)
                    j += length
                kind = data[j]
                j += 1
                if kind == 0:
                    imported += 1
                    _, j = leb(data, j)
                elif kind in (1, 2):  # table (element type first), memory: limits
                    j += kind == 1
                    flags, j = leb(data, j)
                    _, j = leb(data, j)
                    if flags & 1:
                        _, j = leb(data, j)
                elif kind == 3:
                    j += 2
                else:
                    j += 1
                    _, j = leb(data, j)
        elif section == 10:
            count, j = leb(data, j)
            for _ in range(count):
                length, j = leb(data, j)
                bodies.append(data[j:j + length])
                j += length
        elif section == 0:
            length, j = leb(data, j)
            if data[j:j + length] == b"name":
                j += length
                while j < end:
                    sub = data[j]
                    sub_size, j = leb(data, j + 1)
                    sub_end = j + sub_size
                    if sub == 1:
                        count, j = leb(data, j)
                        for _ in range(count):
                            index, j = leb(data, j)
                            length, j = leb(data, j)
                            names[index] = data[j:j + length].decode("utf8", "replace")
                            j += length
                    j = sub_end
        i = end
    return [(names.get(imported + k, f"function {imported + k}"), body) for k, body in enumerate(bodies)]


def family(name):
    for label, pattern in FAMILIES:
        if re.search(pattern, name):
            return label
    return "other (libc, compiler runtime, ...)"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("wasm")
    parser.add_argument("--families", action="store_true")
    parser.add_argument("--top", type=int, default=40)
    args = parser.parse_args()
    funcs = functions(args.wasm)
    if args.families:
        groups = defaultdict(list)
        for name, body in funcs:
            groups[family(name)].append(body)
        print(f"{'family':36} {'functions':>9} {'bytes':>9} {'deflated':>9}")
        for label, bodies in sorted(groups.items(), key=lambda g: -sum(map(len, g[1]))):
            joined = b"".join(bodies)
            print(f"{label:36} {len(bodies):9} {len(joined):9} {len(zlib.compress(joined, 9)):9}")
        return
    for name, body in sorted(funcs, key=lambda f: -len(f[1]))[: args.top]:
        print(f"{len(body):8} {len(zlib.compress(body, 9)):8}  {name}")


if __name__ == "__main__":
    main()
