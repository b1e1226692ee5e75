#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
"""Draws the 66 panel images and writes them as panel/assets/panel_images.bin.

Run with Debian's python3 (python3-pil, python3-numpy) and fonts-noto-cjk installed:
    /usr/bin/python3 tools/generate_panel_images.py
Every run writes the same bytes: nothing here is random or depends on the clock.
Also writes panel/assets/contact_sheet.png, every image at 2x with its index and name, followed
by the About box's program picture (dialogs/assets/program_picture.png, drawn by
tools/generate_program_picture.py).

Images are drawn as maps of colour roles (main colour, bevel shades, field black...) and then
coloured per family, so a yellow image and its red partner share every pixel position.
"""

import math
import struct
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFont

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "panel" / "assets"
PROGRAM_PICTURE = ROOT / "dialogs" / "assets" / "program_picture.png"
FONT_DIR = Path("/usr/share/fonts/opentype/noto")
SANS_BOLD = FONT_DIR / "NotoSansCJK-Bold.ttc"
SANS_REGULAR = FONT_DIR / "NotoSansCJK-Regular.ttc"
JP_FACE = 0  # face index of the Japanese face inside the Noto CJK collections

# ---------------------------------------------------------------------------------------------
# Palette

PALETTE = []


def colour(rgb):
    """Index of `rgb` in the shared palette, adding it on first use."""
    rgb = tuple(rgb)
    if rgb not in PALETTE:
        PALETTE.append(rgb)
    return PALETTE.index(rgb)


PURE_BLACK = colour((0, 0, 0))  # index 0, always drawn black
FIELD = colour((4, 4, 4))
DARK_EDGE = colour((20, 4, 4))

# Colour roles used while drawing; a family turns them into palette indices.
R_FIELD, R_MAIN, R_S1, R_S2, R_S3, R_EDGE, R_STRIPE, R_BLACK, R_GROUND, R_FRAME = range(10)

YELLOW = {
    R_FIELD: FIELD,
    R_MAIN: colour((252, 220, 4)),
    R_S1: colour((188, 164, 4)),
    R_S2: colour((116, 108, 4)),
    R_S3: colour((84, 76, 4)),
    R_EDGE: DARK_EDGE,
    R_BLACK: PURE_BLACK,
}
RED = {
    R_FIELD: FIELD,
    R_MAIN: colour((252, 4, 4)),
    R_S1: colour((195, 7, 7)),
    R_S2: colour((135, 7, 7)),
    R_S3: colour((76, 4, 4)),
    R_EDGE: DARK_EDGE,
    R_BLACK: PURE_BLACK,
}
RED_DEEP = colour((132, 4, 4))  # the warning box's frame
# Hazard stripes are red in both families; the warning box ground is deep red.
YELLOW[R_STRIPE] = RED[R_STRIPE] = RED[R_MAIN]
RED[R_GROUND] = RED[R_S3]
RED[R_FRAME] = RED_DEEP

GRADIENT_STOPS = [
    (0, (228, 124, 116)),
    (32, (247, 171, 95)),
    (64, (255, 223, 7)),
    (128, (155, 187, 7)),
    (208, (83, 171, 19)),
    (272, (63, 167, 151)),
    (287, (71, 159, 167)),
]


def gradient_rgb(x):
    for (x0, c0), (x1, c1) in zip(GRADIENT_STOPS, GRADIENT_STOPS[1:]):
        if x <= x1:
            t = (x - x0) / (x1 - x0)
            return tuple(round(a + (b - a) * t) for a, b in zip(c0, c1))
    return GRADIENT_STOPS[-1][1]


# The gradient is held as a few dozen palette steps and ordered-dithered between them.
GRADIENT_STEPS = 36
GRADIENT = [colour(gradient_rgb(k * 287 / (GRADIENT_STEPS - 1))) for k in range(GRADIENT_STEPS)]
BAYER4 = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]])


def gradient_at(x, y, scale=1.0):
    """Dithered gradient pixel at column x, row y; the colour is the panel's at column x * scale."""
    f = x * scale * (GRADIENT_STEPS - 1) / 287
    low = int(f)
    step = 1 if (f - low) > (BAYER4[y % 4][x % 4] + 0.5) / 16 else 0
    return GRADIENT[min(low + step, GRADIENT_STEPS - 1)]


def gradient_solid(x):
    """Nearest undithered gradient step at panel column x."""
    return GRADIENT[round(x * (GRADIENT_STEPS - 1) / 287)]


def paint(roles, family):
    """Turns a role map into palette indices of `family`."""
    assert set(np.unique(roles).tolist()) <= family.keys()
    out = np.zeros(roles.shape, np.uint8)
    for role, index in family.items():
        out[roles == role] = index
    return out


def pad(img, width, height):
    """`img` in the top-left corner of a field-black image of the given size."""
    out = np.full((height, width), FIELD, np.uint8)
    out[: img.shape[0], : img.shape[1]] = img
    return out


# ---------------------------------------------------------------------------------------------
# Tiny capitals, five rows high

TINY = {
    "A": [".X.", "X.X", "XXX", "X.X", "X.X"],
    "C": [".XX", "X..", "X..", "X..", ".XX"],
    "D": ["XX.", "X.X", "X.X", "X.X", "XX."],
    "E": ["XXX", "X..", "XX.", "X..", "XXX"],
    "G": [".XX", "X..", "X.X", "X.X", ".XX"],
    "I": ["X", "X", "X", "X", "X"],
    "L": ["X..", "X..", "X..", "X..", "XXX"],
    "M": ["X...X", "XX.XX", "X.X.X", "X...X", "X...X"],
    "N": ["X..X", "XX.X", "X.XX", "X..X", "X..X"],
    "O": [".X.", "X.X", "X.X", "X.X", ".X."],
    "P": ["XX.", "X.X", "XX.", "X..", "X.."],
    "R": ["XX.", "X.X", "XX.", "X.X", "X.X"],
    "S": [".XX", "X..", ".X.", "..X", "XX."],
    "T": ["XXX", ".X.", ".X.", ".X.", ".X."],
    "V": ["X.X", "X.X", "X.X", "X.X", ".X."],
    "W": ["X...X", "X...X", "X.X.X", "XX.XX", "X...X"],
    "X": ["X.X", "X.X", ".X.", "X.X", "X.X"],
    "Y": ["X.X", "X.X", ".X.", ".X.", ".X."],
    ":": [".", "X", ".", "X", "."],
    " ": ["..", "..", "..", "..", ".."],
}
# Narrow forms for the warning box, whose second line has nine letters in 31 columns.
NARROW = dict(TINY)
NARROW.update({
    "E": ["XX", "X.", "XX", "X.", "XX"],
    "C": ["XX", "X.", "X.", "X.", "XX"],
    "M": ["X.X", "XXX", "XXX", "X.X", "X.X"],
    "N": ["XX.", "X.X", "X.X", "X.X", "X.X"],
})


def tiny_mask(text, font=TINY):
    """Boolean mask of `text` in a pixel font, one blank column between letters."""
    height = len(font[text[0]])
    columns = []
    for i, ch in enumerate(text):
        glyph = font[ch]
        if i:
            columns.append([False] * height)
        for cx in range(len(glyph[0])):
            columns.append([glyph[row][cx] == "X" for row in range(height)])
    return np.array(columns, bool).T


def stamp_tiny(roles, text, x, y, font=TINY, shadow=R_S3):
    """Draws pixel-font capitals in the main colour with a one-pixel shadow below right."""
    mask = tiny_mask(text, font)
    h, w = mask.shape
    if shadow is not None:
        roles[y + 1 : y + 1 + h, x + 1 : x + 1 + w][mask] = shadow
    roles[y : y + h, x : x + w][mask] = R_MAIN


def tiny_width(text, font=TINY):
    return tiny_mask(text, font).shape[1]


# ---------------------------------------------------------------------------------------------
# Japanese lettering rasterised from Noto CJK

def japanese_line(text, size, font_path, step):
    """Renders a line with the font's own hinting at `size` pixels, one character every `step`
    columns. Returns the hard glyph mask and the smooth ink coverage, cropped to the ink."""
    font = ImageFont.truetype(str(font_path), size, index=JP_FACE)
    layers = []
    for mode in ("1", "L"):
        canvas = Image.new("L", (step * len(text) + size, size * 2), 0)
        draw = ImageDraw.Draw(canvas)
        draw.fontmode = mode
        for i, ch in enumerate(text):
            draw.text((i * step, 0), ch, fill=255, font=font)
        layers.append(np.asarray(canvas, np.float64) / 255.0)
    mask = layers[0] > 0.5
    rows = np.flatnonzero(mask.any(axis=1))
    cols = np.flatnonzero(mask.any(axis=0))
    crop = (slice(rows[0], rows[-1] + 1), slice(cols[0], cols[-1] + 1))
    return mask[crop], layers[1][crop]


def stamp_japanese(roles, text, x, y, size, step, font_path=SANS_BOLD, shadow=True):
    """Glyphs in the main colour, their soft edges in a bevel shade, a dim shadow below right.
    Returns the width and height of the lettering."""
    mask, cov = japanese_line(text, size, font_path, step)
    h, w = mask.shape
    if shadow:
        below = roles[y + 1 : y + 1 + h, x + 1 : x + 1 + w]
        below[mask[: below.shape[0], : below.shape[1]] & (below == R_FIELD)] = R_S3
    region = roles[y : y + h, x : x + w]
    region[(cov >= 0.3) & ~mask & (region == R_FIELD)] = R_S2
    region[mask] = R_MAIN
    return w, h


def japanese_size(text, size, step, font_path=SANS_BOLD):
    mask, _ = japanese_line(text, size, font_path, step)
    return mask.shape[1], mask.shape[0]


# ---------------------------------------------------------------------------------------------
# Captions, labels and boxes (role maps)


def frame(roles, left, top, right, bottom, role=R_S1):
    """One-pixel outline from (left, top) to (right, bottom) inclusive, its corner pixels left out."""
    roles[top, left + 1 : right] = role
    roles[bottom, left + 1 : right] = role
    roles[top + 1 : bottom, left] = role
    roles[top + 1 : bottom, right] = role


def caption_main_power():
    roles = np.zeros((18, 57), np.uint8)
    w, h = japanese_size("主電源系統", 11, 11, SANS_REGULAR)
    stamp_japanese(roles, "主電源系統", (57 - w) // 2, 13 - h, 11, 11, SANS_REGULAR, shadow=False)
    text = "MAIN POWER"
    w = tiny_width(text)
    tx = (57 - w) // 2
    stamp_tiny(roles, text, tx, 13, shadow=None)
    # A dim frame whose bottom rule runs into the English line.
    roles[0, 1:56] = R_S2
    roles[1:15, 0] = roles[1:15, 56] = R_S2
    roles[15, 1 : tx - 2] = R_S2
    roles[15, tx + w + 2 : 56] = R_S2
    return roles


def hazard_box(japanese, english):
    roles = np.zeros((31, 57), np.uint8)
    frame(roles, 0, 0, 56, 30)
    roles[1:30, 44] = R_S1
    for y in range(1, 30):
        for x in range(45, 56):
            if (x + y) // 3 % 2 == 0:
                roles[y, x] = R_STRIPE
    w, _ = japanese_size(japanese, 18, 19)
    stamp_japanese(roles, japanese, 1 + (43 - w) // 2, 2, 18, 19)
    w = tiny_width(english)
    stamp_tiny(roles, english, 1 + (43 - w) // 2, 23)
    return roles


def heading():
    roles = np.zeros((30, 74), np.uint8)
    stamp_japanese(roles, "活動限界まで", 0, 1, 12, 12)
    stamp_japanese(roles, "あと", 0, 18, 11, 11)
    return roles


def caption_active():
    roles = np.zeros((6, 84), np.uint8)
    text = "ACTIVE TIME REMAINING:"
    stamp_tiny(roles, text, (83 - tiny_width(text)) // 2, 0)
    return roles


def label(text, width, height):
    """A button label centred in width x height, glyphs on rows 1..5, shadow on row 6."""
    roles = np.zeros((height, width), np.uint8)
    stamp_tiny(roles, text, (width - 1 - tiny_width(text)) // 2, 1)
    return roles


# Capitals six rows high for the warning box's first line.
TALL = {
    "D": ["XXX.", "X..X", "X..X", "X..X", "X..X", "XXX."],
    "A": [".XX.", "X..X", "X..X", "XXXX", "X..X", "X..X"],
    "N": ["X..X", "XX.X", "XX.X", "X.XX", "X.XX", "X..X"],
    "G": [".XXX", "X...", "X...", "X.XX", "X..X", ".XXX"],
    "E": ["XXXX", "X...", "XXX.", "X...", "X...", "XXXX"],
    "R": ["XXX.", "X..X", "X..X", "XXX.", "X.X.", "X..X"],
}


def danger_box():
    roles = np.full((17, 33), R_GROUND, np.uint8)
    stamp_tiny(roles, "DANGER", (33 - tiny_width("DANGER", TALL)) // 2, 2, TALL, shadow=R_EDGE)
    stamp_tiny(roles, "EMERGENCY", 1, 10, NARROW, shadow=None)
    # The frame's sides stop short of the second line, which runs the full width.
    roles[0, 1:32] = roles[16, 1:32] = R_FRAME
    roles[1:9, 0] = roles[1:9, 32] = R_FRAME
    roles[15, 0] = roles[15, 32] = R_FRAME
    roles[0, 0] = roles[0, 32] = roles[16, 0] = roles[16, 32] = R_FIELD
    return roles


# ---------------------------------------------------------------------------------------------
# Seven-segment digits

SEGMENTS = {
    0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc",
    5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}


def digit(d, width, height, thickness, gap):
    """Role map of digit d: each segment a hexagon with 45-degree ends, shaded towards its edges,
    its outermost ring dithered."""
    half = thickness / 2
    left = 1 + half
    right = width - 1 - half
    top = 1 + half
    bottom = height - 1 - half
    middle = (top + bottom) / 2
    # Segment: (centre x, centre y, half length along its axis, horizontal?)
    geometry = {
        "a": ((left + right) / 2, top, (right - left) / 2, True),
        "g": ((left + right) / 2, middle, (right - left) / 2, True),
        "d": ((left + right) / 2, bottom, (right - left) / 2, True),
        "f": (left, (top + middle) / 2, (middle - top) / 2, False),
        "b": (right, (top + middle) / 2, (middle - top) / 2, False),
        "e": (left, (middle + bottom) / 2, (bottom - middle) / 2, False),
        "c": (right, (middle + bottom) / 2, (bottom - middle) / 2, False),
    }
    ys, xs = np.mgrid[0:height, 0:width] + 0.5
    depth = np.full((height, width), -1.0)
    for name in SEGMENTS[d]:
        cx, cy, length, horizontal = geometry[name]
        along = np.abs(xs - cx) if horizontal else np.abs(ys - cy)
        across = np.abs(ys - cy) if horizontal else np.abs(xs - cx)
        seg = np.minimum(half - across, (length - gap) - along - across)
        depth = np.maximum(depth, seg)
    roles = np.zeros((height, width), np.uint8)
    checker = (np.indices((height, width)).sum(axis=0) % 2) == 0
    ring = (depth > 0) & (depth < 1)
    roles[ring & checker] = R_S2
    roles[ring & ~checker] = R_S3
    roles[(depth >= 1) & (depth < 2)] = R_S1
    roles[depth >= 2] = R_MAIN
    return roles


def colon(height):
    roles = np.full((height, 5), R_BLACK, np.uint8)
    dot = np.array([
        [R_S2, R_S1, R_S1, R_S1, R_S2],
        [R_S1, R_MAIN, R_MAIN, R_MAIN, R_S1],
        [R_S1, R_MAIN, R_MAIN, R_MAIN, R_S1],
        [R_S1, R_MAIN, R_MAIN, R_MAIN, R_S1],
        [R_S2, R_S1, R_S1, R_S1, R_S2],
    ])
    roles[0:5] = dot
    roles[height - 5 :] = dot
    return roles


# ---------------------------------------------------------------------------------------------
# Birthday frames

SKIN = colour((255, 214, 170))
SKIN_SHADE = colour((232, 170, 128))
OUTLINE = colour((56, 32, 48))
CHEEK = colour((246, 130, 140))
SHIRT = colour((64, 112, 216))
SHIRT_SHADE = colour((40, 72, 160))
TROUSERS = colour((72, 56, 120))
WHITE = colour((255, 255, 255))
HAT_A = colour((240, 64, 120))
HAT_B = colour((255, 240, 120))
SHOE = colour((96, 48, 32))
SHADOW = colour((120, 140, 60))
CONFETTI = [colour((255, 255, 255)), colour((240, 64, 120)), colour((64, 112, 216))]


def birthday_frame(lift, arm_angle, lean):
    """A round-faced figure in a party hat, waving its right hand. `lift` raises the whole figure
    (the bounce), `arm_angle` (degrees from vertical) swings the waving arm, `lean` tilts the head."""
    w, h = 92, 122
    img = np.zeros((h, w), np.uint8)
    for y in range(h):
        for x in range(w):
            img[y, x] = gradient_at(x, y, scale=208 / 91)
    pic = Image.fromarray(img, "P")
    draw = ImageDraw.Draw(pic)
    cx = 46
    base = 112  # feet rest here when the figure is down
    # Shadow on the ground shrinks as the figure rises.
    sw = 18 - lift
    draw.ellipse((cx - sw, base + 2, cx + sw, base + 7), fill=SHADOW)
    y0 = base - lift
    # Legs and shoes.
    for dx in (-7, 3):
        draw.rectangle((cx + dx, y0 - 16, cx + dx + 4, y0 - 4), fill=TROUSERS, outline=OUTLINE)
        draw.ellipse((cx + dx - 2, y0 - 6, cx + dx + 6, y0), fill=SHOE, outline=OUTLINE)
    # Body.
    draw.rounded_rectangle((cx - 13, y0 - 44, cx + 13, y0 - 14), radius=8, fill=SHIRT,
                           outline=OUTLINE)
    draw.rectangle((cx + 6, y0 - 40, cx + 11, y0 - 16), fill=SHIRT_SHADE)
    draw.rounded_rectangle((cx - 13, y0 - 44, cx + 13, y0 - 14), radius=8, outline=OUTLINE)
    for by in (y0 - 36, y0 - 28):
        draw.point((cx, by), fill=WHITE)
    # Resting arm on the figure's left (viewer's right).
    draw.line((cx + 12, y0 - 40, cx + 19, y0 - 26), fill=OUTLINE, width=5)
    draw.line((cx + 12, y0 - 40, cx + 19, y0 - 26), fill=SHIRT, width=3)
    draw.ellipse((cx + 16, y0 - 28, cx + 23, y0 - 21), fill=SKIN, outline=OUTLINE)
    # Head.
    hcx, hcy = cx + lean, y0 - 60
    draw.ellipse((hcx - 17, hcy - 16, hcx + 17, hcy + 16), fill=SKIN, outline=OUTLINE)
    draw.chord((hcx - 16, hcy - 15, hcx + 16, hcy + 15), 20, 160, fill=SKIN_SHADE)
    draw.ellipse((hcx - 15, hcy - 15, hcx + 15, hcy + 13), fill=SKIN)
    # Eyes: happy arcs.
    for ex in (hcx - 7, hcx + 5):
        draw.arc((ex - 3, hcy - 6, ex + 3, hcy + 0), 200, 340, fill=OUTLINE, width=2)
    # Cheeks and open smile.
    draw.rectangle((hcx - 13, hcy + 2, hcx - 10, hcy + 4), fill=CHEEK)
    draw.rectangle((hcx + 9, hcy + 2, hcx + 12, hcy + 4), fill=CHEEK)
    draw.chord((hcx - 6, hcy + 1, hcx + 5, hcy + 11), 0, 180, fill=OUTLINE)
    draw.chord((hcx - 3, hcy + 6, hcx + 2, hcy + 11), 180, 360, fill=CHEEK)
    # Party hat.
    top = (hcx + 4 + lean, hcy - 38)
    draw.polygon([(hcx - 11, hcy - 11), (hcx + 11, hcy - 13), top], fill=HAT_A, outline=OUTLINE)
    for t in (0.3, 0.6):
        lx = hcx - 11 + (top[0] - hcx + 11) * t
        rx = hcx + 11 + (top[0] - hcx - 11) * t
        ly = hcy - 11 + (top[1] - hcy + 11) * t
        draw.line((lx + 1, ly, rx - 1, ly - 1), fill=HAT_B, width=2)
    draw.ellipse((top[0] - 3, top[1] - 3, top[0] + 3, top[1] + 3), fill=HAT_B, outline=OUTLINE)
    # Waving arm, raised on the viewer's left.
    sx, sy = cx - 11, y0 - 39
    a = math.radians(arm_angle)
    hx, hy = sx - 21 * math.sin(a), sy - 21 * math.cos(a)
    draw.line((sx, sy, hx, hy), fill=OUTLINE, width=7)
    draw.line((sx, sy, hx, hy), fill=SHIRT, width=5)
    hx, hy = round(hx), round(hy)
    draw.ellipse((hx - 5, hy - 5, hx + 5, hy + 5), fill=SKIN, outline=OUTLINE)
    # Spread fingers of the open hand.
    for fa in (-40, -15, 10, 35):
        fr = math.radians(arm_angle + fa)
        draw.line((hx, hy, hx - 7 * math.sin(fr), hy - 7 * math.cos(fr)), fill=OUTLINE, width=3)
        draw.line((hx, hy, hx - 6 * math.sin(fr), hy - 6 * math.cos(fr)), fill=SKIN, width=1)
    draw.ellipse((hx - 4, hy - 4, hx + 4, hy + 4), fill=SKIN)
    # Motion marks beside the waving hand.
    mx = hx - 9
    for k in range(3):
        draw.line((mx - 2, hy - 6 + 5 * k, mx - 5, hy - 8 + 5 * k), fill=WHITE, width=1)
    # Confetti, fixed positions, falling a little between frames.
    for k, (px, py) in enumerate([(8, 14), (20, 30), (78, 10), (84, 40), (12, 70), (70, 64),
                                  (30, 8), (60, 22), (86, 88), (6, 96)]):
        draw.rectangle((px, py + lift // 2, px + 1, py + lift // 2 + 1),
                       fill=CONFETTI[k % len(CONFETTI)])
    return np.asarray(pic, np.uint8).copy()


# ---------------------------------------------------------------------------------------------
# Background


def background(placed):
    """The panel at rest. `placed` lists (image, x, y) already drawn into it."""
    W, H = 288, 132
    img = np.full((H, W), FIELD, np.uint8)

    for y in range(H):
        for x in range(W):
            # Top band, deeper right of the heading block, whose corner is cut towards the rule.
            top = y <= 3 or (y <= 11 and x >= max(87, 81 + y))
            # Left wedge: ten columns beside the heading block, then narrowing to nothing.
            wedge = x <= 9 if y <= 36 else x < math.ceil(10 * (72 - y) / 35)
            # Bottom band with a diagonal left end; below row 109 it stops short of the corner.
            bottom = y >= 108 and x >= round(12 - 12 * (y - 108) / 23) and (y <= 109 or x <= 220)
            if top or wedge or bottom or x == W - 1:
                img[y, x] = gradient_at(x, y)
    yellow, dark_yellow = YELLOW[R_MAIN], YELLOW[R_S2]
    img[12, 93:287] = yellow
    # Bracket closing the field on the left, in the gradient's own colours.
    for x in range(10, 30):
        img[37, x] = gradient_solid(x)
    for y in range(37, 108):
        img[y, 29] = gradient_solid(29)
    # Dark-yellow ticks inside its corners.
    img[39, 26] = img[39, 27] = img[40, 27] = dark_yellow
    img[104, 27] = img[105, 27] = dark_yellow
    img[39, 12] = img[40, 12] = dark_yellow
    # Corner ticks of the internal and external boxes.
    for y in (17, 51, 70, 104):
        img[y, 228] = img[y, 285] = yellow
    # Button faces with a yellow rim.
    for x0, x1 in ((44, 75), (89, 119), (133, 163), (178, 208)):
        img[111:127, x0 : x1 + 1] = FIELD
        img[111, x0 : x1 + 1] = yellow
    for x0 in (81, 125, 170, 215):
        img[110:113, x0 : x0 + 3] = yellow
    img[110:132, 221:287] = FIELD
    img[110:113, 258] = img[110:113, 260] = yellow
    for image, x, y in placed:
        h, w = image.shape
        img[y : y + h, x : x + w] = image
    return img


# ---------------------------------------------------------------------------------------------
# The set


def build():
    images = {}

    def pair(y_index, y_name, r_index, r_name, roles, y_size, r_size):
        images[y_index] = (y_name, pad(paint(roles, YELLOW), *y_size))
        images[r_index] = (r_name, pad(paint(roles, RED), *r_size))

    pair(1, "mainP-y", 2, "mainP-r", caption_main_power(), (57, 18), (57, 18))
    pair(3, "inter-y", 4, "inter-r", hazard_box("内部", "INTERNAL"), (57, 31), (57, 31))
    images[5] = ("exter-r", paint(hazard_box("外部", "EXTERNAL"), YELLOW))
    pair(7, "ato-y", 8, "ato-r", heading(), (74, 30), (74, 30))
    pair(9, "active-y", 10, "active-r", caption_active(), (84, 6), (84, 6))
    labels = [
        (11, "stop-y", 12, "stop-r", "STOP", (26, 7), (25, 7)),
        (13, "slow-y", 14, "slow-r", "SLOW", (26, 7), (27, 8)),
        (15, "normal-y", 16, "normal-r", "NORMAL", (28, 8), (28, 8)),
        (17, "racing-y", 18, "racing-r", "RACING", (29, 9), (30, 7)),
    ]
    for yi, yn, ri, rn, text, ys, rs in labels:
        common = (min(ys[0], rs[0]), min(ys[1], rs[1]))
        pair(yi, yn, ri, rn, label(text, *common), ys, rs)
    for d in range(10):
        big = digit(d, 34, 81, 7, 0.5)
        small = digit(d, 25, 58, 5, 0.5)
        images[19 + d] = (f"BY-{d}", paint(big, YELLOW))
        images[40 + d] = ("br-0" if d == 0 else f"BR-{d}", pad(paint(big, RED), 35, 81))
        images[30 + d] = (f"SY-{d}", paint(small, YELLOW))
        images[50 + d] = (f"SR-{d}", paint(small, RED))
    pair(29, "COLON-S", 60, "COLON-S2", colon(30), (5, 30), (5, 30))
    pair(61, "COLON-B", 62, "COLON-B2", colon(42), (5, 42), (5, 42))
    images[63] = ("danger-r", paint(danger_box(), RED))
    images[6] = ("moon01", birthday_frame(0, 30, -1))
    images[64] = ("moon02", birthday_frame(3, 50, 0))
    images[65] = ("moon03", birthday_frame(6, 65, 1))
    placements = [(7, 13, 5), (9, 91, 14), (1, 229, 52), (11, 48, 112), (13, 92, 112),
                  (15, 135, 112), (17, 179, 112)]
    images[0] = ("zota", background([(images[i][1], x, y) for i, x, y in placements]))
    return [images[i] for i in range(66)]


def write_blob(images, path):
    assert len(PALETTE) <= 256, len(PALETTE)
    palette = PALETTE + [(0, 0, 0)] * (256 - len(PALETTE))
    out = bytearray(b"TVPI")
    out += struct.pack("<H", len(images))
    for rgb in palette:
        out += bytes(rgb)
    for name, pixels in images:
        assert len(name) <= 8
        h, w = pixels.shape
        out += name.encode("ascii").ljust(8, b"\0")
        out += struct.pack("<HH", w, h)
        out += pixels.astype(np.uint8).tobytes()
    path.write_bytes(bytes(out))
    return palette


def to_rgb(pixels, palette):
    lut = np.array(palette, np.uint8)
    return lut[pixels]


def write_contact_sheet(images, palette, path):
    scale, margin, label_h, sheet_w = 2, 8, 12, 1200
    font = ImageFont.load_default()
    measure = ImageDraw.Draw(Image.new("RGB", (1, 1)))
    pictures = [(f"{index} {name}", Image.fromarray(to_rgb(pixels, palette), "RGB"))
                for index, (name, pixels) in enumerate(images)]
    pictures.append(("program picture", Image.open(PROGRAM_PICTURE).convert("RGB")))
    cells = []
    x = y = margin
    row_h = 0
    for caption, picture in pictures:
        w, h = picture.size
        cw = max(w * scale, round(measure.textlength(caption, font=font)))
        if x + cw > sheet_w - margin:
            x, y = margin, y + row_h + margin
            row_h = 0
        cells.append((caption, picture, x, y))
        x += cw + margin
        row_h = max(row_h, h * scale + label_h)
    sheet = Image.new("RGB", (sheet_w, y + row_h + margin), (48, 48, 56))
    draw = ImageDraw.Draw(sheet)
    for caption, picture, x, y in cells:
        draw.text((x, y), caption, fill=(230, 230, 230), font=font)
        w, h = picture.size
        sheet.paste(picture.resize((w * scale, h * scale), Image.NEAREST), (x, y + label_h))
    sheet.save(path, optimize=False)


def main():
    images = build()
    ASSETS.mkdir(parents=True, exist_ok=True)
    palette = write_blob(images, ASSETS / "panel_images.bin")
    write_contact_sheet(images, palette, ASSETS / "contact_sheet.png")


if __name__ == "__main__":
    main()
