#!/usr/bin/env python3
"""Writes packaging/icons/brindlemoor.svg, the game's icon, from the game's own tile art:
a solved 2x2 board (house, two corners, an end basin) tinted water-blue on a dark plate.
The tile sources come from assets/art/src/ (made by its generate.py); the icon is
self-contained, so it can be installed as the theme's scalable icon."""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART = ROOT / "assets" / "art" / "src"
OUT = pathlib.Path(__file__).resolve().parent / "brindlemoor.svg"

SIZE = 512
TILE = 256           # the tile sources are 256 px squares
SCALE = 0.84         # the 2x2 board's share of the plate
TINT = (0.55, 0.85, 1.0)  # multiplies the white tile art, as the game tints tiles

# (source, column, row, clockwise turn in degrees): the flow runs house -> right -> down -> left -> end.
BOARD = [
    ("tile_1_on", 0, 0, 0),     # house, its opening to the right
    ("tile_7_on", 1, 0, 90),    # corner: left and down
    ("tile_7_on", 1, 1, 180),   # corner: up and left
    ("tile_10_on", 0, 1, 0),    # end basin, its opening to the right
]


def inner(name: str) -> str:
    text = (ART / f"{name}.svg").read_text()
    return re.sub(r"^<svg[^>]*>|</svg>\s*$", "", text.strip())


def main() -> None:
    board = TILE * 2 * SCALE
    offset = (SIZE - board) / 2
    tiles = []
    for name, col, row, turn in BOARD:
        tiles.append(
            f'<g transform="translate({col * TILE} {row * TILE}) rotate({turn} 128 128)">{inner(name)}</g>')
    r, g, b = TINT
    svg = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">'
        '<defs>'
        '<linearGradient id="plate" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#2f7fd0"/><stop offset="1" stop-color="#1b4f96"/></linearGradient>'
        f'<filter id="tint" x="0" y="0" width="1" height="1"><feColorMatrix type="matrix" '
        f'values="{r} 0 0 0 0  0 {g} 0 0 0  0 0 {b} 0 0  0 0 0 1 0"/></filter>'
        '</defs>'
        '<rect x="16" y="24" width="480" height="480" rx="96" fill="#000" fill-opacity="0.25"/>'
        '<rect x="16" y="16" width="480" height="480" rx="96" fill="url(#plate)"/>'
        f'<g transform="translate({offset:.1f} {offset:.1f}) scale({SCALE})" filter="url(#tint)">'
        + "".join(tiles) + '</g></svg>\n')
    OUT.write_text(svg)


if __name__ == "__main__":
    main()
