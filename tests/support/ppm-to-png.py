#!/usr/bin/python3
# Writes a binary PPM (the probe's "shot" of a client area) as a PNG:
#   ppm-to-png.py SHOT.ppm OUT.png
# SPDX-License-Identifier: GPL-3.0-or-later

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictures import read_ppm, write_png  # noqa: E402

if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: ppm-to-png.py SHOT.ppm OUT.png")
    write_png(sys.argv[2], *read_ppm(sys.argv[1]))
