#!/usr/bin/env python3
"""Reads what bench/run.sh printed and writes one table of its figures for the
folders of a million, a row for each mix of names, an earlier revision's
figures in brackets when the run measured one:

- the listing floor of both folders at once (bench/listing_floor.cpp), and
  tombreli-compare's median wall time over it and its peak resident memory;
- ReadFolder's listing apart from its order over the floor of that folder;
- ReadFolder (the core benchmark's median);
- the name order alone, and its ratio to the latin mix's;
- tombreli-compare over the byte-order comm pipeline;
- the window's first 取得 over ReadFolder of the same folder and over the
  earlier revision's first 取得, 計算 until painted over the comm pipeline,
  and its peak over 取得, 取得, 計算 (medians of the window's runs); the
  longest stall of the window's thread in any 取得 of any run.

    bench/summary.py < LOG
"""

import re
import statistics
import sys

MIX_SECTION = re.compile(r"^== (\w+) names(.*)$")
BENCH = re.compile(r"^(readFolder|folderListing|listingFloor|folderNameOrder)/(?:(\w+)/)?1000000\S*_median"
                   r"\s+(\d+(?:\.\d+)?) ms")
BENCH_NAMES = {"readFolder": "read", "folderListing": "listing", "listingFloor": "floor1",
               "folderNameOrder": "order"}
COMPARE = re.compile(r"^(tombreli-compare A B(?:, baseline)?|comm -3 of byte-sorted ls -f"
                     r"|listing floor of A and B at once)\s+(\d+\.\d+)\s+\S+\s+(\d+)(?:\s+(\d+\.\d+))?")
WINDOW = {
    "fetch": re.compile(r"^取得 1, \d+ names: (\d+) ms"),
    "compute": re.compile(r"^計算 \(no wrap\).*: (\d+) ms"),
    "window peak": re.compile(r"^  peak resident over 取得, 取得, 計算: (\d+) MiB"),
    "stall": re.compile(r"^  longest stall of the window's thread: (\d+(?:\.\d+)?) ms"),
}


def median(values):
    return statistics.median(values) if values else None


def parse(lines):
    """Figures by mix, then by "this" or "baseline"."""
    mixes = {}
    mix = None
    side = "this"
    for line in lines:
        line = line.rstrip("\n")
        section = MIX_SECTION.match(line)
        if section:
            mix = section.group(1)
            side = "baseline" if " at " in section.group(2) else "this"
            mixes.setdefault(mix, {"this": {}, "baseline": {}})
            continue
        if mix is None:
            continue
        figures = mixes[mix]
        bench = BENCH.match(line)
        if bench:
            figures[side].setdefault(BENCH_NAMES[bench.group(1)], []).append(float(bench.group(3)))
            continue
        compare = COMPARE.match(line)
        if compare:
            title, seconds, peak = compare.group(1), float(compare.group(2)), int(compare.group(3))
            cpu = [float(compare.group(4))] if compare.group(4) else []
            if title.startswith("comm") or title.startswith("listing floor"):
                name = "comm" if title.startswith("comm") else "floor"
                for side in ("this", "baseline"):
                    figures[side][name] = [seconds]
                    figures[side][name + " cpu"] = cpu
            else:
                which = "baseline" if title.endswith("baseline") else "this"
                figures[which]["compare"] = [seconds]
                figures[which]["compare cpu"] = cpu
                figures[which]["peak"] = [peak]
            continue
        for name, pattern in WINDOW.items():
            found = pattern.match(line)
            if found:
                figures[side].setdefault(name, []).append(float(found.group(1)))
    return mixes


def ratios(figures, latin, earlier=None):
    def ratio(a, b):
        return a / b if a and b else None

    read = median(figures.get("read", []))
    comm = median(figures.get("comm", []))
    floor = median(figures.get("floor", []))
    compare = median(figures.get("compare", []))
    compute = median(figures.get("compute", []))
    order = median(figures.get("order", []))
    return {
        "floor": floor * 1000 if floor else None,
        "per floor": ratio(compare, floor),
        "cpu per floor": ratio(median(figures.get("compare cpu", [])), median(figures.get("floor cpu", []))),
        "peak": median(figures.get("peak", [])),
        "listing": ratio(median(figures.get("listing", [])), median(figures.get("floor1", []))),
        "read": read,
        "order": order,
        "per latin": ratio(order, median(latin.get("order", [])) if latin else None),
        "compare": ratio(compare, comm),
        "fetch": ratio(median(figures.get("fetch", [])), read),
        "fetch per earlier": ratio(median(figures.get("fetch", [])),
                                   median(earlier.get("fetch", [])) if earlier else None),
        "stall": max(figures["stall"]) if figures.get("stall") else None,
        "compute": ratio(compute / 1000 if compute else None, comm),
        "window peak": median(figures.get("window peak", [])),
    }


def cell(value, baseline, digits):
    if value is None:
        return "–"
    text = f"{value:.{digits}f}"
    if baseline is not None:
        text += f" ({baseline:.{digits}f})"
    return text


def main():
    mixes = parse(sys.stdin)
    if not mixes:
        print("no figures of folders of a million in the log")
        return
    latin = mixes.get("latin", {"this": {}, "baseline": {}})
    columns = [("floor ms", "floor", 0, False), ("compare ÷ floor", "per floor", 2, True),
               ("its processor time ÷ floor's", "cpu per floor", 2, True),
               ("compare peak MiB", "peak", 0, True), ("listing ÷ floor", "listing", 2, True),
               ("ReadFolder ms", "read", 0, True), ("name order ms", "order", 0, False),
               ("order ÷ latin's", "per latin", 2, False), ("compare ÷ comm", "compare", 2, True),
               ("取得 ÷ ReadFolder", "fetch", 2, True), ("取得 ÷ earlier 取得", "fetch per earlier", 2, False),
               ("longest stall ms", "stall", 0, False), ("計算 ÷ comm", "compute", 2, True),
               ("window peak MiB", "window peak", 0, True)]
    print("| mix | " + " | ".join(title for title, _, _, _ in columns) + " |")
    print("|---" * (len(columns) + 1) + "|")
    for mix, figures in mixes.items():
        this = ratios(figures["this"], latin["this"], figures["baseline"])
        before = ratios(figures["baseline"], latin["baseline"])
        cells = [cell(this[key], before[key] if bracketed else None, digits)
                 for _, key, digits, bracketed in columns]
        print(f"| {mix} | " + " | ".join(cells) + " |")
    print("(medians; an earlier revision's in brackets; the floor lists both folders at once, and"
          " listing ÷ floor is ReadFolder without its order over the floor of one folder;"
          " 取得 is the window's first, 計算 until painted)")


if __name__ == "__main__":
    main()
