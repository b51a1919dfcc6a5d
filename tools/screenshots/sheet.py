#!/usr/bin/env python3
"""Puts screenshots side by side on one sheet (Python standard library only).

    sheet.py OUT.png IN.png [IN.png ...] [--height H]

Every picture is scaled to the same height (default: the first one's) by averaging the pixels
under each target pixel, then laid left to right with a dark gap between them. Reads and
writes 8-bit RGB or RGBA PNGs without interlacing (what the game writes).
"""

import argparse
import struct
import sys
import zlib

GAP = 8
GAP_COLOUR = (24, 24, 28)


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG" % path)
    at, idat = 8, b""
    width = height = channels = 0
    while at < len(data):
        length = struct.unpack(">I", data[at:at + 4])[0]
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError("%s: only 8-bit RGB or RGBA without interlacing" % path)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = prev[i]
            corner = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def scaled(picture, height):
    width, old_height, rows = picture
    new_width = max(1, width * height // old_height)
    out = []
    for y in range(height):
        y0 = y * old_height // height
        y1 = max(y0 + 1, (y + 1) * old_height // height)
        line = []
        for x in range(new_width):
            x0 = x * width // new_width
            x1 = max(x0 + 1, (x + 1) * width // new_width)
            total = [0, 0, 0]
            for yy in range(y0, y1):
                for xx in range(x0, x1):
                    pixel = rows[yy][xx]
                    for c in range(3):
                        total[c] += pixel[c]
            n = (y1 - y0) * (x1 - x0)
            line.append(tuple(t // n for t in total))
        out.append(line)
    return new_width, height, out


def write_png(path, width, height, rows):
    raw = bytearray()
    for line in rows:
        raw.append(0)
        for pixel in line:
            raw.extend(pixel)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def sheet(pictures, height):
    parts = [scaled(p, height) for p in pictures]
    width = sum(p[0] for p in parts) + GAP * (len(parts) - 1)
    rows = []
    for y in range(height):
        line = []
        for i, (_, _, part_rows) in enumerate(parts):
            if i:
                line.extend([GAP_COLOUR] * GAP)
            line.extend(part_rows[y])
        rows.append(line)
    return width, height, rows


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("pictures", nargs="+")
    parser.add_argument("--height", type=int, default=0)
    args = parser.parse_args(argv)
    pictures = [read_png(p) for p in args.pictures]
    height = args.height or pictures[0][1]
    write_png(args.out, *sheet(pictures, height))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
