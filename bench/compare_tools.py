#!/usr/bin/env python3
"""Times tombreli-compare on two folders beside what a user would use instead,
in one run: each command several times, taken in turn, the median wall time,
its ratio to tombreli-compare, and the peak memory. BASELINE, another build of
tombreli-compare (an earlier revision's), is timed beside it. FLOOR, the
listing floor (bench/listing_floor.cpp), lists both folders at once and does
nothing with the names: no comparison can take less, and each
tombreli-compare is also given as a multiple of it.

    compare_tools.py [--floor FLOOR] TOMBRELI_COMPARE FOLDER1 FOLDER2 [RUNS [BASELINE]]
"""

import os
import statistics
import subprocess
import sys
import time

PYTHON_SPLIT = r"""
import os, sys, time
a = {e.name for e in os.scandir(sys.argv[1]) if e.is_file() and not e.name.startswith('.')}
b = {e.name for e in os.scandir(sys.argv[2]) if e.is_file() and not e.name.startswith('.')}
start = time.perf_counter()
only1, both, only2 = sorted(a - b), sorted(a & b), sorted(b - a)
print(f"{time.perf_counter() - start:.3f}", file=sys.stderr)
"""

PYTHON_SETS_ONLY = r"""
import os, sys, time
a = [e.name for e in os.scandir(sys.argv[1])]
b = [e.name for e in os.scandir(sys.argv[2])]
start = time.perf_counter()
sa, sb = set(a), set(b)
only1 = [n for n in a if n not in sb]; both = [n for n in a if n in sb]; only2 = [n for n in b if n not in sa]
print(f"{time.perf_counter() - start:.3f}", file=sys.stderr)
"""


def run(command, env=None):
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    stderr = process.stderr.read().decode(errors="replace")
    if process.returncode not in (0, 1):
        raise SystemExit(f"{command[0]} failed ({process.returncode}): {stderr}")
    return elapsed, usage.ru_maxrss / 1024, stderr.strip(), usage.ru_utime + usage.ru_stime


def utf8_locale():
    wanted = "en_US.UTF-8"
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if "en_US.utf8" not in listed:
        subprocess.run(["localedef", "-i", "en_US", "-f", "UTF-8", wanted], capture_output=True)
    return wanted


def main():
    args = sys.argv[1:]
    floor = None
    if args[:1] == ["--floor"]:
        floor, args = args[1], args[2:]
    tool, a, b = args[:3]
    runs = int(args[3]) if len(args) > 3 else 5
    baseline = args[4] if len(args) > 4 else None
    plain = dict(os.environ, LC_ALL="C")
    utf8 = dict(os.environ, LC_ALL=utf8_locale())
    comm = "comm -3 of byte-sorted ls -f"
    commands = [("tombreli-compare A B", [tool, a, b], None)]
    if baseline:
        commands.append(("tombreli-compare A B, baseline", [baseline, a, b], None))
    floor_title = "listing floor of A and B at once"
    if floor:
        commands.append((floor_title, [floor, a, b], None))
    commands += [
        ("ls -f A", ["ls", "-f", a], plain),
        (comm, ["bash", "-c",
         'LC_ALL=C comm -3 <(ls -f "$1" | LC_ALL=C sort) <(ls -f "$2" | LC_ALL=C sort)', "-", a, b], plain),
        ("python scandir, sets, sorted", [sys.executable, "-c", PYTHON_SPLIT, a, b], None),
        ("ls -1 A in " + utf8["LC_ALL"], ["ls", "-1", a], utf8),
    ]
    times = {title: [] for title, _, _ in commands}
    peaks = {title: [] for title, _, _ in commands}
    # Processor time, user and system: on a machine shared with other work
    # it varies less than the wall time.
    cpus = {title: [] for title, _, _ in commands}
    python_split = []
    python_sets = []
    # Each round runs every command once, so that a busy spell weighs on all alike.
    for _ in range(runs):
        for title, command, env in commands:
            elapsed, peak, stderr, cpu = run(command, env)
            times[title].append(elapsed)
            peaks[title].append(peak)
            cpus[title].append(cpu)
            if title.startswith("python"):
                python_split.append(float(stderr))
        python_sets.append(float(run([sys.executable, "-c", PYTHON_SETS_ONLY, a, b])[2]))

    medians = {title: statistics.median(times[title]) for title in times}
    cpu_medians = {title: statistics.median(cpus[title]) for title in cpus}
    ours = medians[commands[0][0]]
    print(f"{'command':40} {'median s':>9} {'÷ tombreli':>11} {'peak MiB':>9} {'cpu s':>7}")
    for title, _, _ in commands:
        print(f"{title:40} {medians[title]:9.3f} {medians[title] / ours:11.2f} {max(peaks[title]):9.0f}"
              f" {cpu_medians[title]:7.3f}")
    print(f"{'python set split, in-process':40} {statistics.median(python_sets):9.3f}")
    print(f"{'python set split + sort, in-process':40} {statistics.median(python_split):9.3f}")
    for title, _, _ in commands[:2 if baseline else 1]:
        print(f"{title} ÷ the comm pipeline: {medians[title] / medians[comm]:.2f}")
        if floor:
            print(f"{title} ÷ the listing floor: {medians[title] / medians[floor_title]:.2f}"
                  f" (processor time: {cpu_medians[title] / cpu_medians[floor_title]:.2f})")
    print(f"({runs} runs each, {os.cpu_count()} cores)")


if __name__ == "__main__":
    main()
