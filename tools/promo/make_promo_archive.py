#!/usr/bin/env python3
"""Writes a promotion archive for trying the other-games button locally: a zip of three small
posters, each named after the store package of a made-up game.

    tools/promo/make_promo_archive.py OUT_DIR
    (cd OUT_DIR && python3 -m http.server 8765 --bind 127.0.0.1) &
    build/kickstand --scene MainMenu --promo-server http://127.0.0.1:8765/

The archive is written as OUT_DIR/example.kickstand.game.zip (the configured package name)."""
import math
import pathlib
import struct
import sys
import zipfile
import zlib

POSTERS = [
    ("example.games.hillclimb.png", (231, 76, 60), (241, 196, 15)),
    ("example.games.dirtjump.png", (39, 174, 96), (22, 160, 133)),
    ("example.games.roadrace.png", (41, 128, 185), (142, 68, 173)),
]


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def poster(top, bottom, seed):
    """A sky gradient over rolling hills with a wheel on the crest."""
    width, height = 256, 160

    def pixel(x, y):
        t = y / height
        sky = [int(a + (b - a) * t) for a, b in zip(top, bottom)]
        hill = height * 0.7 + 14 * math.sin(x / 23 + seed) + 8 * math.sin(x / 9 + seed * 2)
        if y > hill:
            return (40, 40, 46, 255)
        cx, cy = 128, height * 0.7 + 14 * math.sin(128 / 23 + seed) - 22
        r = math.hypot(x - cx, y - cy)
        if 14 < r < 20:
            return (25, 25, 25, 255)
        return (*sky, 255)

    return png(width, height, pixel)


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    out.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(out / "example.kickstand.game.zip", "w", zipfile.ZIP_DEFLATED) as archive:
        for seed, (name, top, bottom) in enumerate(POSTERS):
            archive.writestr(name, poster(top, bottom, seed))
    print(out / "example.kickstand.game.zip")


if __name__ == "__main__":
    main()
