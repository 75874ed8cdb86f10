#!/usr/bin/env python3
"""Reads what bench/run.sh printed and writes one table of its figures for the
folders of a million, a row for each mix of names, an earlier revision's
figures in brackets when the run measured one:

- ReadFolder (the core benchmark's median), and its ratio to the latin mix's;
- the name order alone;
- tombreli-compare's median wall time over the byte-order comm pipeline's,
  and its peak resident memory;
- the window's first 取得 over ReadFolder of the same folder, and 計算 until
  painted over the comm pipeline (medians of the window's runs).

    bench/summary.py < LOG
"""

import re
import statistics
import sys

MIX_SECTION = re.compile(r"^== (\w+) names(.*)$")
BENCH = re.compile(r"^(readFolder|folderNameOrder)/(?:(\w+)/)?1000000\S*_median\s+(\d+(?:\.\d+)?) ms")
COMPARE = re.compile(r"^(tombreli-compare A B(?:, baseline)?|comm -3 of byte-sorted ls -f)\s+(\d+\.\d+)\s+\S+\s+(\d+)")
WINDOW = {
    "fetch": re.compile(r"^取得 1, \d+ names: (\d+) ms"),
    "compute": re.compile(r"^計算 \(no wrap\).*: (\d+) ms"),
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
            name = "read" if bench.group(1) == "readFolder" else "order"
            figures[side].setdefault(name, []).append(float(bench.group(3)))
            continue
        compare = COMPARE.match(line)
        if compare:
            title, seconds, peak = compare.group(1), float(compare.group(2)), int(compare.group(3))
            if title.startswith("comm"):
                figures["this"]["comm"] = [seconds]
                figures["baseline"]["comm"] = [seconds]
            else:
                which = "baseline" if title.endswith("baseline") else "this"
                figures[which]["compare"] = [seconds]
                figures[which]["peak"] = [peak]
            continue
        for name, pattern in WINDOW.items():
            found = pattern.match(line)
            if found:
                figures[side].setdefault(name, []).append(float(found.group(1)))
    return mixes


def ratios(figures, latin):
    read = median(figures.get("read", []))
    comm = median(figures.get("comm", []))
    compare = median(figures.get("compare", []))
    fetch = median(figures.get("fetch", []))
    compute = median(figures.get("compute", []))
    latin_read = median(latin.get("read", [])) if latin else None
    return {
        "read": read,
        "per latin": read / latin_read if read and latin_read else None,
        "order": median(figures.get("order", [])),
        "compare": compare / comm if compare and comm else None,
        "peak": median(figures.get("peak", [])),
        "fetch": fetch / read if fetch and read else None,
        "compute": compute / 1000 / comm if compute and comm else None,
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
    print("| mix | ReadFolder ms | ÷ latin | name order ms | compare ÷ comm | compare peak MiB"
          " | 取得 ÷ ReadFolder | 計算 ÷ comm |")
    print("|---|---|---|---|---|---|---|---|")
    for mix, figures in mixes.items():
        this = ratios(figures["this"], latin["this"])
        before = ratios(figures["baseline"], latin["baseline"])
        print(f"| {mix} | {cell(this['read'], before['read'], 0)} | {cell(this['per latin'], before['per latin'], 2)}"
              f" | {cell(this['order'], None, 0)} | {cell(this['compare'], before['compare'], 2)}"
              f" | {cell(this['peak'], before['peak'], 0)} | {cell(this['fetch'], before['fetch'], 2)}"
              f" | {cell(this['compute'], before['compute'], 2)} |")
    print("(medians; an earlier revision's in brackets; 取得 is the window's first, 計算 until painted)")


if __name__ == "__main__":
    main()
