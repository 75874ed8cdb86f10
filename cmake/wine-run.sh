#!/usr/bin/env bash
# Runs a Windows program under wine in the prefix given first:
#   wine-run.sh PREFIX [PROGRAM ARGS...]
# Without a program it only gets the prefix ready. Windows are drawn nowhere
# (wine's null display driver), so that a window's tests need no display; a
# caller that shows them names an X display in TOMBRELI_WINE_DISPLAY, and keeps
# a prefix of its own for it (a prefix has one driver). The prefix is made on first
# use, and the wine server with its helper processes is started apart from the
# caller's pipes: started by a test, they would keep CTest (or ninja) waiting
# on output that never closes, and every test would wait for the helpers.
set -euo pipefail
export WINEPREFIX="$(realpath -m "$1")"
shift
export WINEDEBUG=-all
# No display is needed; wine must not go looking for one.
unset DISPLAY WAYLAND_DISPLAY
graphics=null
if [[ -n "${TOMBRELI_WINE_DISPLAY:-}" ]]; then
    export DISPLAY="$TOMBRELI_WINE_DISPLAY"
    graphics=x11
fi
# Japanese Windows, code page 932, unless the caller chose a locale.
export LC_ALL="${LC_ALL:-ja_JP.UTF-8}"
# Shortcuts a program makes stay in the prefix, out of the desktop's menus.
# A program that crashes ends at once: the debugger would wait for someone to
# answer its dialog, and a test would hang.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;winedbg.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

# Wine now and then fails to start a program on a fresh machine (see below),
# the set-up's own steps included: each is tried three times, and one that
# fails every time is named, so that a test does not end without a word.
setup_step() {
    local try
    for try in 1 2 3; do
        "$@" </dev/null >/dev/null 2>&1 && return 0
        sleep 1
    done
    echo "wine-run.sh: setting up $WINEPREFIX, '$*' failed three times" >&2
    return 1
}

mkdir -p "$(dirname "$WINEPREFIX")"
# The lock is held while the prefix is made and the server started; what is
# started must not inherit it, or the lock would last as long as the server.
(
    flock 9
    if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
        setup_step wineboot -i 9>&-
    fi
    # The desktop takes its driver as it starts: once the driver is set, a
    # server started before (by wineboot, or before this setting) must go.
    driver="$WINEPREFIX/tombreli-graphics"
    if [[ "$(cat "$driver" 2>/dev/null)" != "$graphics" ]]; then
        setup_step wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$graphics" /f 9>&-
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
        echo "$graphics" >"$driver"
    fi
    # "-k0" only asks whether a server runs for the prefix. It stays up for a
    # minute after its last program, so a run of tests starts it once.
    if ! wineserver -k0 2>/dev/null; then
        setup_step setsid -w sh -c 'wineserver -p60; wine cmd /c exit' 9>&-
    fi
    # Japanese faces drawn with the IPA fonts, once a prefix. reg reads a
    # file without a byte-order mark in the ANSI code page, so it gets UTF-16.
    # TOMBRELI_PLAIN_FONTS keeps a prefix's faces as a fresh wine has them.
    fonts="$WINEPREFIX/tombreli-fonts.reg"
    if [[ -z "${TOMBRELI_PLAIN_FONTS:-}" && ! -f "$fonts" ]]; then
        iconv -f UTF-8 -t UTF-16 "$(dirname "$0")/wine-fonts.reg" >"$fonts.new"
        setup_step wine reg import "Z:${fonts//\//\\}.new" 9>&-
        mv "$fonts.new" "$fonts"
    fi
) 9>"$WINEPREFIX.lock"

[[ $# -eq 0 ]] && exit 0

# Say how a program ended when the status is none a program of ours gives
# (0, 1 or 2), so that a crash or a killed program is told from a failure.
say_status() {
    if (($2 > 2)); then
        echo "wine-run.sh: $1 ended with status $2" >&2
    fi
}

if [[ " $* " == *" --gtest_list_tests "* ]]; then
    # Listing a program's tests changes nothing, so a failed listing (which
    # would fail the build) is tried again, and only a whole one is passed on.
    listing=$(mktemp)
    trap 'rm -f "$listing"' EXIT
    for _ in 1 2 3; do
        status=0
        wine "$@" >"$listing" || status=$?
        ((status == 0)) && break
    done
    cat "$listing"
    say_status "$1" "$status"
    exit "$status"
fi

# Now and then, on a fresh machine, wine gives up on starting a program: it
# fails within a moment and without a word. Every program of ours says why
# it fails, so a failure that wrote nothing at all, on either stream, within
# two seconds is wine's, and the program is started again, at most twice
# more; any other failure is the program's and is passed on as it is. The
# streams pass through as they are written; the copies only show whether
# anything was.
sizes=$(mktemp -d)
trap 'rm -rf "$sizes"' EXIT
for try in 1 2 3; do
    status=0
    started=$(date +%s%N)
    { wine "$@" 2>&1 1>&3 3>&- | tee "$sizes/err" >&2; } 3>&1 | tee "$sizes/out" || status=$?
    elapsed=$((($(date +%s%N) - started) / 1000000))
    if ((status == 0 || try == 3 || elapsed >= 2000)) || [[ -s "$sizes/out" || -s "$sizes/err" ]]; then
        break
    fi
    echo "wine-run.sh: wine did not start $1 (status $status after $elapsed ms, nothing written); starting it again" >&2
done
say_status "$1" "$status"
exit "$status"
