# Pictures of the screen for the end-to-end tests, in the plainest formats:
# a binary PPM (P6) read, an RGB PNG written.
# SPDX-License-Identifier: GPL-3.0-or-later

import struct
import zlib


def read_ppm(path):
    """(width, height, pixels): the pixels as R G B bytes, row after row."""
    data = open(path, "rb").read()
    header, pixels = data.split(b"\n255\n", 1)
    kind, width, height = header.split()
    if kind != b"P6":
        raise ValueError(f"{path}: not a binary PPM")
    return int(width), int(height), pixels


def write_png(path, width, height, pixels):
    """Writes R G B bytes, row after row, as an 8-bit RGB PNG."""
    row = width * 3
    lines = b"".join(b"\0" + pixels[y * row:(y + 1) * row] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(lines, 6)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)
