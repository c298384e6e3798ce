#!/usr/bin/env python3
"""Draws the desktop icon of an installed copy: a motorcycle on its kickstand, in the interface's
accent on the panel colour, as a square RGBA PNG. Written at build time, never committed."""
import argparse
import math
import struct
import zlib

PANEL = (0x1F, 0x2A, 0x38)
ACCENT = (0xF5, 0xA6, 0x23)
LIGHT = (0xF2, 0xF2, 0xF2)

# Shapes on a 256-unit canvas, drawn in order: (kind, colour, geometry).
WHEEL_RADIUS, TYRE = 40.0, 17.0
SHAPES = [
    ("ring", ACCENT, (70.0, 166.0)),
    ("ring", ACCENT, (188.0, 166.0)),
    ("dot", ACCENT, ((70.0, 166.0), 7.0)),
    ("dot", ACCENT, ((188.0, 166.0), 7.0)),
    # swing arm, engine block, tank and seat
    ("stroke", ACCENT, ((70.0, 166.0), (118.0, 140.0), 10.0)),
    ("box", ACCENT, ((122.0, 138.0), (22.0, 18.0), 6.0)),
    ("stroke", ACCENT, ((118.0, 106.0), (160.0, 100.0), 24.0)),
    ("stroke", LIGHT, ((80.0, 110.0), (114.0, 110.0), 10.0)),
    ("stroke", ACCENT, ((76.0, 118.0), (104.0, 124.0), 8.0)),
    # fork and handlebar
    ("stroke", ACCENT, ((188.0, 166.0), (164.0, 84.0), 10.0)),
    ("stroke", ACCENT, ((164.0, 84.0), (146.0, 76.0), 9.0)),
    # the kickstand, folded down to the ground
    ("stroke", LIGHT, ((112.0, 154.0), (96.0, 206.0), 6.0)),
]


def rounded_box(x, y, centre, half, radius):
    # Signed distance to a box with rounded corners (negative inside).
    qx = abs(x - centre[0]) - (half[0] - radius)
    qy = abs(y - centre[1]) - (half[1] - radius)
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius


def segment(x, y, a, b, width):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2


def shape_distance(kind, geometry, x, y):
    if kind == "ring":
        cx, cy = geometry
        return abs(math.hypot(x - cx, y - cy) - (WHEEL_RADIUS - TYRE / 2)) - TYRE / 2
    if kind == "dot":
        (cx, cy), radius = geometry
        return math.hypot(x - cx, y - cy) - radius
    if kind == "box":
        return rounded_box(x, y, *geometry)
    a, b, width = geometry
    return segment(x, y, a, b, width)


def coverage(distance, pixel):
    # One pixel of soft edge, so the outline stays smooth at every size.
    return max(0.0, min(1.0, 0.5 - distance / pixel))


def draw(size):
    scale = 256.0 / size
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter type: none
        for px in range(size):
            x, y = (px + 0.5) * scale, (py + 0.5) * scale
            alpha = coverage(rounded_box(x, y, (128.0, 128.0), (122.0, 122.0), 46.0), scale)
            colour = list(PANEL)
            if alpha > 0:
                for kind, paint, geometry in SHAPES:
                    c = coverage(shape_distance(kind, geometry, x, y), scale)
                    if c > 0:
                        colour = [round(colour[i] + (paint[i] - colour[i]) * c) for i in range(3)]
            row += bytes(colour) + bytes([round(alpha * 255)])
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="the PNG to write")
    parser.add_argument("--size", type=int, default=256, help="width and height in pixels")
    args = parser.parse_args()
    if not 16 <= args.size <= 1024:
        parser.error("--size must lie between 16 and 1024")
    with open(args.out, "wb") as out:
        out.write(png(args.size, draw(args.size)))


if __name__ == "__main__":
    main()
