#!/usr/bin/env bash
# The real tombreli.exe under wine on a virtual display of its own, reading a
# folder that lists slowly (a FUSE mirror that gives a name a millisecond),
# driven by real key events and read back through the real clipboard, as a
# person would: a key is answered while the folder is read, the progress
# shows over the list, Esc leaves the list it showed before.
#
#   slow-read-end-to-end.sh TOMBRELI.EXE PROBE.EXE PREFIX [SCREENSHOT.png]
#
# PREFIX is a wine prefix of the test's own (its desktop is on X). Skipped
# (77) where FUSE cannot be had: no /dev/fuse, not root, no fusepy.
set -euo pipefail
program_exe=$(realpath "$1")
probe_exe=$(realpath "$2")
prefix=$(realpath -m "$3")
screenshot="${4:-}"
here="$(cd "$(dirname "$0")" && pwd)"
support="$here/../support"
run="$here/../../cmake/wine-run.sh"
source "$here/../../cmake/virtual-display.sh"
script_name=slow-read-end-to-end
source "$support/end-to-end.sh"
source "$here/wine-window.sh"
source "$support/slow-folder.sh"

missing=$(slow_folder_missing)
[[ -z "$missing" ]] || skip "$missing"
need_tools --windows Xvfb xdotool xclip

work=$(mktemp -d)
xvfb=
program=
cleanup() {
    [[ -n "$program" ]] && kill "$program" 2>/dev/null
    stop_virtual_display "$prefix"
    unmount_slow_folder "$work/slow"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
now() { date +%s%N; }
# What the first list shows over itself, its count left out; nothing when it
# shows nothing.
progress_shown() { probe reading | sed -n 's/^FileListBox1 \(読み込み中… \)[0-9,]*$/\1/p'; }
milliseconds() { echo $((($2 - $1) / 1000000)); }

# The window's own folder, and 8,000 names behind a folder that gives them
# slowly. wine takes the whole folder in its first system call, before the
# program sees a name: the count shown stays at 0 until the end, so nothing
# here waits for it to move.
mkdir "$work/start" "$work/source" "$work/slow"
: >"$work/start/a1"
: >"$work/start/a2"
(cd "$work/source" && for i in $(seq 10000 17999); do : >"n$i"; done)
mount_slow_folder "$work/source" "$work/slow" 0.001 "$work/fuse.log" ||
    fail "the slow folder was not mounted: $(cat "$work/fuse.log")"
slow=$(windows_path "$work/slow")

start_virtual_display "$work" || fail "Xvfb did not start"
export DISPLAY="$display" TOMBRELI_WINE_DISPLAY="$display"
start_window "$work/start"
# The pointer, and so any tip, off the window.
xdotool mousemove 1279 1023
expect_focus FileListBox1 "at start"

# Typing into the other pane's path field and copying it, with no read
# running, for comparison.
key Tab Tab Tab Tab Tab
expect_focus Edit2 "before typing"
set_clipboard "(nothing copied)"
started=$(now)
xdotool type --delay 0 idle
key ctrl+a ctrl+c
expect_copied idle "Edit2, no read running"
idle=$(milliseconds "$started" "$(now)")
echo "typed and copied in Edit2 in $idle ms, no read running" >&2

key shift+Tab shift+Tab shift+Tab
expect_focus Edit1 "before the slow folder"
set_clipboard "$slow"
key ctrl+a ctrl+v
copy_all
expect_copied "$slow" "Edit1 after pasting"
wait_for 10 "" probe reading || fail "a list shows '$last' before any read"
probe shot >"$work/before.ppm"
list=$(probe place FileListBox1)
listings=$(slow_listings_ended "$work/fuse.log")

echo "Enter starts the read of the slow folder; keys typed meanwhile are answered" >&2
key Return
started=$(now)
key Tab Tab Tab
xdotool type --delay 0 zz
key ctrl+a ctrl+c
expect_copied zz "Edit2 during the read"
answered=$(milliseconds "$started" "$(now)")
echo "Enter, Tab, typing and copying in Edit2 answered $answered ms after Enter" >&2
# The property: the answer came while the read ran (its progress still shows),
# not when it ended; the read takes 8 s and more.
reading=$(probe reading)
[[ "$reading" =~ ^FileListBox1\ 読み込み中…\ [0-9,]+$ ]] ||
    fail "the keys were answered $answered ms after Enter, but the read had ended by then (the lists show '$reading')"
[[ $(slow_listings_ended "$work/fuse.log") == "$listings" ]] ||
    fail "the read had let the folder go by the time the keys were answered"
echo "the list shows: $reading" >&2

echo "the progress, drawn over the list" >&2
probe shot >"$work/during.ppm"
[[ $(progress_shown) == "読み込み中… " ]] || fail "the read ended before its screenshot"
# The middle third of the list, well below its two names.
read -r left top width height <<<"$list"
changed=$(/usr/bin/python3 "$support/ppm-changed.py" "$work/before.ppm" "$work/during.ppm" \
    "$left" "$((top + height / 3))" "$width" "$((height / 3))") ||
    fail "the middle of the list looks as it did before the read"
echo "$changed pixels of the list's middle changed" >&2
if [[ -n "$screenshot" ]]; then
    /usr/bin/python3 "$support/ppm-to-png.py" "$work/during.ppm" "$screenshot"
    echo "screenshot during the read: $screenshot" >&2
fi

echo "Esc, from the other pane's path field, stops it; the list is as before" >&2
key Escape
echo "Esc sent $(milliseconds "$started" "$(now)") ms after Enter" >&2
wait_for 10 "" probe reading || fail "after Esc the lists show '$last'"
[[ $(slow_listings_ended "$work/fuse.log") == "$listings" ]] ||
    fail "the read had let the folder go before Esc: it ended too soon to be stopped"
# "計算" compares the lists: the names in both are those of the first folder.
key Tab Tab
expect_focus Button3 "before 計算"
key Return
key shift+Tab
expect_focus Memo1 "after 計算"
copy_all
expect_copied $'a1\na2\n' "Memo1 after Esc (the names shown before)"
key shift+Tab shift+Tab shift+Tab shift+Tab
expect_focus Edit1 "the path field of the stopped read"
copy_all
expect_copied "$slow" "Edit1 after Esc (as it was left)"

echo "nor do the stopped read's names come later" >&2
wait_for 60 $((listings + 1)) slow_listings_ended "$work/fuse.log" ||
    fail "the stopped read did not let the folder go: $(tail -n 5 "$work/fuse.log")"
key Tab Tab Tab Tab Tab
expect_focus Button3 "before 計算 again"
key Return
key shift+Tab
expect_focus Memo1 "after 計算 again"
copy_all
expect_copied $'a1\na2\n' "Memo1 once the stopped read has ended"
wait_for 10 "" probe reading || fail "once the stopped read has ended the lists show '$last'"

echo "closing the window while it reads ends the program with 0, before the read ends" >&2
key shift+Tab shift+Tab shift+Tab shift+Tab
expect_focus Edit1 "before the second read"
whole=$(slow_listings_whole "$work/fuse.log")
key Return
wait_for 10 "読み込み中… "$'\n' progress_shown || fail "the second read shows no progress ('$(probe reading)')"
started=$(now)
close_window
echo "the program ended $(milliseconds "$started" "$(now)") ms after Alt+F4" >&2
[[ $(slow_listings_whole "$work/fuse.log") == "$whole" ]] ||
    fail "the program ended only once the folder had been listed whole"
echo "slow-read-end-to-end: passed" >&2
