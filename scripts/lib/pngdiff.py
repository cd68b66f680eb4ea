#!/usr/bin/env python3
"""Compares PNG pictures by their pixels: the one comparer of every check
that holds one build's frames against another's (the Windows zip, the
Debian package, the WebAssembly build under Node, the page in Chromium).

Two encoders may write the same picture with different bytes (filters,
compression), so the pixels are decoded and compared, as RGBA (grey and RGB
pictures count as opaque). Reads what the kit's captures and Chromium's
screenshots are: 8-bit grey, RGB or RGBA without interlacing.

  pngdiff.py A.png B.png [--tolerance T] [--allow N] [--size WxH]
      Prints how many pixels differ by more than T (default 0) in some
      channel, the box around them, how many more differ by T or less, and
      the largest difference. Exit 0 when at most N pixels (default 0)
      differ by more than T, 1 when more do or the sizes differ, 2 when a
      file cannot be read. A picture larger than the other in the same
      shape (a screenshot of the canvas scaled up, by a whole factor or a
      fraction) is first sampled down to it, taking the middle pixel of
      each block; --size samples both down to WxH.
  pngdiff.py --pixel X,Y FILE
      Prints the R,G,B,A of one pixel; a negative X or Y counts from the
      right or the bottom.
"""
import argparse
import itertools
import operator
import struct
import sys
import zlib

BYTE = (255).__and__


class Picture:
    def __init__(self, width, height, rgba):
        self.width, self.height, self.rgba = width, height, rgba


def unfilter(kind, line, previous, channels):
    """Undoes one row's filter (in place in line, a bytearray)."""
    if kind == 0:
        return
    if kind == 1:  # each byte adds the one to its left: a running sum per channel
        for c in range(channels):
            line[c::channels] = bytes(map(BYTE, itertools.accumulate(line[c::channels])))
    elif kind == 2:
        line[:] = bytes(map(BYTE, map(operator.add, line, previous)))
    elif kind in (3, 4):
        for i in range(len(line)):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            if kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
                continue
            corner = previous[i - channels] if i >= channels else 0
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    else:
        raise ValueError(f"bad row filter {kind}")


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError(f"{path}: no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit grey, RGB or RGBA without interlacing")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    if len(raw) < height * (stride + 1):
        raise ValueError(f"{path}: the pixel data is cut short")
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        line = bytearray(raw[start + 1:start + 1 + stride])
        try:
            unfilter(raw[start], line, previous, channels)
        except ValueError as e:
            raise ValueError(f"{path}: row {y}: {e}") from None
        rows.append(line)
        previous = line
    pixels = b"".join(rows)
    if channels == 4:
        rgba = bytearray(pixels)
    else:
        rgba = bytearray(width * height * 4)
        for c in range(3):
            rgba[c::4] = pixels[(c if channels == 3 else 0)::channels]
        rgba[3::4] = b"\xff" * (width * height)
    return Picture(width, height, rgba)


def sample(picture, width, height):
    """The picture at WIDTHxHEIGHT: the pixel at the middle of each block
    when it is a larger picture of the same shape (a whole multiple, or a
    canvas scaled by a fraction and drawn pixel for pixel)."""
    if (picture.width, picture.height) == (width, height):
        return picture
    # (A canvas scaled by a fraction is a device pixel or so off its shape
    # where its size was rounded: up to one of the game's pixels is allowed.)
    if picture.width < width or picture.height < height or \
            abs(picture.height - picture.width * height / width) > 1 + picture.height / height or \
            abs(picture.width - picture.height * width / height) > 1 + picture.width / width:
        return None
    xs = [(2 * x + 1) * picture.width // (2 * width) for x in range(width)]
    out = bytearray(width * height * 4)
    for y in range(height):
        row = ((2 * y + 1) * picture.height // (2 * height)) * picture.width
        src = picture.rgba[row * 4:(row + picture.width) * 4]
        line = bytearray(width * 4)
        for x, sx in enumerate(xs):
            line[x * 4:x * 4 + 4] = src[sx * 4:sx * 4 + 4]
        out[y * width * 4:(y + 1) * width * 4] = line
    return Picture(width, height, out)


def compare(a, b, tolerance):
    """(count over tolerance, count within it but not equal, largest
    difference, box of the ones over it or None)."""
    over = near = largest = 0
    x0, y0, x1, y1 = a.width, a.height, -1, -1
    if a.rgba == b.rgba:
        return 0, 0, 0, None
    for y in range(a.height):
        start = y * a.width * 4
        ra, rb = a.rgba[start:start + a.width * 4], b.rgba[start:start + a.width * 4]
        if ra == rb:
            continue
        for x in range(a.width):
            i = x * 4
            d = max(abs(ra[i] - rb[i]), abs(ra[i + 1] - rb[i + 1]), abs(ra[i + 2] - rb[i + 2]),
                    abs(ra[i + 3] - rb[i + 3]))
            if d == 0:
                continue
            largest = max(largest, d)
            if d > tolerance:
                over += 1
                x0, y0, x1, y1 = min(x0, x), min(y0, y), max(x1, x), max(y1, y)
            else:
                near += 1
    return over, near, largest, (x0, y0, x1, y1) if over else None


def main():
    parser = argparse.ArgumentParser(description="Compares PNG pictures by their pixels.")
    parser.add_argument("files", nargs="+", metavar="FILE")
    parser.add_argument("--tolerance", type=int, default=0)
    parser.add_argument("--allow", type=int, default=0)
    parser.add_argument("--size", help="WxH")
    parser.add_argument("--pixel", help="X,Y")
    args = parser.parse_args()
    try:
        if args.pixel:
            if len(args.files) != 1:
                parser.error("--pixel takes one file")
            picture = read(args.files[0])
            x, y = (int(v) for v in args.pixel.split(","))
            x, y = x % picture.width if x < 0 else x, y % picture.height if y < 0 else y
            if not (0 <= x < picture.width and 0 <= y < picture.height):
                raise ValueError(f"{args.files[0]}: no pixel {args.pixel} in {picture.width}x{picture.height}")
            i = (y * picture.width + x) * 4
            print(",".join(str(v) for v in picture.rgba[i:i + 4]))
            return 0
        if len(args.files) != 2:
            parser.error("give two files to compare")
        a, b = (read(f) for f in args.files)
    except (OSError, ValueError, zlib.error) as e:
        print(f"pngdiff: {e}", file=sys.stderr)
        return 2
    if args.size:
        width, height = (int(v) for v in args.size.split("x"))
    else:
        width, height = min(a.width, b.width), min(a.height, b.height)
    sa, sb = sample(a, width, height), sample(b, width, height)
    if sa is None or sb is None:
        print(f"the sizes differ: {a.width}x{a.height} and {b.width}x{b.height}")
        return 1
    over, near, largest, box = compare(sa, sb, args.tolerance)
    where = " in " + ",".join(map(str, box)) if box else ""
    if args.tolerance:
        print(f"{over} pixels differ by more than {args.tolerance}{where}, {near} by {args.tolerance} or less"
              f" (largest difference {largest})")
    else:
        print(f"{over} pixels differ{where} (largest difference {largest})")
    return 0 if over <= args.allow else 1


if __name__ == "__main__":
    sys.exit(main())
