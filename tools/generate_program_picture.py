#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
"""Draws the About box's program picture and writes it as dialogs/assets/program_picture.png.

A 47x40 cartoon portrait on a salmon-pink ground inside a white frame with a black edge, stored
as an 8-bit palette PNG with a full 256-entry palette. Plain Python, no libraries:
    /usr/bin/python3 tools/generate_program_picture.py [--preview OUT.png]
Every run writes the same bytes: nothing here is random or depends on the clock, and the PNG
carries no time stamp. --preview also writes an 8x enlargement for looking at it.
"""

import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUTPUT = ROOT / "dialogs" / "assets" / "program_picture.png"
WIDTH, HEIGHT = 47, 40

PALETTE = []


def colour(rgb):
    """Index of `rgb` in the palette, adding it on first use."""
    if rgb not in PALETTE:
        PALETTE.append(rgb)
    return PALETTE.index(rgb)


BLACK = colour((0, 0, 0))
WHITE = colour((255, 255, 255))
GROUND_TOP = colour((250, 160, 140))
GROUND_BOTTOM = colour((240, 138, 120))
GROUND_SPOT = colour((252, 178, 160))
INK = colour((40, 24, 24))
HAIR = colour((72, 40, 28))
HAIR_SHINE = colour((122, 74, 48))
SKIN = colour((255, 214, 178))
SKIN_SHADE = colour((236, 178, 140))
CHEEK = colour((246, 140, 130))
EYE_WHITE = colour((255, 255, 250))
MOUTH = colour((170, 40, 52))
TONGUE = colour((236, 96, 100))
SHIRT = colour((52, 92, 176))
SHIRT_SHADE = colour((36, 64, 132))
COLLAR = colour((236, 240, 248))


class Picture:
    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.rows = [[fill] * width for _ in range(height)]

    def put(self, x, y, index):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = index

    def rect(self, left, top, right, bottom, index):
        """Fills left..right-1, top..bottom-1."""
        for y in range(top, bottom):
            for x in range(left, right):
                self.put(x, y, index)

    def ellipse(self, cx, cy, rx, ry, index, top=None, bottom=None):
        """Fills the pixels whose centres lie inside the ellipse, optionally between two rows."""
        for y in range(self.height):
            if (top is not None and y < top) or (bottom is not None and y >= bottom):
                continue
            for x in range(self.width):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    self.put(x, y, index)

    def outlined_ellipse(self, cx, cy, rx, ry, fill, outline=INK, **rows):
        self.ellipse(cx, cy, rx + 1, ry + 1, outline, **rows)
        self.ellipse(cx, cy, rx, ry, fill, **rows)

    def pixels(self, points, index):
        for x, y in points:
            self.put(x, y, index)


def ground(p):
    """Salmon-pink ground, a shade darker towards the bottom, with a few soft spots."""
    for y in range(p.height):
        for x in range(p.width):
            p.put(x, y, GROUND_TOP if y < 24 else GROUND_BOTTOM)
    p.pixels([(7, 7), (8, 7), (7, 8), (38, 10), (39, 10), (39, 11), (6, 28), (40, 26), (41, 26)],
             GROUND_SPOT)


def body(p):
    """Shoulders in a shirt with a white collar, cut off by the bottom of the frame."""
    p.outlined_ellipse(23.5, 42.5, 16, 11, SHIRT)
    p.ellipse(23.5, 44.5, 14, 9, SHIRT_SHADE, top=38)
    p.rect(20, 28, 27, 33, INK)  # neck outline
    p.rect(21, 28, 26, 33, SKIN_SHADE)  # neck, in the head's shadow
    # Collar points either side of the neck.
    p.pixels([(17, 31), (18, 31), (19, 31), (20, 31), (18, 32), (19, 32), (20, 32), (21, 32),
              (19, 33), (20, 33), (21, 33), (20, 34)], COLLAR)
    p.pixels([(29, 31), (28, 31), (27, 31), (26, 31), (28, 32), (27, 32), (26, 32), (25, 32),
              (27, 33), (26, 33), (25, 33), (26, 34)], COLLAR)
    p.pixels([(16, 31), (17, 32), (18, 33), (19, 34), (30, 31), (29, 32), (28, 33), (27, 34)], INK)
    p.pixels([(22, 33), (23, 33), (24, 33), (23, 34)], SKIN_SHADE)


def head(p):
    """Round face with ears, hair and a happy expression."""
    # Ears behind the face.
    p.outlined_ellipse(13.5, 18.5, 2.5, 3.2, SKIN)
    p.outlined_ellipse(33.5, 18.5, 2.5, 3.2, SKIN)
    p.pixels([(13, 18), (13, 19), (33, 18), (33, 19)], SKIN_SHADE)
    # Face.
    p.outlined_ellipse(23.5, 17.5, 10, 11.5, SKIN)
    p.ellipse(23.5, 17.0, 9.5, 11.5, SKIN, bottom=28)
    for x, y in [(16, 24), (17, 25), (18, 26), (31, 24), (30, 25), (29, 26)]:
        p.put(x, y, SKIN_SHADE)
    # Hair: a cap over the top of the head and a fringe swept to one side.
    p.ellipse(23.5, 12.5, 11.2, 9.2, INK, bottom=12)
    p.ellipse(23.5, 12.5, 10.2, 8.2, HAIR, bottom=12)
    p.rect(13, 11, 15, 16, HAIR)
    p.rect(32, 11, 34, 16, HAIR)
    p.pixels([(12, 11), (12, 12), (12, 13), (12, 14), (12, 15), (34, 11), (34, 12), (34, 13),
              (34, 14), (34, 15)], INK)
    fringe = [(15, 12), (16, 12), (17, 12), (18, 12), (19, 12), (20, 12), (21, 12), (22, 12),
              (16, 13), (17, 13), (18, 13), (19, 13), (20, 13), (17, 14), (18, 14),
              (27, 12), (28, 12), (29, 12), (30, 12), (31, 12), (29, 13), (30, 13), (31, 13)]
    p.pixels(fringe, HAIR)
    p.pixels([(23, 12), (24, 12), (21, 13), (22, 13), (19, 14), (16, 14), (15, 13),
              (26, 12), (28, 13), (32, 12)], INK)
    p.pixels([(23, 3), (24, 2), (25, 2), (26, 3)], INK)  # a tuft standing up
    p.pixels([(24, 3), (25, 3)], HAIR)
    p.pixels([(18, 7), (19, 6), (20, 6), (21, 5), (27, 6), (28, 7)], HAIR_SHINE)
    # Eyebrows, raised.
    p.pixels([(17, 15), (18, 14), (19, 14), (20, 15), (27, 15), (28, 14), (29, 14), (30, 15)],
             INK)
    # Eyes: dark with a white catch-light.
    for cx in (18, 28):
        p.rect(cx, 17, cx + 2, 20, INK)
        p.put(cx, 17, EYE_WHITE)
    # Nose and cheeks.
    p.pixels([(23, 20), (24, 21), (23, 21)], SKIN_SHADE)
    p.rect(15, 21, 18, 23, CHEEK)
    p.rect(30, 21, 33, 23, CHEEK)
    # An open smile.
    p.pixels([(19, 23), (20, 24), (27, 24), (28, 23)], INK)
    p.rect(21, 24, 27, 25, INK)
    p.rect(21, 25, 27, 26, MOUTH)
    p.rect(22, 26, 26, 27, TONGUE)
    p.pixels([(21, 26), (26, 26), (22, 27), (23, 27), (24, 27), (25, 27)], INK)


def frame(p):
    """A white frame two pixels wide with a one-pixel black edge around the whole picture."""
    for inset, index in ((0, BLACK), (1, WHITE), (2, WHITE)):
        for x in range(inset, p.width - inset):
            p.put(x, inset, index)
            p.put(x, p.height - 1 - inset, index)
        for y in range(inset, p.height - inset):
            p.put(inset, y, index)
            p.put(p.width - 1 - inset, y, index)


def draw():
    p = Picture(WIDTH, HEIGHT, GROUND_TOP)
    ground(p)
    body(p)
    head(p)
    frame(p)
    return p.rows


def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def palette_png(rows, scale=1):
    """An 8-bit palette PNG of `rows`, each pixel repeated `scale` times across and down."""
    height, width = len(rows) * scale, len(rows[0]) * scale
    raw = bytearray()
    for row in rows:
        line = bytes(index for index in row for _ in range(scale))
        raw += (b"\0" + line) * scale
    palette = PALETTE + [(0, 0, 0)] * (256 - len(PALETTE))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)) +
            chunk(b"PLTE", b"".join(bytes(rgb) for rgb in palette)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def main():
    rows = draw()
    assert len(PALETTE) <= 256
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    OUTPUT.write_bytes(palette_png(rows))
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        Path(sys.argv[2]).write_bytes(palette_png(rows, 8))


if __name__ == "__main__":
    main()
