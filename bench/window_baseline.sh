#!/usr/bin/env bash
# Runs the window's timings as they were at git revision REV (built by
# bench/baseline.sh) on FOLDER1 and FOLDER2, so that the window's figures of
# a change can be read beside those of the revision before it, measured in
# the same run. The peak resident memory is measured from outside, as a
# revision's own timings may not report it.
#
#   bench/window_baseline.sh REV FOLDER1 FOLDER2
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -ne 3 ]]; then
    echo "usage: $0 REV FOLDER1 FOLDER2" >&2
    exit 2
fi
programs=$(bench/baseline.sh "$1")
QT_QPA_PLATFORM=offscreen python3 - "$programs/tombreli_window_timings" "$2" "$3" <<'PY'
import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True)
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
print(f"  peak resident, measured from outside: {peak:.0f} MiB")
PY
