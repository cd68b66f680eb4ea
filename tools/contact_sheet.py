#!/usr/bin/env python3
"""Puts screenshots side by side on one picture, to look over a whole set at
once (the captures of one language after a change of words, say):

    tools/contact_sheet.py OUT.png FOLDER [COLUMNS]

Every FOLDER/*.png, in the order of their names, left to right and top to
bottom, COLUMNS (default 6) a row, on a grey ground; it prints the names in
that order. The pictures are read as the checks read them
(scripts/lib/pngdiff.py); each keeps its own size, in a cell as large as
the largest.
"""
import glob
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "lib"))
import pngdiff  # noqa: E402  (found through the line above)

GAP = 4
GROUND = 0x40


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip())
    out, folder = sys.argv[1], sys.argv[2]
    columns = int(sys.argv[3]) if len(sys.argv) == 4 else 6
    files = sorted(glob.glob(os.path.join(folder, "*.png")))
    if not files:
        sys.exit(f"contact_sheet: no PNG files in {folder}")
    pictures = [pngdiff.read(f) for f in files]
    cell_w = max(p.width for p in pictures)
    cell_h = max(p.height for p in pictures)
    rows = (len(pictures) + columns - 1) // columns
    width = GAP + columns * (cell_w + GAP)
    height = GAP + rows * (cell_h + GAP)
    sheet = [bytearray([GROUND]) * (3 * width) for _ in range(height)]
    for i, p in enumerate(pictures):
        left = GAP + (i % columns) * (cell_w + GAP)
        top = GAP + (i // columns) * (cell_h + GAP)
        for y in range(p.height):
            rgba = p.rgba[4 * p.width * y:4 * p.width * (y + 1)]
            rgb = bytearray(3 * p.width)
            for c in range(3):
                rgb[c::3] = rgba[c::4]
            sheet[top + y][3 * left:3 * (left + p.width)] = rgb
    raw = b"".join(b"\x00" + bytes(line) for line in sheet)
    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))
    for f in files:
        print(os.path.basename(f))


if __name__ == "__main__":
    main()
