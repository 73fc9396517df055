#!/usr/bin/env python3
# reference_picture.py -- the tests' reference pictures: PNG files compared by their pixels, kept compressed
"""Usage: reference_picture.py same MADE REFERENCE    exit 0 when both hold the same pixels, 1 when not
       reference_picture.py keep MADE REFERENCE    write MADE's pixels as REFERENCE, compressed

Reads the PNG files the program writes (8-bit RGB or RGBA, rows unfiltered) with the standard library only."""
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
    stride = width * (3 if colour == 2 else 4)
    raw = zlib.decompress(idat)
    rows = [raw[y * (stride + 1):(y + 1) * (stride + 1)] for y in range(height)]
    # The program's writer and keep() below write every row unfiltered (filter byte 0).
    if any(row[0] != 0 for row in rows):
        raise ValueError(path + ": a row is filtered; only unfiltered rows are read")
    return width, height, colour, [row[1:] for row in rows]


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
