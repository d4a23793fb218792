#!/usr/bin/env python3
"""Writes the game's SVG art into this folder (one file per sprite).

A developer step: run it after changing a shape, then scripts/render_art.sh
turns the SVGs into the PNGs and the manifest the game loads. Sizes are in
pixels at 256 pixels per world unit.

Tinted sprites (tiles, icons, plain plates) are drawn in white and light greys:
the game multiplies them by a colour, so grey levels become shades of it.
"""
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
PPU = 256

# Colours of the pictures that carry their own colours (buttons, cards, logo).
PLATES = {
    "green": ("#3ccf6e", "#23a452"),
    "blue": ("#2fa8f5", "#1c84cf"),
    "orange": ("#ffa62b", "#de7f12"),
    "red": ("#ff5c61", "#d93a40"),
    "purple": ("#9274f2", "#6e51d4"),
    "teal": ("#22c3c0", "#13999a"),
    "grey": ("#a3adb8", "#7f8a96"),
}


def svg(w, h, body, defs="", size=None):
    # size: the picture's pixels when they differ from the drawing's units
    d = f"<defs>{defs}</defs>" if defs else ""
    pw, ph = size or (w, h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{pw}" height="{ph}" '
            f'viewBox="0 0 {w:g} {h:g}">{d}{body}</svg>\n')


def write(name, text):
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(text)


def grey(v):
    return f"rgb({v},{v},{v})"


# ---------------------------------------------------------------- tiles

# A tile's picture covers the whole cell pitch, so the pipes of neighbours meet edge to
# edge and every point of the board belongs to a tile. The board scales tiles by the
# template's cell sprite (`tile_cell`) and spaces them 9/7 of it apart: the tile art is
# exactly 9/7 of the cell (288 and 224 px), drawn in units where the cell is 256.
CELL_PX, TILE_PX = 224, 288
TILE = 256 * 9 / 7   # the pitch in drawing units
C = TILE / 2     # tile centre
PIPE = 84        # pipe width
CHANNEL = 34     # inner channel width
FLANGE = 11      # depth of half a coupling: two neighbours' halves make one
VEC = {"R": (1, 0), "D": (0, 1), "L": (-1, 0), "U": (0, -1)}

SHAPES = {  # openings of each shape in its unturned orientation
    "single": "R", "straight": "RL", "corner": "RD", "tee": "RUD", "cross": "RDLU",
}
TILE_SHAPES = {1: "single", 2: "straight", 3: "corner", 4: "tee", 5: "cross",
               6: "straight", 7: "corner", 8: "tee", 9: "cross", 10: "single"}


def stub_end(d):
    dx, dy = VEC[d]
    return C + dx * TILE / 2, C + dy * TILE / 2


# Grey levels the game's colours multiply (screens/game/game_palette.h holds the same): a
# joined tile is a dark plate under a pipe in the full colour, an unlit one a light plate
# under a dark pipe. Both differ by 7:1 in luminance, pipe from plate and joined plate from
# unlit plate, whatever the hue: the flow does not show by colour alone.
JOINED_PLATE, UNLIT_PIPE = 0.16, 0.3


def level(f):
    return grey(round(255 * f))


def plate(on):
    # Opaque and a little inside the cell so the board's grid shows; a rim a shade off the plate.
    m, r = 7, 54
    fill, rim = (level(JOINED_PLATE), "#fff") if on else ("#fff", grey(150))
    rim_op = 0.55 if on else 1.0
    return (f'<rect x="{m}" y="{m}" width="{TILE - 2 * m}" height="{TILE - 2 * m}" rx="{r}" fill="{fill}"/>'
            f'<rect x="{m + 4}" y="{m + 4}" width="{TILE - 2 * m - 8}" height="{TILE - 2 * m - 8}" rx="{r - 4}" '
            f'fill="none" stroke="{rim}" stroke-opacity="{rim_op}" stroke-width="{6 if on else 5}"/>')


def pipe_layer(opens, width, colour, hub=True, dy=0, opacity=None):
    # Group opacity, so overlapping stubs and the hub do not darken where they meet.
    out = [f'<g opacity="{opacity}">' if opacity is not None else "<g>"]
    for d in opens:
        x, y = stub_end(d)
        out.append(f'<line x1="{C}" y1="{C + dy}" x2="{x}" y2="{y + dy}" stroke="{colour}" '
                   f'stroke-width="{width}"/>')
    if hub:
        out.append(f'<circle cx="{C}" cy="{C + dy}" r="{width / 2}" fill="{colour}"/>')
    out.append("</g>")
    return "".join(out)


def flanges(opens, colour):
    # Half couplings flush with the openings: joined to a neighbour's half they make one
    # coupling on the seam, and make the stubs read as pipes, not bars.
    out = []
    for d in opens:
        dx, dy = VEC[d]
        span = PIPE + 22
        cx, cy = C + dx * (TILE / 2 - FLANGE / 2), C + dy * (TILE / 2 - FLANGE / 2)
        w, h = (FLANGE, span) if dx else (span, FLANGE)
        out.append(f'<rect x="{cx - w / 2}" y="{cy - h / 2}" width="{w}" height="{h}" fill="{colour}"/>')
    return "".join(out)


def outline(opens, hub=True, on=False, thick=False):
    # Even on both sides of the pipe, like the centre pieces' halo (tiles are turned whole).
    # High contrast: a wide, solid outline.
    if thick:
        return pipe_layer(opens, PIPE + 36, "#000", hub)
    return pipe_layer(opens, PIPE + 12, "#000", hub, opacity=0.45 if on else 0.25)


def pipe(opens, on, hub=True, thick=False):
    if on:
        body, chan, flange = "#fff", grey(214), grey(236)
    else:
        body, chan, flange = level(UNLIT_PIPE), level(UNLIT_PIPE + 0.16), level(UNLIT_PIPE + 0.08)
    out = outline(opens, hub, on, thick) + pipe_layer(opens, PIPE, body, hub) + flanges(opens, flange)
    out += pipe_layer(opens, CHANNEL, chan, hub)
    if on:  # a glint along the water
        out += pipe_layer(opens, 8, "#fff", hub=False, opacity=0.9)
    return out


def halo(shape):
    # Shadows sit evenly round a shape: the game turns whole tiles, so an offset
    # shadow would fall a different way on every turned tile.
    return f'<g fill="#000" fill-opacity="0.3">{shape}</g>'


def wheel(r, colour, width, centre="#fff"):
    # A valve hand wheel: rim, four spokes, grips between them and a hub.
    # Four-fold, so it reads the same at every quarter turn.
    spokes = " ".join(f"M{C} {C} L{C + dx * r} {C + dy * r}" for dx, dy in VEC.values())
    k = r / math.sqrt(2)
    grips = "".join(f'<circle cx="{C + sx * k:.1f}" cy="{C + sy * k:.1f}" r="{width * 0.8:.1f}"/>'
                    for sx, sy in ((1, 1), (1, -1), (-1, 1), (-1, -1)))
    return (f'<g fill="{colour}"><circle cx="{C}" cy="{C}" r="{r}" fill="none" stroke="{colour}" '
            f'stroke-width="{width}"/>'
            f'<path d="{spokes}" stroke="{colour}" stroke-width="{width * 0.85:.1f}" stroke-linecap="round"/>'
            f'{grips}<circle cx="{C}" cy="{C}" r="{width * 1.55:.1f}"/></g>'
            f'<circle cx="{C}" cy="{C}" r="{width * 0.5:.1f}" fill="{centre}"/>')


def house(on):
    # The source: a square tank with a valve wheel on its face; in the pipe's shade, the wheel
    # in the plate's.
    s, rx = 150, 38
    x0 = C - s / 2
    if on:
        face, rim, glyph, centre = "#fff", grey(200), level(JOINED_PLATE + 0.1), "#fff"
    else:
        face, rim, glyph, centre = level(UNLIT_PIPE), level(UNLIT_PIPE + 0.1), grey(235), level(UNLIT_PIPE)
    body = (halo(f'<rect x="{x0 - 6}" y="{x0 - 6}" width="{s + 12}" height="{s + 12}" rx="{rx + 6}"/>') +
            f'<rect x="{x0}" y="{x0}" width="{s}" height="{s}" rx="{rx}" fill="{rim}"/>'
            f'<rect x="{x0 + 9}" y="{x0 + 9}" width="{s - 18}" height="{s - 18}" rx="{rx - 8}" fill="{face}"/>')
    return body + wheel(44, glyph, 14, centre)


def goal(opens, on, thick=False):
    """Returns (defs, body) of the end tile's pipe and basin.

    A round basin with a drain: hollow while empty (a dark rim, the plate inside, the drain's
    grate), full of water once the flow arrives (bright, with ripples)."""
    r = 70
    rim = halo(f'<circle cx="{C}" cy="{C}" r="{r + 6}"/>')
    if on:
        return "", (pipe(opens, on, hub=False, thick=thick) + rim +
                    f'<circle cx="{C}" cy="{C}" r="{r}" fill="{grey(216)}"/>'
                    f'<circle cx="{C}" cy="{C}" r="{r - 10}" fill="#fff"/>'
                    f'<g fill="none" stroke="{grey(190)}" stroke-width="7">'
                    f'<circle cx="{C}" cy="{C}" r="{r - 26}"/><circle cx="{C}" cy="{C}" r="{r - 44}"/></g>'
                    f'<circle cx="{C}" cy="{C}" r="11" fill="{grey(190)}"/>')
    # Empty: the pipe and the shadow stop at the rim, so the inside shows the plate.
    slot = 2 * math.pi * (r - 32) / 12   # twelve grate slots, centred on the axes: four-fold
    dark = level(UNLIT_PIPE)
    hollow = (f'<mask id="basin"><rect width="{TILE}" height="{TILE}" fill="#fff"/>'
              f'<circle cx="{C}" cy="{C}" r="{r - 4}" fill="#000"/></mask>')
    return hollow, (f'<g mask="url(#basin)">{pipe(opens, on, hub=False, thick=thick)}{rim}</g>'
                    f'<circle cx="{C}" cy="{C}" r="{r - 6}" fill="none" stroke="{dark}" stroke-width="14"/>'
                    f'<circle cx="{C}" cy="{C}" r="{r - 32}" fill="none" stroke="{dark}" stroke-width="7" '
                    f'stroke-dasharray="{slot * 0.58:.2f} {slot * 0.42:.2f}" '
                    f'transform="rotate({-360 / 24 * 0.58:.2f} {C} {C})"/>'
                    f'<circle cx="{C}" cy="{C}" r="13" fill="{dark}"/>')


def tile(t, on, thick=False):
    # thick: high contrast's variant (`tile_N_on_hc`), a wide solid outline round the pipes
    body = plate(on)
    px_ = (TILE_PX, TILE_PX)
    if t == 0:
        return svg(TILE, TILE, body, size=px_)
    opens = SHAPES[TILE_SHAPES[t]]
    if 1 <= t <= 5:
        body += pipe(opens, on, hub=False, thick=thick) + house(on)
    elif t == 10:
        defs, basin = goal(opens, on, thick)
        return svg(TILE, TILE, body + basin, defs, size=px_)
    else:
        body += pipe(opens, on, thick=thick)
    return svg(TILE, TILE, body, size=px_)


# ---------------------------------------------------------------- icons

S = 'stroke="#fff" stroke-linecap="round" stroke-linejoin="round" fill="none"'
F = 'fill="#fff"'


def arc_pt(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def restart_glyph():
    # A clockwise arc open at the top, its arrow head pointing into the gap.
    r, cx, cy, start, end = 72, 128, 132, -55, 232
    x0, y0 = arc_pt(cx, cy, r, start)
    x1, y1 = arc_pt(cx, cy, r, end)
    a = math.radians(end + 8)
    px_, py_ = cx + r * math.cos(a), cy + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)      # direction of travel
    nx, ny = math.cos(a), math.sin(a)       # outward
    tip = (px_ + tx * 40, py_ + ty * 40)
    b1 = (px_ + nx * 36 - tx * 4, py_ + ny * 36 - ty * 4)
    b2 = (px_ - nx * 36 - tx * 4, py_ - ny * 36 - ty * 4)
    head = " L".join(f"{x:.1f} {y:.1f}" for x, y in (tip, b1, b2))
    return (f'<path d="M{x0:.1f} {y0:.1f} A{r} {r} 0 1 1 {x1:.1f} {y1:.1f}" {S} stroke-width="28"/>'
            f'<path d="M{head} Z" {F} stroke="#fff" stroke-width="10" stroke-linejoin="round"/>')


def star_path(cx, cy, ro, ri):
    pts = []
    for k in range(10):
        r = ro if k % 2 == 0 else ri
        x, y = arc_pt(cx, cy, r, -90 + k * 36)
        pts.append(f"{x:.1f} {y:.1f}")
    return "M" + " L".join(pts) + " Z"


def speaker():
    return ('<path d="M44 102 H88 L134 60 V196 L88 154 H44 Z" fill="#fff" stroke="#fff" '
            'stroke-width="14" stroke-linejoin="round"/>')


def note():
    return ('<path d="M102 170 V72 L192 54 V152" ' + S + ' stroke-width="20"/>'
            '<path d="M102 72 L192 54" ' + S + ' stroke-width="30"/>'
            '<ellipse cx="78" cy="172" rx="32" ry="24" transform="rotate(-18 78 172)" fill="#fff"/>'
            '<ellipse cx="168" cy="154" rx="32" ry="24" transform="rotate(-18 168 154)" fill="#fff"/>')


def slashed(name, glyph):
    mid = f"m_{name}"
    mask = (f'<mask id="{mid}"><rect width="256" height="256" fill="#fff"/>'
            f'<line x1="40" y1="40" x2="216" y2="216" stroke="#000" stroke-width="58"/></mask>')
    return mask, (f'<g mask="url(#{mid})">{glyph}</g>'
                  f'<line x1="48" y1="48" x2="208" y2="208" {S} stroke-width="24"/>')


def with_holes(name, solid, holes):
    mid = f"h_{name}"
    mask = f'<mask id="{mid}"><rect width="256" height="256" fill="#fff"/>{holes}</mask>'
    return mask, f'<g mask="url(#{mid})">{solid}</g>'


def icon(name):
    """Returns (defs, body) of a white glyph on a 256 px square."""
    x_lines = f'<path d="M78 78 L178 178 M178 78 L78 178" {S} stroke-width="32"/>'
    if name == "menu":
        return "", f'<path d="M62 78 H194 M62 128 H194 M62 178 H194" {S} stroke-width="28"/>'
    if name == "screenshot":
        solid = ('<rect x="34" y="78" width="188" height="128" rx="26" fill="#fff"/>'
                 '<rect x="90" y="54" width="76" height="44" rx="12" fill="#fff"/>')
        holes = ('<circle cx="128" cy="142" r="38" fill="#000"/>'
                 '<circle cx="128" cy="142" r="20" fill="#fff"/>'
                 '<circle cx="190" cy="104" r="9" fill="#000"/>')
        return with_holes(name, solid, holes)
    if name == "next":
        return "", ('<path d="M70 64 L166 128 L70 192 Z" fill="#fff" stroke="#fff" stroke-width="20" '
                    'stroke-linejoin="round"/>'
                    f'<path d="M192 66 V190" {S} stroke-width="30"/>')
    if name == "play":
        return "", ('<path d="M88 58 L200 128 L88 198 Z" fill="#fff" stroke="#fff" stroke-width="24" '
                    'stroke-linejoin="round"/>')
    if name == "restart":
        return "", restart_glyph()
    if name == "levels":
        out = "".join(f'<rect x="{x}" y="{y}" width="64" height="64" rx="16" fill="#fff"/>'
                      for x in (52, 140) for y in (52, 140))
        return "", out
    if name == "share":
        return "", (f'<path d="M176 66 L80 128 L176 190" {S} stroke-width="18"/>'
                    '<circle cx="180" cy="64" r="30" fill="#fff"/><circle cx="76" cy="128" r="30" fill="#fff"/>'
                    '<circle cx="180" cy="192" r="30" fill="#fff"/>')
    if name == "home":
        solid = (f'<path d="M40 126 L128 48 L216 126" {S} stroke-width="28"/>'
                 '<path d="M70 122 L128 72 L186 122 V200 Q186 212 174 212 H82 Q70 212 70 200 Z" fill="#fff"/>')
        holes = '<rect x="110" y="150" width="36" height="64" rx="8" fill="#000"/>'
        return with_holes(name, solid, holes)
    if name in ("close", "no"):
        return "", x_lines
    if name == "yes":
        return "", f'<path d="M60 134 L106 180 L198 82" {S} stroke-width="34"/>'
    if name == "rate":
        return "", (f'<path d="{star_path(128, 136, 100, 44)}" fill="#fff" stroke="#fff" '
                    'stroke-width="18" stroke-linejoin="round"/>')
    if name == "later":
        return "", (f'<circle cx="128" cy="128" r="84" {S} stroke-width="24"/>'
                    f'<path d="M128 76 V128 L166 150" {S} stroke-width="22"/>')
    if name == "help":
        return "", (f'<path d="M84 94 C84 40 174 40 174 94 C174 132 128 130 128 166" {S} stroke-width="30"/>'
                    '<circle cx="128" cy="210" r="19" fill="#fff"/>')
    if name == "music_on":
        return "", note()
    if name == "music_off":
        return slashed(name, note())
    if name == "sound_on":
        return "", (speaker() + f'<path d="M162 96 A44 44 0 0 1 162 160" {S} stroke-width="18"/>'
                    f'<path d="M186 66 A84 84 0 0 1 186 190" {S} stroke-width="18"/>')
    if name == "sound_off":
        return "", speaker() + f'<path d="M160 100 L212 152 M212 100 L160 152" {S} stroke-width="22"/>'
    if name == "invite":
        return "", ('<circle cx="104" cy="86" r="38" fill="#fff"/>'
                    '<path d="M34 212 C34 134 174 134 174 212 Z" fill="#fff" stroke="#fff" '
                    'stroke-width="8" stroke-linejoin="round"/>'
                    f'<path d="M206 86 V146 M176 116 H236" {S} stroke-width="22"/>')
    if name == "back":
        return "", f'<path d="M200 128 H66 M118 74 L64 128 L118 182" {S} stroke-width="30"/>'
    if name == "lock":
        solid = (f'<path d="M84 118 V90 A44 44 0 0 1 172 90 V118" {S} stroke-width="26"/>'
                 '<rect x="54" y="110" width="148" height="112" rx="24" fill="#fff"/>')
        holes = ('<circle cx="128" cy="156" r="16" fill="#000"/>'
                 '<rect x="120" y="160" width="16" height="34" rx="6" fill="#000"/>')
        return with_holes(name, solid, holes)
    if name == "undo":
        # A hook bending back to the left: the last turn taken back.
        return "", (f'<path d="M190 196 V142 C190 112 168 96 138 96 H78" {S} stroke-width="28"/>'
                    f'<path d="M108 58 L66 96 L108 134" {S} stroke-width="28"/>')
    if name == "redo":
        # Undo's hook, mirrored: the turn taken back taken again.
        _, hook = icon("undo")
        return "", f'<g transform="matrix(-1 0 0 1 256 0)">{hook}</g>'
    if name == "settings":
        # A gear: eight teeth round a ring.
        teeth = "".join(f'<rect x="110" y="26" width="36" height="52" rx="6" fill="#fff" '
                        f'transform="rotate({k * 45} 128 128)"/>' for k in range(8))
        return "", teeth + f'<circle cx="128" cy="128" r="62" {S} stroke-width="40"/>'
    if name == "stats":
        # Three bars of a chart on a baseline: the record of play.
        bars = "".join(f'<rect x="{x}" y="{206 - h}" width="40" height="{h}" rx="8" fill="#fff"/>'
                       for x, h in ((52, 70), (108, 130), (164, 100)))
        return "", bars + '<rect x="40" y="210" width="176" height="18" rx="9" fill="#fff"/>'
    if name == "turn_cw":
        # Three quarters of a circle with the arrow's head at its end: a tap turns clockwise.
        return "", (f'<path d="M50 128 A78 78 0 1 1 128 206" {S} stroke-width="28"/>'
                    f'<path d="M164 170 L124 206 L164 242" {S} stroke-width="28"/>')
    if name == "turn_ac":
        # The clockwise arrow, mirrored.
        _, arrow = icon("turn_cw")
        return "", f'<g transform="matrix(-1 0 0 1 256 0)">{arrow}</g>'
    if name == "hint":
        # A light bulb: the idea a hint gives, its glass, its neck and its screw base.
        return "", ('<path d="M128 36 C82 36 54 70 54 108 C54 136 70 154 84 168 C94 178 98 186 98 196 '
                    'H158 C158 186 162 178 172 168 C186 154 202 136 202 108 C202 70 174 36 128 36 Z" fill="#fff"/>'
                    f'<path d="M100 214 H156 M108 234 H148" {S} stroke-width="16"/>')
    if name == "video":
        return "", ('<rect x="28" y="72" width="148" height="112" rx="24" fill="#fff"/>'
                    '<path d="M184 118 L226 92 V164 L184 138 Z" fill="#fff" stroke="#fff" '
                    'stroke-width="14" stroke-linejoin="round"/>')
    if name == "prev_page":
        return "", f'<path d="M156 56 L84 128 L156 200" {S} stroke-width="36"/>'
    if name == "next_page":
        return "", f'<path d="M100 56 L172 128 L100 200" {S} stroke-width="36"/>'
    raise KeyError(name)


ICONS = ["menu", "screenshot", "next", "restart", "levels", "share", "home", "close", "yes", "no",
         "rate", "later", "play", "help", "music_on", "music_off", "sound_on", "sound_off", "invite",
         "back", "lock", "video", "prev_page", "next_page", "undo", "redo", "hint", "turn_cw", "turn_ac", "settings", "stats"]

BUTTON_COLOURS = {
    "menu": "blue", "screenshot": "purple", "next": "green", "restart": "orange", "levels": "blue",
    "share": "purple", "home": "blue", "close": "red", "yes": "green", "no": "red", "rate": "orange",
    "later": "teal", "play": "green", "help": "teal", "music_on": "teal", "music_off": "grey",
    "sound_on": "teal", "sound_off": "grey", "invite": "purple", "back": "blue", "video": "orange",
    "undo": "teal", "redo": "teal", "settings": "grey", "stats": "blue", "hint": "orange",
}

# The lock-mode toggle: the lock glyph on grey while off, on orange while on.
LOCK_MODE_COLOURS = {"off": "grey", "on": "orange"}
# The turn-direction toggle: the arrow of the way a tap turns, on teal (clockwise, as a tap
# turns on a fresh install) or on purple (anticlockwise).
TURN_MODE_LOOKS = {"cw": ("turn_cw", "teal"), "ac": ("turn_ac", "purple")}


def round_plate(face, rim, highlight=True):
    out = (f'<circle cx="128" cy="136" r="116" fill="{rim}"/>'
           f'<circle cx="128" cy="124" r="116" fill="{face}"/>')
    if highlight:
        out += '<ellipse cx="128" cy="70" rx="78" ry="36" fill="#fff" fill-opacity="0.16"/>'
    return out


def wide_plate(w, h, face, rim, highlight=True):
    lip = round(h * 0.06)
    r = (h - lip - 4) / 2
    out = (f'<rect x="2" y="{2 + lip}" width="{w - 4}" height="{h - lip - 4}" rx="{r}" fill="{rim}"/>'
           f'<rect x="2" y="2" width="{w - 4}" height="{h - lip - 4}" rx="{r}" fill="{face}"/>')
    if highlight:
        out += (f'<rect x="{r * 0.6}" y="{h * 0.1}" width="{w - 1.2 * r}" height="{h * 0.26}" '
                f'rx="{h * 0.13}" fill="#fff" fill-opacity="0.16"/>')
    return out


def icon_on_plate(name, scale=0.56, cy=124):
    defs, body = icon(name)
    off = 128 - 128 * scale
    return defs, (f'<g transform="translate({off:.1f} {cy - 128 * scale:.1f}) scale({scale})">'
                  f'{body}</g>')


def punched_plate(name, glyph_name):
    """A white round plate for tinting, its glyph cut out: whatever lies behind shows through,
    so on a light panel the glyph stays light whatever the tint."""
    _, glyph = icon_on_plate(glyph_name)
    mid = f"p_{name}"
    mask = (f'<mask id="{mid}"><rect width="256" height="256" fill="#fff"/>'
            f'{glyph.replace("#fff", "#000")}</mask>')
    return mask, f'<g mask="url(#{mid})">{round_plate("#fff", grey(206), highlight=False)}</g>'


# ---------------------------------------------------------------- larger pieces

def px(units):
    return round(units * PPU)


def panel():
    w, h = px(5), px(3.2)
    m = 36
    defs = ('<filter id="soft" x="-10%" y="-10%" width="120%" height="120%">'
            '<feGaussianBlur stdDeviation="14"/></filter>')
    body = (f'<rect x="{m}" y="{m + 12}" width="{w - 2 * m}" height="{h - 2 * m}" rx="64" '
            f'fill="#000" fill-opacity="0.28" filter="url(#soft)"/>'
            f'<rect x="{m}" y="{m}" width="{w - 2 * m}" height="{h - 2 * m}" rx="64" fill="#fff"/>'
            f'<rect x="{m + 6}" y="{m + 6}" width="{w - 2 * m - 12}" height="{h - 2 * m - 12}" rx="58" '
            f'fill="none" stroke="{grey(236)}" stroke-width="4"/>')
    return svg(w, h, body, defs)


def emblem(x, y, size, colour):
    # An elbow of pipe with its couplings on a coloured square: the pack cards' mark.
    pad, wd = 26, size * 0.26
    x0, y0, x1, yc = x + size * 0.38, y + pad, x + size - pad, y + size * 0.62
    c = yc - y
    elbow = f"M{x0} {y0} V{yc - 30} Q{x0} {yc} {x0 + 30} {yc} H{x1}"
    return (f'<rect x="{x}" y="{y}" width="{size}" height="{size}" rx="{size * 0.22}" fill="{colour}"/>'
            f'<path d="{elbow}" fill="none" stroke="#fff" stroke-width="{wd}" stroke-linejoin="round"/>'
            f'<rect x="{x0 - wd * 0.75}" y="{y0}" width="{wd * 1.5}" height="13" rx="5" fill="#fff"/>'
            f'<rect x="{x1 - 13}" y="{y + c - wd * 0.75}" width="13" height="{wd * 1.5}" rx="5" fill="#fff"/>')


def pack_card(current):
    w, h = px(3.6), px(1.1)
    lip, r = 12, 48
    if current:
        face, rim, accent, edge = "#fff7dc", "#e7a324", "#ffb627", "#ffb627"
    else:
        face, rim, accent, edge = "#ffffff", "#bfd0e2", "#2fa8f5", None
    body = (f'<rect x="4" y="{4 + lip}" width="{w - 8}" height="{h - 8 - lip}" rx="{r}" fill="{rim}"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 8 - lip}" rx="{r}" fill="{face}"/>')
    if edge:
        body += (f'<rect x="13" y="13" width="{w - 26}" height="{h - 26 - lip}" rx="{r - 9}" '
                 f'fill="none" stroke="{edge}" stroke-width="14"/>')
    # Emblem on the left, kept clear of the centred caption.
    gs = 150
    gy = (h - lip - gs) / 2
    body += emblem(44, gy, gs, accent)
    if current:  # a star marks the pack being played
        body += (f'<path d="{star_path(w - 110, (h - lip) / 2 + 4, 52, 23)}" fill="{accent}" '
                 'stroke="#fff" stroke-width="6" stroke-linejoin="round"/>')
    return svg(w, h, body)


def lock_badge():
    s = px(0.6)
    defs, glyph = icon("lock")
    k = s / 256
    body = (f'<g transform="scale({k:.4f})">{round_plate("#5d6d7e", "#425060", highlight=False)}'
            f'<g transform="translate(64 58) scale(0.5)">{glyph}</g></g>')
    return svg(s, s, body, defs)


# Keyboard marks: a bright band inside a dark one, readable on the pale backgrounds, the
# dark completion circle and the coloured buttons alike.
MARK_DARK, MARK_BRIGHT = "#1a2430", "#ffd23f"


def mark_outline(shape):
    return (f'{shape.format(stroke=MARK_DARK, width=22)}'
            f'{shape.format(stroke=MARK_BRIGHT, width=10)}')


def board_cursor():
    # Stands on one tile's pitch (the picture plus its share of the gap).
    s = 256
    return svg(s, s, mark_outline('<rect x="14" y="14" width="228" height="228" rx="36" fill="none" '
                                  'stroke="{stroke}" stroke-width="{width}"/>'))


def focus_ring():
    return svg(256, 256, mark_outline('<circle cx="128" cy="128" r="114" fill="none" '
                                      'stroke="{stroke}" stroke-width="{width}"/>'))


def focus_ring_wide():
    w, h = px(2.4), px(0.8)
    return svg(w, h, mark_outline(f'<rect x="12" y="12" width="{w - 24}" height="{h - 24}" '
                                  f'rx="{(h - 24) / 2}" fill="none" stroke="{{stroke}}" '
                                  f'stroke-width="{{width}}"/>'))


def level_button(kind):
    s = px(0.8)
    lip, r = 12, 40
    # The current level's face is a deep orange: its white number and stars stand 4.9:1 on it.
    face, rim = {"open": ("#ffffff", "#bccde0"), "current": ("#b85200", "#8a3d00"),
                 "locked": ("#e3e8ee", "#b4bfcb")}[kind]
    body = (f'<rect x="4" y="{4 + lip}" width="{s - 8}" height="{s - 8 - lip}" rx="{r}" fill="{rim}"/>'
            f'<rect x="4" y="4" width="{s - 8}" height="{s - 8 - lip}" rx="{r}" fill="{face}"/>')
    defs = ""
    if kind == "current":
        body += (f'<rect x="16" y="14" width="{s - 32}" height="{(s - lip) * 0.3}" rx="{r * 0.6}" '
                 'fill="#fff" fill-opacity="0.18"/>')
    if kind == "locked":
        # A light tile with the lock as a corner badge: the number, drawn in the
        # chooser's disabled grey, stays readable in the middle.
        defs, glyph = icon("lock")
        br, bx, by = 25, s - 31, 29  # tucked into the corner, clear of three digits
        g = 2 * br * 0.78
        body += (f'<circle cx="{bx}" cy="{by}" r="{br + 5}" fill="#fff"/>'
                 f'<circle cx="{bx}" cy="{by}" r="{br}" fill="#7d8b9a"/>'
                 f'<g transform="translate({bx - g / 2:.1f} {by - g / 2 - 1:.1f}) scale({g / 256:.4f})">{glyph}</g>')
    return svg(s, s, body, defs)


def tutorial_border():
    s = round(1.15 * PPU)
    return svg(s, s, (f'<rect x="12" y="12" width="{s - 24}" height="{s - 24}" rx="54" fill="none" '
                      'stroke="#e07b00" stroke-width="22"/>'
                      f'<rect x="12" y="12" width="{s - 24}" height="{s - 24}" rx="54" fill="none" '
                      'stroke="#ffd23f" stroke-width="12"/>'))


def logo():
    w, h = px(5), round(1.4 * PPU)
    defs = ('<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#62d3ff"/><stop offset="1" stop-color="#1c9be6"/></linearGradient>')
    dark = "#0d6fae"
    # A pipe with couplings runs under the word.
    py, x0, x1 = 284, 52, w - 52
    body = (f'<line x1="{x0}" y1="{py + 8}" x2="{x1}" y2="{py + 8}" stroke="#000" stroke-opacity="0.15" '
            'stroke-width="48" stroke-linecap="round"/>'
            f'<line x1="{x0}" y1="{py}" x2="{x1}" y2="{py}" stroke="{dark}" stroke-width="48" stroke-linecap="round"/>'
            f'<line x1="{x0}" y1="{py}" x2="{x1}" y2="{py}" stroke="#1ebdff" stroke-width="30" stroke-linecap="round"/>'
            f'<line x1="{x0 + 10}" y1="{py - 6}" x2="{x1 - 10}" y2="{py - 6}" stroke="#9ae6ff" stroke-width="6" '
            'stroke-linecap="round"/>')
    for cx in (w * 0.25, w * 0.5, w * 0.75):
        body += (f'<rect x="{cx - 16}" y="{py - 34}" width="32" height="68" rx="8" fill="{dark}"/>'
                 f'<rect x="{cx - 8}" y="{py - 26}" width="16" height="52" rx="4" fill="#52cdff"/>')
    text = (f'x="{w / 2}" y="202" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
            'font-size="162"')
    body += (f'<text {text} fill="#000" fill-opacity="0.15" stroke="#000" stroke-opacity="0.15" '
             f'stroke-width="24" stroke-linejoin="round" transform="translate(0 9)">Brindlemoor</text>'
             f'<text {text} fill="url(#water)" stroke="{dark}" stroke-width="24" stroke-linejoin="round" '
             'paint-order="stroke">Brindlemoor</text>'
             f'<text {text} fill="none" stroke="#fff" stroke-opacity="0.45" stroke-width="3">Brindlemoor</text>')
    return svg(w, h, body, defs)


def bg_menu():
    w, h = px(6), round(10.7 * PPU)
    rng = random.Random(7)
    cell = 192
    out = [f'<rect width="{w}" height="{h}" fill="#fff"/>',
           f'<g fill="none" stroke="{grey(238)}" stroke-width="34" stroke-linecap="round">']
    shapes = ["RL", "RD", "RUD", "RDLU", "R"]
    for row in range(h // cell + 1):
        for col in range(w // cell + 1):
            if rng.random() < 0.45:
                continue
            cx = col * cell + cell / 2 + (cell / 2 if row % 2 else 0)
            cy = row * cell + cell / 2
            opens = rng.choice(shapes)
            turn = rng.randrange(4)
            g = [f'<g transform="translate({cx} {cy}) rotate({turn * 90}) scale(0.42)">']
            for d in opens:
                dx, dy = VEC[d]
                g.append(f'<line x1="0" y1="0" x2="{dx * 110}" y2="{dy * 110}"/>')
            g.append('<circle r="30" fill="%s" stroke="none"/></g>' % grey(238))
            out.append("".join(g))
    out.append("</g>")
    return svg(w, h, "".join(out))


def main():
    for t in range(11):
        for on in (False, True):
            name = f"tile_{t}_{'on' if on else 'off'}"
            write(name, tile(t, on))
            if t:  # the blank tile has no pipe to outline
                write(name + "_hc", tile(t, on, thick=True))
    # The tile template's sprite: one cell as the board's layout measures it, never drawn.
    write("tile_cell", svg(CELL_PX, CELL_PX, ""))
    write("circle", svg(256, 256, '<circle cx="128" cy="128" r="127" fill="#fff"/>'))
    # The tutorial's closing disc: grown to the same scale as the game's circle, it covers
    # a tall screen's corners and the logo and buttons near them.
    d = px(2)
    write("circle_wide", svg(d, d, f'<circle cx="{d / 2}" cy="{d / 2}" r="{d / 2 - 1}" fill="#fff"/>'))
    write("white", svg(256, 256, '<rect width="256" height="256" fill="#fff"/>'))
    write("panel", panel())
    write("button", svg(px(2.4), px(0.8), wide_plate(px(2.4), px(0.8), "#fff", grey(206), False)))
    write("button_round", svg(256, 256, round_plate("#fff", grey(206), highlight=False)))
    for name in ICONS:
        defs, body = icon(name)
        write(f"icon_{name}", svg(256, 256, body, defs))
    for name, colour in BUTTON_COLOURS.items():
        face, rim = PLATES[colour]
        defs, glyph = icon_on_plate(name)
        write(f"btn_{name}", svg(256, 256, round_plate(face, rim) + glyph, defs))
    # The unlock dialog's video button, tinted by whether a rewarded video is loaded.
    for name, glyph in (("btn_reward_video", "video"), ("btn_reward_loading", "later")):
        defs, body = punched_plate(name, glyph)
        write(name, svg(256, 256, body, defs))
    for colour in ("green", "blue", "orange", "red"):
        face, rim = PLATES[colour]
        write(f"btn_wide_{colour}", svg(px(2.4), px(0.8), wide_plate(px(2.4), px(0.8), face, rim)))
    write("pack_button", pack_card(False))
    write("pack_button_current", pack_card(True))
    write("lock", lock_badge())
    for state, colour in LOCK_MODE_COLOURS.items():
        face, rim = PLATES[colour]
        defs, glyph = icon_on_plate("lock")
        write(f"btn_lock_mode_{state}", svg(256, 256, round_plate(face, rim) + glyph, defs))
    for state, (glyph_name, colour) in TURN_MODE_LOOKS.items():
        face, rim = PLATES[colour]
        defs, glyph = icon_on_plate(glyph_name)
        write(f"btn_turn_mode_{state}", svg(256, 256, round_plate(face, rim) + glyph, defs))
    write("cursor", board_cursor())
    write("focus_ring", focus_ring())
    write("focus_ring_wide", focus_ring_wide())
    for kind in ("open", "current", "locked"):
        write(f"level_{kind}", level_button(kind))
    write("tutorial_border", tutorial_border())
    write("logo", logo())
    write("bg_menu", bg_menu())


if __name__ == "__main__":
    main()
