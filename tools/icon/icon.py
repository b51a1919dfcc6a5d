#!/usr/bin/env python3
"""Draws the game's application icon: a circuit's road running to the horizon under a summer
sky, with red and white kerbs and a chequered start line.

    icon.py                 write packaging/icons/hicolor/<N>x<N>/apps/circuit-seasons.png
    icon.py --check         draw again and compare the pixels with the committed files; exit 1
                            on a difference or a missing file
    icon.py --out DIR       write the icons under DIR instead (same sub-folders)

Python 3 standard library only. Every size is drawn from the same picture (a function of the
point in the unit square) and supersampled, so the small sizes stay sharp instead of being
scaled down from the large one.
"""

import argparse
import math
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEFAULT_OUT = os.path.join(ROOT, "packaging", "icons")
NAME = "circuit-seasons"
SIZES = (64, 128, 256)
# Samples per pixel side: more for the small sizes, whose edges carry more of the picture.
SAMPLES = {64: 5, 128: 4, 256: 3}

# The picture, in the unit square with y down.
MARGIN = 0.03         # transparent border around the rounded square
CORNER = 0.19         # corner radius of the rounded square
RIM = 0.014           # darker rim just inside the edge, so the icon holds on light panels
HORIZON = 0.47
SKY_TOP = (0.13, 0.35, 0.76)
SKY_LOW = (0.62, 0.83, 0.98)
SUN = (0.75, 0.20, 0.085)  # centre x, y and radius
SUN_COLOUR = (1.0, 0.85, 0.36)
HILLS = (0.30, 0.55, 0.38)
GRASS_NEAR = (0.20, 0.50, 0.16)
GRASS_FAR = (0.38, 0.68, 0.27)
ASPHALT = (0.25, 0.26, 0.30)
WHITE = (0.96, 0.96, 0.96)
RED = (0.86, 0.12, 0.12)
# Road half-width at the horizon and at the bottom edge, and how far it bends right.
ROAD_FAR = 0.015
ROAD_NEAR = 0.47
ROAD_BEND = 0.30
# Depth bands (1 / distance below the horizon) of the start line.
START_LINE = (1.34, 1.62)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def rounded_square_distance(x, y):
    """Signed distance to the rounded square's edge (negative inside)."""
    half = 0.5 - MARGIN
    qx = abs(x - 0.5) - (half - CORNER)
    qy = abs(y - 0.5) - (half - CORNER)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - CORNER


def road(x, t):
    """Colour of the road and its kerbs at depth t (0 horizon, 1 bottom), or None for grass."""
    depth = 1.0 / t
    half = ROAD_FAR + (ROAD_NEAR - ROAD_FAR) * t
    centre = 0.42 + ROAD_BEND * (1.0 - t) ** 2.5
    d = (x - centre) / half  # -1 .. 1 across the road
    a = abs(d)
    if a > 1.2:
        return None
    if a > 1.0:
        return RED if (depth * 1.4) % 1.0 < 0.5 else WHITE
    if START_LINE[0] <= depth < START_LINE[1]:
        row = int((depth - START_LINE[0]) / ((START_LINE[1] - START_LINE[0]) / 2))
        column = int((d + 1.0) * 4.0)
        return WHITE if (row + column) % 2 == 0 else (0.08, 0.08, 0.09)
    if 0.86 < a < 0.94:
        return WHITE
    if a < 0.035 and (depth * 0.9) % 1.0 < 0.45:
        return WHITE
    # The asphalt pales a little with distance.
    return mix(ASPHALT, (0.45, 0.47, 0.52), (1.0 - t) ** 3)


def colour(x, y):
    """RGBA at a point of the unit square."""
    edge = rounded_square_distance(x, y)
    if edge > 0.0:
        return (0.0, 0.0, 0.0, 0.0)
    if y < HORIZON:
        c = mix(SKY_TOP, SKY_LOW, (y / HORIZON) ** 1.4)
        if math.hypot(x - SUN[0], y - SUN[1]) < SUN[2]:
            c = SUN_COLOUR
        hill = 0.055 + 0.03 * math.sin(x * 8.0 + 1.3) + 0.015 * math.sin(x * 21.0 + 0.4)
        if y > HORIZON - hill:
            c = HILLS
    else:
        t = max((y - HORIZON) / (1.0 - HORIZON), 1e-6)
        c = road(x, t) or mix(GRASS_FAR, GRASS_NEAR, t)
    if edge > -RIM:
        c = tuple(v * 0.7 for v in c)
    return (c[0], c[1], c[2], 1.0)


def draw(size):
    """RGBA bytes, rows top first, of the icon at size x size pixels."""
    n = SAMPLES.get(size, 4)
    offsets = [(i + 0.5) / n for i in range(n)]
    out = bytearray()
    for py in range(size):
        for px in range(size):
            r = g = b = a = 0.0
            for oy in offsets:
                for ox in offsets:
                    cr, cg, cb, ca = colour((px + ox) / size, (py + oy) / size)
                    r += cr * ca
                    g += cg * ca
                    b += cb * ca
                    a += ca
            if a > 0.0:
                out += bytes((round(255 * r / a), round(255 * g / a), round(255 * b / a),
                              round(255 * a / (n * n))))
            else:
                out += b"\0\0\0\0"
    return bytes(out)


def png_bytes(size, rgba):
    """An 8-bit RGBA PNG, unfiltered rows."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    row = size * 4
    raw = b"".join(b"\0" + rgba[y * row:(y + 1) * row] for y in range(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def read_png(path):
    """(width, height, RGBA bytes) of a PNG written by png_bytes; None if it is not one."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    at, width, height, idat = 8, 0, 0, b""
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
            if (depth, colour_type) != (8, 6):
                return None
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    row = width * 4
    if len(raw) != height * (row + 1) or any(raw[y * (row + 1)] != 0 for y in range(height)):
        return None
    return width, height, b"".join(raw[y * (row + 1) + 1:(y + 1) * (row + 1)]
                                   for y in range(height))


def icon_path(out, size):
    return os.path.join(out, "hicolor", f"{size}x{size}", "apps", NAME + ".png")


def write(out):
    for size in SIZES:
        path = icon_path(out, size)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png_bytes(size, draw(size)))
        print(path)


def check(out):
    ok = True
    for size in SIZES:
        path = icon_path(out, size)
        committed = read_png(path) if os.path.exists(path) else None
        if committed != (size, size, draw(size)):
            print(f"{path}: differs from a fresh drawing (run tools/icon/icon.py)",
                  file=sys.stderr)
            ok = False
    return 0 if ok else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed icons")
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder holding hicolor/")
    args = parser.parse_args()
    if args.check:
        return check(args.out)
    write(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
