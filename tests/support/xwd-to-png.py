#!/usr/bin/python3
# Writes the screen that Xvfb keeps in an XWD file (Xvfb -fbdir) as a PNG:
#   xwd-to-png.py Xvfb_screen0 OUT.png
# Only what Xvfb writes: a 24-bit screen in 32-bit pixels (ZPixmap).
# SPDX-License-Identifier: GPL-3.0-or-later

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictures import write_png  # noqa: E402


def main():
    data = open(sys.argv[1], "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format, depth, width, height = header[:6]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = header[7], header[11], header[12], header[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel != 32:
        sys.exit("xwd-to-png: not a 32-bit ZPixmap XWD file")
    start = header_size + ncolors * 12
    pixels = bytearray()
    for y in range(height):
        line = data[start + y * bytes_per_line: start + y * bytes_per_line + width * 4]
        for x in range(0, width * 4, 4):
            b0, b1, b2, b3 = line[x:x + 4]
            # LSBFirst (0): B G R x; MSBFirst: x R G B.
            pixels += bytes((b2, b1, b0)) if byte_order == 0 else bytes((b1, b2, b3))
    write_png(sys.argv[2], width, height, bytes(pixels))


if __name__ == "__main__":
    main()
