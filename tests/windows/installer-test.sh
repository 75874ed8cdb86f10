#!/usr/bin/env bash
# The installer as a user meets it, in a wine prefix of its own, made afresh,
# for all users and for the current user alone: a silent install of each
# kind; the files, the Start-menu entry and the entry among the installed
# programs with its version, each where that kind puts it; the installed
# programs start and end with status 0; a silent uninstall leaves nothing behind.
#
#   installer-test.sh SETUP ZIP VERSION PREFIX [--window]
#
# With --window the package holds the window, tombreli.exe: it is started on
# a virtual display of the test's own and closed with Alt+F4, as a user would.
set -euo pipefail
setup=$(realpath "$1")
zip=$(realpath "$2")
version="$3"
prefix=$(realpath -m "$4")
window=false
[[ "${5:-}" == --window ]] && window=true
cmake_dir="$(cd "$(dirname "$0")/../../cmake" && pwd)"
run="$cmake_dir/wine-run.sh"
source "$cmake_dir/virtual-display.sh"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\TOMBRELI'

fail() {
    echo "installer-test: $*" >&2
    exit 1
}
# A step that fails without a check of its own is named too.
set -E
trap 'fail "line $LINENO: \"$BASH_COMMAND\" ended with status $?"' ERR

work=$(mktemp -d)
xvfb=
cleanup() {
    stop_virtual_display "$prefix"
    rm -rf "$work"
}
trap cleanup EXIT
if [[ $window == true ]]; then
    start_virtual_display "$work" || fail "Xvfb did not start"
    export TOMBRELI_WINE_DISPLAY="$display"
fi

rm -rf "$prefix" "$prefix.lock"
"$run" "$prefix"
drive_c="$prefix/drive_c"
# A Windows path in the prefix as a Linux one.
unix_path() {
    local path="${1#[Cc]:\\}"
    echo "$drive_c/${path//\\//}"
}
# A folder the system names, as Windows writes it; asked again while a
# fresh prefix has not yet set it.
known_folder() {
    local folder
    for _ in 1 2 3; do
        folder=$("$run" "$prefix" cmd /c echo "%$1%" </dev/null | tr -d '\r')
        [[ "$folder" == C:\\* ]] && break
        sleep 1
    done
    echo "$folder"
}
local_app_data=$(known_folder LOCALAPPDATA)
app_data=$(known_folder APPDATA)
[[ "$local_app_data" == C:\\* && "$app_data" == C:\\* ]] ||
    fail "no user folders: LOCALAPPDATA=$local_app_data APPDATA=$app_data"
# Everything on drive C: but the temporary folders, where the uninstaller
# runs from a copy of itself that Windows too removes only at the next start.
snapshot() {
    (cd "$drive_c" && find . -path ./windows/temp -prune -o -path './users/*/Temp' -prune -o -print | sort)
}
snapshot >"$work/before"

# The values of the uninstall entry under a hive, "NAME=VALUE" a line.
entry() {
    "$run" "$prefix" reg query "$1\\$key" 2>/dev/null | tr -d '\r' |
        sed -n 's/^ \{4\}\([^ ].*[^ ]\) \{4\}REG_[A-Z_]* \{4\}\(.*\)$/\1=\2/p'
}
value() { sed -n "s/^$1=//p" "$work/entry"; }
has_entry() { "$run" "$prefix" reg query "$1\\$key" >/dev/null 2>&1; }

target=tombreli-compare.exe
[[ $window == true ]] && target=tombreli.exe

# One install and uninstall: FLAG chooses the kind (none: the default, which
# for wine's user, an administrator, is for all users); MODE is the kind
# expected.
install_and_uninstall() {
    local flag="$1" mode="$2"
    local hive other windows_folder start_menu
    if [[ $mode == AllUsers ]]; then
        hive=HKLM other=HKCU
        windows_folder='C:\Program Files\TOMBRELI'
        start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
    else
        hive=HKCU other=HKLM
        windows_folder="$local_app_data\\Programs\\TOMBRELI"
        start_menu="$(unix_path "$app_data")/Microsoft/Windows/Start Menu/Programs"
    fi
    local folder shortcut="$start_menu/TOMBRELI.lnk"
    folder=$(unix_path "$windows_folder")
    echo "installing silently: /S $flag (for $mode)" >&2
    "$run" "$prefix" "$setup" /S $flag || fail "the installer ($flag) ended with status $?"

    [[ -d "$folder" ]] || fail "$mode: nothing in $windows_folder"
    installed=$(cd "$folder" && ls | sort)
    expected=$( (unzip -Z1 "$zip" | sed -n 's|^[^/]*/\(..*\)$|\1|p'; echo uninstall.exe) | sort)
    [[ "$installed" == "$expected" ]] ||
        fail "$mode: the installed files differ from the zip's and the uninstaller:"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"
    [[ -f "$shortcut" ]] || fail "$mode: no Start-menu entry TOMBRELI in $start_menu"
    python3 - "$shortcut" "$target" <<'PY' || fail "$mode: the Start-menu entry does not lead to $target"
import sys
data = open(sys.argv[1], "rb").read()
name = "TOMBRELI\\" + sys.argv[2]
sys.exit(0 if name.encode("utf-16-le") in data or name.encode("ascii") in data else 1)
PY

    has_entry "$other" && fail "$mode: an uninstall entry under $other too"
    entry "$hive" >"$work/entry"
    [[ "$(value DisplayName)" == TOMBRELI ]] || fail "$mode: uninstall entry under $hive: DisplayName is '$(value DisplayName)'"
    [[ "$(value DisplayVersion)" == "$version" ]] || fail "$mode: uninstall entry: DisplayVersion is '$(value DisplayVersion)', not $version"
    [[ -n "$(value Publisher)" ]] || fail "$mode: uninstall entry: no Publisher"
    [[ "$(value InstallLocation)" == "$windows_folder" ]] || fail "$mode: uninstall entry: InstallLocation is '$(value InstallLocation)'"
    [[ "$(value UninstallString)" == "\"$windows_folder\\uninstall.exe\" /$mode" ]] ||
        fail "$mode: uninstall entry: UninstallString is '$(value UninstallString)'"
    quiet=$(value QuietUninstallString)
    [[ "$quiet" == "\"$windows_folder\\uninstall.exe\" /$mode /S" ]] || fail "$mode: uninstall entry: QuietUninstallString is '$quiet'"
    [[ "$(value DisplayIcon)" == "$windows_folder\\$target,0" ]] || fail "$mode: uninstall entry: DisplayIcon is '$(value DisplayIcon)'"
    [[ "$(value NoModify)" == 0x1 && "$(value NoRepair)" == 0x1 ]] || fail "$mode: uninstall entry: NoModify or NoRepair is not 1"
    size=$(value EstimatedSize)
    kib=$(du -sk "$folder" | cut -f1)
    ((size > 0 && size <= kib + 64 && size * 2 >= kib)) || fail "$mode: uninstall entry: EstimatedSize $size KiB for $kib KiB installed"

    echo "starting the installed programs" >&2
    out=$("$run" "$prefix" "$windows_folder\\tombreli-compare.exe" --version) || fail "tombreli-compare.exe --version ended with status $?"
    [[ "$(head -n1 <<<"$out" | tr -d '\r')" == "tombreli-compare $version" ]] || fail "tombreli-compare.exe --version said: $out"
    if [[ $window == true && $mode == CurrentUser ]]; then
        "$run" "$prefix" "$windows_folder\\tombreli.exe" &
        program=$!
        shown=$(DISPLAY="$TOMBRELI_WINE_DISPLAY" timeout 60 xdotool search --sync --onlyvisible --name '^TOMBRELI$' | head -n1) ||
            fail "the window TOMBRELI did not appear"
        DISPLAY="$TOMBRELI_WINE_DISPLAY" xdotool windowfocus --sync "$shown" key alt+F4
        status=0
        timeout 60 tail --pid="$program" -f /dev/null || fail "tombreli.exe did not end after Alt+F4"
        wait "$program" || status=$?
        ((status == 0)) || fail "tombreli.exe ended with status $status"
    fi

    echo "uninstalling silently, as the entry says" >&2
    # The uninstaller copies itself to the temporary folder and returns at
    # once; the copy does the work.
    "$run" "$prefix" "$windows_folder\\uninstall.exe" "/$mode" /S || fail "the uninstaller ended with status $?"
    for _ in $(seq 120); do
        [[ -e "$folder" || -e "$shortcut" ]] || break
        sleep 0.5
    done
    [[ ! -e "$folder" ]] || fail "$mode: the installation folder is left: $(ls "$folder")"
    [[ ! -e "$shortcut" ]] || fail "$mode: the Start-menu entry is left"
    for h in HKLM HKCU; do
        has_entry "$h" && fail "$mode: the uninstall entry under $h is left"
    done
    snapshot >"$work/after"
    diff "$work/before" "$work/after" >&2 || fail "$mode: drive C: differs after the uninstall from before the install"
}

install_and_uninstall "" AllUsers
install_and_uninstall /CurrentUser CurrentUser
install_and_uninstall /AllUsers AllUsers
echo "installer-test: passed" >&2
