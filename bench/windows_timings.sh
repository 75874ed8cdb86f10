#!/usr/bin/env bash
# Times the Windows programs under wine on two folders of COUNT empty files
# (1,000,000 unless given), made by make_folders.py in a temporary place
# (kept between runs in $TOMBRELI_BENCH_DIR when it is set, removed
# otherwise): "取得" split into the system's enumeration and the program's
# own part, the comparison, tombreli-compare.exe as a whole, and the window
# (on a virtual display, in a prefix of its own): "取得" and "計算" until
# painted, and its peak working set. Medians of RUNS runs (3 unless given)
# in the same run of this script.
#
#   bench/windows_timings.sh [RUNS [COUNT]]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
runs="${1:-3}"
count="${2:-1000000}"
scripts/setup.sh --windows
export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}" CCACHE_BASEDIR="${CCACHE_BASEDIR:-$repo}"
cmake --preset windows >/dev/null
cmake --build --preset windows --target tombreli_windows_timings tombreli-compare tombreli_win32_window_timings

work=$(mktemp -d "${TMPDIR:-/tmp}/tombreli-windows-bench-XXXXXX")
removed=("$work")
xvfb=
cleanup() {
    if [[ -n "$xvfb" ]]; then
        # Wine's programs of the window's prefix first, which hold the display.
        WINEPREFIX="$repo/build/windows/wine-bench" wineserver -k 2>/dev/null || true
        kill "$xvfb" 2>/dev/null
    fi
    rm -rf "${removed[@]}"
}
trap cleanup EXIT
dir="${TOMBRELI_BENCH_DIR:-}"
if [[ -z "$dir" ]]; then
    dir="$work/folders"
fi
folder="$dir/$count"
if [[ ! -f "$folder/done" ]]; then
    echo "making two folders of $count files in $folder ..." >&2
    rm -rf "${folder:?}"
    python3 bench/make_folders.py "$folder" "$count" latin
    touch "$folder/done"
fi
# The folders as a Windows program names them, on wine's drive Z:.
windows_path() { echo "Z:$(realpath "$1" | tr / '\\')"; }
a=$(windows_path "$folder/a")
b=$(windows_path "$folder/b")
run=("$repo/cmake/wine-run.sh" "$repo/build/windows/wine")
"${run[@]}"

echo "== 取得 and 計算 under wine, $count files a folder"
"${run[@]}" build/windows/bench/windows/tombreli_windows_timings.exe "$a" "$b" "$runs"

echo "== tombreli-compare.exe under wine, $count files a folder, whole process"
times=()
for _ in $(seq "$runs"); do
    start=$EPOCHREALTIME
    status=0
    "${run[@]}" build/windows/compare/tombreli-compare.exe "$a" "$b" >/dev/null || status=$?
    ((status <= 1)) || exit "$status"
    times+=("$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')")
done
printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END {
    m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "  median of %d runs: %.2f s (each: ", NR, m
    for (i = 1; i <= NR; i++) printf "%s%.2f", (i > 1 ? ", " : ""), t[i]
    print ")"
}'

echo "== the window under wine, $count files a folder (virtual display)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
# The lists first show the working folder: an empty one.
mkdir "$work/empty"
(cd "$work/empty" && TOMBRELI_WINE_DISPLAY=":$(cat "$work/display")" "$repo/cmake/wine-run.sh" \
    "$repo/build/windows/wine-bench" "$repo/build/windows/bench/windows/tombreli_win32_window_timings.exe" \
    "$a" "$b" "$runs")
