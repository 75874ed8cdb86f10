# Sourced by the scripts that drive the real tombreli.exe under wine on a
# virtual display as a person would: real key events (XTEST, through
# xdotool), the real clipboard (xclip) and, for what neither shows, the probe
# run beside the window. The script that sources it sets $run (wine-run.sh),
# $prefix and $probe_exe, and sources tests/support/end-to-end.sh first.

# A poll of the probe starts a wine program: a tenth of a second between them.
wait_interval=0.1
probe() { "$run" "$prefix" "$probe_exe" "$@"; }
# xclip waits for the clipboard's owner to answer, and wine may not, above all
# on a busy machine: each read is bounded, and callers poll (wait_for).
clipboard() { timeout 2 xclip -selection clipboard -o 2>/dev/null; }
# Sets the X clipboard, and waits until the wine session sees it too.
set_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -i 2>/dev/null
    wait_for 20 "$1" probe clipboard || fail "wine's clipboard did not take '$1' (it holds '$last')"
}
key() { xdotool key --clearmodifiers "$@"; }
expect_focus() {
    wait_for 10 "$1"$'\n' probe focus || fail "$2: the focus is on '${last%$'\n'}', not $1"
}
# The text of the focused box or field, through Ctrl+A and Ctrl+C. wine hands
# text to the X clipboard with LF where Windows keeps CR LF (the boxes' own
# line ends are checked in process).
copy_all() {
    set_clipboard "(nothing copied)"
    key ctrl+a ctrl+c
}
expect_copied() {
    wait_for 20 "$1" clipboard ||
        fail "$2: copied '$last', not '$1' (wine's clipboard: '$(probe clipboard)', focus: $(probe focus))"
}
# A folder's path as wine shows it: Z: is the root of the Linux file system.
windows_path() { printf 'Z:%s\\' "${1//\//\\}"; }

# start_window FOLDER: tombreli.exe started in FOLDER, its process in
# $program and its X window in $window, focused.
start_window() {
    "$run" "$prefix"
    (cd "$1" && exec "$run" "$prefix" "$program_exe") &
    program=$!
    window=$(timeout 120 xdotool search --sync --onlyvisible --name '^TOMBRELI$' | head -n1) ||
        fail "the window TOMBRELI did not appear"
    xdotool windowfocus --sync "$window"
}

# close_window: Alt+F4, and the program ends with 0.
close_window() {
    key alt+F4
    timeout 60 tail --pid="$program" -f /dev/null || fail "tombreli.exe did not end after Alt+F4"
    local status=0
    wait "$program" || status=$?
    program=
    ((status == 0)) || fail "tombreli.exe ended with status $status"
}
