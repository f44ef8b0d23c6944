#!/usr/bin/env python3
"""Checks a heat map written by `squad --heat-map FILE` with Python's own decoders: FILE holds
the standard Base64 text of the cell counts (one byte per cell, rows from the top), FILE.png a
PNG picture of COLUMNS x ROWS cells.

Usage: decode_heat_map.py FILE EXPECTED_HEX COLUMNS ROWS CELL_PIXELS
Exit status 0 when both match, 1 with the difference on stderr otherwise."""

import base64
import binascii
import struct
import sys


def main(argv):
    if len(argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    path, expected_hex, columns, rows, cell = argv[1], argv[2], int(argv[3]), int(argv[4]), int(argv[5])
    with open(path, "rb") as f:
        text = f.read()
    if not text.endswith(b"\n"):
        print(f"{path}: the text does not end with a line break", file=sys.stderr)
        return 1
    try:
        counts = base64.b64decode(text.rstrip(b"\n"), validate=True)
    except binascii.Error as error:
        print(f"{path}: not standard Base64: {error}", file=sys.stderr)
        return 1
    if counts.hex() != expected_hex:
        print(f"{path}: counts {counts.hex()}, expected {expected_hex}", file=sys.stderr)
        return 1
    with open(path + ".png", "rb") as f:
        png = f.read(24)
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        print(f"{path}.png: not a PNG file", file=sys.stderr)
        return 1
    width, height = struct.unpack(">II", png[16:24])
    if (width, height) != (columns * cell, rows * cell):
        print(f"{path}.png: {width} x {height} pixels, expected {columns * cell} x {rows * cell}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
