#!/usr/bin/env python3
# reference_picture.py -- the tests' reference pictures: PNG files compared by their pixels, kept compressed
"""Usage: reference_picture.py same MADE REFERENCE    exit 0 when both hold the same pixels, 1 when not
       reference_picture.py keep MADE REFERENCE    write MADE's pixels as REFERENCE, compressed

Reads the PNG files the program writes (8-bit RGB or RGBA, any filter on each row) with the standard library only."""
import struct
import sys
import zlib


def pixels(path):
    """(width, height, colour type, rows of unfiltered bytes) of a PNG file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG file")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour = header[:4]
    if depth != 8 or colour not in (2, 6):
        raise ValueError(path + ": not 8-bit RGB or RGBA")
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = row[x - step] if x >= step else 0
            b = previous[x]
            c = previous[x - step] if x >= step else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, colour, rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def keep(made, reference):
    width, height, colour, rows = pixels(made)
    raw = b"".join(b"\x00" + row for row in rows)
    with open(reference, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(arguments):
    if len(arguments) != 3 or arguments[0] not in ("same", "keep"):
        print(__doc__, file=sys.stderr)
        return 2
    mode, made, reference = arguments
    if mode == "keep":
        keep(made, reference)
        return 0
    return 0 if pixels(made) == pixels(reference) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
