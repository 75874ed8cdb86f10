#!/usr/bin/python3
# How many pixels of a rectangle differ between two shots of the same client
# area (binary PPM); status 1 when none does:
#   ppm-changed.py BEFORE.ppm AFTER.ppm LEFT TOP WIDTH HEIGHT
# SPDX-License-Identifier: GPL-3.0-or-later

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictures import read_ppm  # noqa: E402


def main():
    if len(sys.argv) != 7:
        sys.exit("usage: ppm-changed.py BEFORE.ppm AFTER.ppm LEFT TOP WIDTH HEIGHT")
    width, height, before = read_ppm(sys.argv[1])
    other_width, other_height, after = read_ppm(sys.argv[2])
    if (width, height) != (other_width, other_height):
        sys.exit(f"ppm-changed: the shots are {width}x{height} and {other_width}x{other_height}")
    left, top, w, h = map(int, sys.argv[3:7])
    changed = 0
    for y in range(max(top, 0), min(top + h, height)):
        start = (y * width + max(left, 0)) * 3
        end = (y * width + min(left + w, width)) * 3
        changed += sum(1 for i in range(start, end, 3) if before[i:i + 3] != after[i:i + 3])
    print(changed)
    sys.exit(0 if changed else 1)


if __name__ == "__main__":
    main()
