#!/usr/bin/env bash
# The real tombreli.exe under wine on a virtual display at each density given
# (pixels per inch, wine's LogPixels), one PNG of its client area each, for a
# person to look at: no caption or text cut, nothing stretched. What a
# picture can tell alone it checks: each pane's caption ends above its path
# field, with a row of the frame's own colour between them.
#
#   screenshots.sh TOMBRELI.EXE PROBE.EXE PREFIX OUTDIR [DPI...]   (96 120 144 192 unless given)
#
# PREFIX is a wine prefix of the script's own; each shot is OUTDIR/window-DPI.png.
set -euo pipefail
program_exe=$(realpath "$1")
probe_exe=$(realpath "$2")
prefix=$(realpath -m "$3")
out=$(realpath -m "$4")
shift 4
densities=("$@")
((${#densities[@]})) || densities=(96 120 144 192)
cmake_dir="$(cd "$(dirname "$0")/../../cmake" && pwd)"
run="$cmake_dir/wine-run.sh"
support="$(cd "$(dirname "$0")/../support" && pwd)"
source "$cmake_dir/virtual-display.sh"

fail() {
    echo "screenshots: $*" >&2
    exit 1
}
mkdir -p "$out"
work=$(mktemp -d)
xvfb=
cleanup() {
    stop_virtual_display "$prefix"
    rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display "$work" || fail "Xvfb did not start"
export TOMBRELI_WINE_DISPLAY="$display"
# The lists show the working folder: a few names of every kind of letter.
mkdir "$work/folder"
touch "$work/folder/"{report_2024.docx,IMG_0001.JPG,写真_0001.jpg,議事録.txt}

for dpi in "${densities[@]}"; do
    # The density is read as the wine session starts.
    "$run" "$prefix"
    "$run" "$prefix" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    "$run" "$prefix" reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
    (cd "$work/folder" && exec "$run" "$prefix" "$program_exe") &
    program=$!
    shown=false
    for _ in $(seq 300); do
        if [[ "$("$run" "$prefix" "$probe_exe" client 2>/dev/null)" == *x* ]]; then
            shown=true
            break
        fi
        sleep 0.2
    done
    [[ $shown == true ]] || fail "the window did not appear at $dpi dpi"
    # The pointer, and so any tip, off the window.
    DISPLAY="$display" xdotool mousemove 1279 1023
    sleep 2
    "$run" "$prefix" "$probe_exe" shot >"$work/shot.ppm"
    fields=$(for field in Edit1 Edit2; do "$run" "$prefix" "$probe_exe" place "$field"; done)
    PYTHONPATH="$support" python3 - "$work/shot.ppm" "$out/window-$dpi.png" "$dpi" "$fields" <<'PY' || fail "at $dpi dpi a pane's caption is cut by its path field"
import sys
from pictures import read_ppm, write_png
width, height, rest = read_ppm(sys.argv[1])
dpi = int(sys.argv[3])
def dark(x, y):
    return sum(rest[(y * width + x) * 3:(y * width + x) * 3 + 3]) < 3 * 0x80
cut = False
for line in sys.argv[4].splitlines():
    left, top, w, h = map(int, line.split())
    # The caption's letters, over the field's left part, above the field.
    inked = [y for y in range(top) if any(dark(x, y) for x in range(left + 2, left + 40 * dpi // 96))]
    lowest = max(inked) if inked else -1
    print(f"{dpi} dpi: caption ink down to row {lowest}, field from row {top}", file=sys.stderr)
    cut = cut or not inked or lowest >= top - 1
write_png(sys.argv[2], width, height, rest)
sys.exit(1 if cut else 0)
PY
    echo "$dpi dpi: $("$run" "$prefix" "$probe_exe" client) -> $out/window-$dpi.png" >&2
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    wait "$program" 2>/dev/null || true
done
