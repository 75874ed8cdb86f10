#!/usr/bin/env bash
# The real tombreli.exe under wine on a virtual display of its own, driven
# by real key events (XTEST, through xdotool) and read back through the real
# clipboard (xclip), as a person would; what neither shows (the focus, the
# client area, a message box) is asked of a probe run beside it.
#
#   window-end-to-end.sh TOMBRELI.EXE PROBE.EXE PREFIX [SCREENSHOT.png]
#
# PREFIX is a wine prefix of the test's own (its desktop is on X). Every wait
# is bounded; a step that does not come about in time fails the test.
set -euo pipefail
program_exe=$(realpath "$1")
probe_exe=$(realpath "$2")
prefix=$(realpath -m "$3")
screenshot="${4:-}"
cmake_dir="$(cd "$(dirname "$0")/../../cmake" && pwd)"
run="$cmake_dir/wine-run.sh"
source "$cmake_dir/virtual-display.sh"
script_name=window-end-to-end
source "$(dirname "$0")/../support/end-to-end.sh"
source "$(dirname "$0")/wine-window.sh"
need_tools --windows Xvfb xdotool xclip

work=$(mktemp -d)
xvfb=
program=
cleanup() {
    [[ -n "$program" ]] && kill "$program" 2>/dev/null
    stop_virtual_display "$prefix"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

start_virtual_display "$work" || fail "Xvfb did not start"
export DISPLAY="$display" TOMBRELI_WINE_DISPLAY="$display"

# Two folders: the program starts in the first; the second is fetched by its
# drive-letter path (Z: is the root of the Linux file system under wine),
# deeper than 260 characters, as folders nest on shared drives.
deep="$work"
for _ in $(seq 14); do deep="$deep/深い folder, 24 letters"; done
mkdir -p "$work/one" "$deep/two"
touch "$work/one/both.txt" "$work/one/only-one.txt" "$work/one/表.txt" "$deep/two/both.txt" "$deep/two/only-two.txt"
two=$(windows_path "$deep/two")
missing=$(windows_path "$work/missing")

start_window "$work/one"

echo "title and client area" >&2
[[ "$(xdotool getwindowname "$window")" == TOMBRELI ]] || fail "the title is '$(xdotool getwindowname "$window")'"
wait_for 10 $'559x459\n' probe client || fail "the client area is $last, not 559x459"

echo "the tab cycle" >&2
expect_focus FileListBox1 "at start"
for control in Button1 Edit1 FileListBox2 Button2 Edit2 Memo1 Button3 Memo3 Memo2 FileListBox1; do
    key Tab
    expect_focus "$control" "after Tab"
done
key shift+Tab
expect_focus Memo2 "after Shift+Tab"
key shift+Tab
expect_focus Memo3 "after Shift+Tab"

echo "\"取得\" by Enter in a path field, with a drive-letter path of over 300 characters pasted" >&2
for _ in 1 2 3 4 5 6 7; do key Tab; done
expect_focus Edit2 "before pasting"
set_clipboard "$two"
key ctrl+a ctrl+v Return
copy_all
expect_copied "$two" "the path field after pasting"

echo "\"計算\" by Enter on its button, and the three boxes" >&2
key Tab Tab
expect_focus Button3 "before 計算"
key Return
key shift+Tab
expect_focus Memo1 "after 計算"
copy_all
expect_copied $'both.txt\n' "Memo1 (in both)"
if [[ -n "$screenshot" ]]; then
    # The caret back to the start, nothing selected, the pointer (and its
    # tip) off the window, and the window alone.
    key ctrl+Home
    xdotool mousemove 0 0
    sleep 1
    import -window "$window" "$screenshot"
fi
echo "Ctrl+Z after \"計算\" undoes nothing" >&2
key ctrl+z
copy_all
expect_copied $'both.txt\n' "Memo1 after Ctrl+Z"
key Tab Tab
expect_focus Memo3 "Memo3"
copy_all
expect_copied $'only-two.txt\n' "Memo3 (only in folder 2)"
key Tab
expect_focus Memo2 "Memo2"
copy_all
expect_copied $'only-one.txt\n表.txt\n' "Memo2 (only in folder 1)"

echo "Ctrl+C on a list copies nothing" >&2
key Tab
expect_focus FileListBox1 "the list"
set_clipboard "(nothing copied)"
key Down ctrl+c
# Nothing is to come; a copy would be there well within a second.
sleep 1
[[ "$(clipboard)" == "(nothing copied)" ]] || fail "Ctrl+C on a list copied '$(clipboard)'"

echo "a missing folder gives the error box, and the focus comes back" >&2
key Tab Tab
expect_focus Edit1 "before the missing folder"
set_clipboard "$missing"
key ctrl+a ctrl+v Return
expected_box="TOMBRELI"$'\n'"--"$'\n'"フォルダ「${missing%\\}」を開けません."$'\n'
wait_for 20 "$expected_box" probe box || fail "the error box shows '$last'"
key Return
wait_for 10 "" probe box || fail "the error box is still there"
expect_focus Edit1 "after the error box"

echo "closing the window ends the program with 0" >&2
close_window
echo "window-end-to-end: passed" >&2
