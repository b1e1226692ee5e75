#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
"""Makes the application icons from the program picture (dialogs/assets/program_picture.png).

Writes data/icons/hicolor/<N>x<N>/apps/org.tavorin.clock.png for N = 16, 24, 32, 48, 64, 128, 256:
    /usr/bin/python3 tools/generate_icons.py
The picture is pixel art, so it is only ever scaled by whole factors with nearest neighbour: up by
the largest whole multiple that fits the square (48 and 64: 1x, 128: 2x, 256: 5x), or, for the
squares smaller than the picture, down by the smallest whole divisor that fits (32 and 24: 1/2,
16: 1/3), keeping one pixel of each block and always the outermost rows and columns. The result is centred on a transparent square.
Every run writes the same bytes (RGBA PNG, no time stamp).
"""

import struct
import zlib
import sys
from pathlib import Path

sys.dont_write_bytecode = True
from generate_program_picture import chunk

ROOT = Path(__file__).resolve().parent.parent
PICTURE = ROOT / "dialogs" / "assets" / "program_picture.png"
ICONS = ROOT / "data" / "icons" / "hicolor"
NAME = "org.tavorin.clock.png"
SIZES = (16, 24, 32, 48, 64, 128, 256)


def read_palette_png(data):
    """Rows of RGBA pixels of an 8-bit palette PNG (non-interlaced, any row filter)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat, palette, alpha = 8, b"", [], []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour_type, interlace) == (8, 3, 0), "8-bit palette PNG expected"
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            alpha = list(body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    rows, previous = [], bytes(width)
    for y in range(height):
        start = y * (width + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + width])
        for x in range(width):
            left = line[x - 1] if x else 0
            up = previous[x]
            up_left = previous[x - 1] if x else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[x] = (line[x] + nearest) & 0xFF
        previous = bytes(line)
        rows.append([palette[i] + ((alpha[i] if i < len(alpha) else 255),) for i in line])
    return rows


def scaled(rows, size):
    """`rows` scaled by a whole factor (or divisor) to fit size x size, centred, transparent round."""
    height, width = len(rows), len(rows[0])
    up = min(size // width, size // height)
    if up >= 1:
        picture = [[p for p in row for _ in range(up)] for row in rows for _ in range(up)]
    else:
        down = 2
        while -(-width // down) > size or -(-height // down) > size:
            down += 1
        # Every down-th pixel, spread so that the first and last row and column are kept: the
        # picture's frame stays whole on all four sides.
        across, rows_down = -(-width // down), -(-height // down)
        xs = [round(i * (width - 1) / (across - 1)) for i in range(across)]
        ys = [round(i * (height - 1) / (rows_down - 1)) for i in range(rows_down)]
        picture = [[rows[y][x] for x in xs] for y in ys]
    left = (size - len(picture[0])) // 2
    top = (size - len(picture)) // 2
    square = [[(0, 0, 0, 0)] * size for _ in range(size)]
    for y, row in enumerate(picture):
        square[top + y][left:left + len(row)] = row
    return square


def rgba_png(rows):
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    rows = read_palette_png(PICTURE.read_bytes())
    for size in SIZES:
        folder = ICONS / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / NAME).write_bytes(rgba_png(scaled(rows, size)))


if __name__ == "__main__":
    main()
