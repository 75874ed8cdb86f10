#!/usr/bin/python3
# Writes the screen that Xvfb keeps in an XWD file (Xvfb -fbdir) as a PNG:
#   xwd-to-png.py Xvfb_screen0 OUT.png
# Only what Xvfb writes: a 24-bit screen in 32-bit pixels (ZPixmap).
# SPDX-License-Identifier: GPL-3.0-or-later

import struct
import sys
import zlib


def main():
    data = open(sys.argv[1], "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format, depth, width, height = header[:6]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = header[7], header[11], header[12], header[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel != 32:
        sys.exit("xwd-to-png: not a 32-bit ZPixmap XWD file")
    pixels = header_size + ncolors * 12
    rows = []
    for y in range(height):
        line = data[pixels + y * bytes_per_line: pixels + y * bytes_per_line + width * 4]
        row = bytearray(b"\0")
        for x in range(0, width * 4, 4):
            b0, b1, b2, b3 = line[x:x + 4]
            # LSBFirst (0): B G R x; MSBFirst: x R G B.
            row += bytes((b2, b1, b0)) if byte_order == 0 else bytes((b1, b2, b3))
        rows.append(bytes(row))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b"")
    open(sys.argv[2], "wb").write(png)


if __name__ == "__main__":
    main()
