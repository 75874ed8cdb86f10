#!/usr/bin/env bash
# The Qt window on a virtual display, reading a folder that lists slowly (a
# FUSE mirror that gives a name a millisecond), driven by real key events
# (XTEST, through xdotool) and read back through the real clipboard (xclip),
# as a person would: a key is answered while the folder is read, the
# progress shows, Esc leaves the list it showed before.
#
#   slow-read-end-to-end.sh TOMBRELI [SCREENSHOT.png]
#
# Skipped (77) where FUSE cannot be had: no /dev/fuse, not root, no fusepy.
set -euo pipefail
program=$(realpath "$1")
screenshot="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
xwd_to_png="$here/../support/xwd-to-png.py"
script_name=slow-read-end-to-end
source "$here/../support/end-to-end.sh"
source "$here/../support/slow-folder.sh"

missing=$(slow_folder_missing)
[[ -z "$missing" ]] || skip "$missing"
need_tools --tests Xvfb xdotool xclip

work=$(mktemp -d)
xvfb=
window_pid=
cleanup() {
    [[ -n "$window_pid" ]] && kill "$window_pid" 2>/dev/null
    unmount_slow_folder "$work/slow"
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The clipboard's text, its last line end left out as the boxes' copies end with one.
clipboard() { printf '%s' "$(timeout 2 xclip -selection clipboard -o 2>/dev/null)"; }
set_clipboard() { printf '%s' "$1" | xclip -selection clipboard -i; }
key() { xdotool key --clearmodifiers "$@"; }
now() { date +%s%N; }

# The window's own folder, and 6,000 names behind a folder that gives them slowly
# (the kernel asks for them a buffer at a time: about a thousand at once).
mkdir "$work/start" "$work/source" "$work/slow" "$work/screen"
: >"$work/start/a1"
: >"$work/start/a2"
(cd "$work/source" && for i in $(seq 10000 15999); do : >"n$i"; done)
mount_slow_folder "$work/source" "$work/slow" 0.001 "$work/fuse.log" ||
    fail "the slow folder was not mounted: $(cat "$work/fuse.log")"

# A screen that Xvfb also keeps in a file, for the screenshot.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -fbdir "$work/screen" 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
wait_for 10 yes sh -c "test -s '$work/display' && printf yes" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
(cd "$work/start" && QT_QPA_PLATFORM=xcb exec "$program") &
window_pid=$!
window=$(timeout 20 xdotool search --sync --name '^TOMBRELI$' | head -n 1) || fail "the window did not come up"
xdotool windowfocus --sync "$window"

# The focus starts on the first list; Edit1 is two tabs on.
key Tab Tab ctrl+a
xdotool type --delay 0 "$work/slow/"
# The same keys with no read running, for comparison.
set_clipboard "(nothing copied)"
started=$(now)
key ctrl+a ctrl+c
wait_for 5 "$work/slow/" clipboard || fail "the path field did not answer (copied '$last')"
idle=$(($(now) - started))
echo "Ctrl+A, Ctrl+C answered $((idle / 1000000)) ms after they were sent, no read running" >&2
set_clipboard "(nothing copied)"
echo "Enter starts the read of the slow folder" >&2
key Return
started=$(now)
# A key is answered while it reads: Ctrl+A, Ctrl+C in the path field.
key ctrl+a ctrl+c
wait_for 5 "$work/slow/" clipboard || fail "the path field did not answer during the read (copied '$last')"
answered=$(($(now) - started))
echo "Ctrl+A, Ctrl+C answered $((answered / 1000000)) ms after Enter, during the read" >&2
# The keys and the clipboard take their own time on a busy machine: the
# window may add at most 0.2 s to it.
((answered <= idle + 200000000)) ||
    fail "the key took $((answered / 1000000)) ms, more than 200 beyond the $((idle / 1000000)) ms it takes idle"

# The progress, over the list, once the first names have come.
sleep 4
if [[ -n "$screenshot" ]]; then
    /usr/bin/python3 "$xwd_to_png" "$work/screen/Xvfb_screen0" "$screenshot"
    echo "screenshot during the read: $screenshot" >&2
fi

echo "Esc stops it; \"計算\" then compares the list shown before" >&2
key Escape
# From Edit1: Edit1, FileListBox2, Button2, Edit2, Memo1, Button3.
key Tab Tab Tab Tab Tab
key space
key shift+Tab
set_clipboard "(nothing copied)"
key ctrl+a ctrl+c
wait_for 10 $'a1\na2' clipboard || fail "after Esc, Memo1 holds '$last', not the names shown before"
# Nor do they come later, once the stopped read has let the folder go.
wait_for 20 1 slow_listings_ended "$work/fuse.log" || fail "the stopped read did not let the folder go"
key Tab space shift+Tab
set_clipboard "(nothing copied)"
key ctrl+a ctrl+c
wait_for 5 $'a1\na2' clipboard || fail "the stopped read came back: Memo1 holds '$last'"
kill "$window_pid"
wait "$window_pid" 2>/dev/null || true
window_pid=
