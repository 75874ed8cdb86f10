# Sourced by the scripts that show a wine program on a virtual display of
# their own (the Windows window's end-to-end test, the installer's test, the
# Windows timings).

# start_virtual_display WORK: starts Xvfb on a display that is free, sets
# $xvfb to its process and $display to ":N"; fails when it has not started
# within ten seconds.
start_virtual_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [[ -s "$1/display" ]] && break
        sleep 0.1
    done
    [[ -s "$1/display" ]] || return 1
    display=":$(cat "$1/display")"
}

# stop_virtual_display PREFIX: the prefix's wine programs first, which hold
# the display (killed after it, they print a broken connection), then Xvfb.
stop_virtual_display() {
    [[ -n "${xvfb:-}" ]] || return 0
    WINEPREFIX="$1" wineserver -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
