#!/usr/bin/env bash
# The installer as a user meets it, in a wine prefix of its own, made afresh:
# a silent install; the files, the Start-menu entry and the entry among the
# installed programs with its version; the installed programs start and end
# with status 0; a silent uninstall leaves nothing behind.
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
run="$(cd "$(dirname "$0")/../../cmake" && pwd)/wine-run.sh"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\TOMBRELI'

fail() {
    echo "installer-test: $*" >&2
    exit 1
}

work=$(mktemp -d)
xvfb=
cleanup() {
    if [[ -n "$xvfb" ]]; then
        # The prefix's programs first, which hold the display.
        WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
        kill "$xvfb" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
if [[ $window == true ]]; then
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [[ -s "$work/display" ]] && break
        sleep 0.1
    done
    [[ -s "$work/display" ]] || fail "Xvfb did not start"
    export TOMBRELI_WINE_DISPLAY=":$(cat "$work/display")"
fi

rm -rf "$prefix" "$prefix.lock"
"$run" "$prefix"
drive_c="$prefix/drive_c"
folder="$drive_c/Program Files/TOMBRELI"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/TOMBRELI.lnk"
# Everything on drive C: but the temporary folders, where the uninstaller
# runs from a copy of itself that Windows too removes only at the next start.
snapshot() {
    (cd "$drive_c" && find . -path ./windows/temp -prune -o -path './users/*/Temp' -prune -o -print | sort)
}
snapshot >"$work/before"

# The values of the uninstall entry, "NAME=VALUE" a line.
entry() {
    "$run" "$prefix" reg query "$key" 2>/dev/null | tr -d '\r' |
        sed -n 's/^ \{4\}\([^ ].*[^ ]\) \{4\}REG_[A-Z_]* \{4\}\(.*\)$/\1=\2/p'
}
value() { sed -n "s/^$1=//p" "$work/entry"; }

echo "installing silently" >&2
"$run" "$prefix" "$setup" /S || fail "the installer ended with status $?"

installed=$(cd "$folder" && ls | sort)
expected=$( (unzip -Z1 "$zip" | sed -n 's|^[^/]*/\(..*\)$|\1|p'; echo uninstall.exe) | sort)
[[ "$installed" == "$expected" ]] ||
    fail "the installed files differ from the zip's and the uninstaller:"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"
[[ -f "$shortcut" ]] || fail "no Start-menu entry TOMBRELI"
target=tombreli-compare.exe
[[ $window == true ]] && target=tombreli.exe
python3 - "$shortcut" "$target" <<'PY' || fail "the Start-menu entry does not lead to $target"
import sys
data = open(sys.argv[1], "rb").read()
name = "TOMBRELI\\" + sys.argv[2]
sys.exit(0 if name.encode("utf-16-le") in data or name.encode("ascii") in data else 1)
PY

entry >"$work/entry"
[[ "$(value DisplayName)" == TOMBRELI ]] || fail "uninstall entry: DisplayName is '$(value DisplayName)'"
[[ "$(value DisplayVersion)" == "$version" ]] || fail "uninstall entry: DisplayVersion is '$(value DisplayVersion)', not $version"
[[ -n "$(value Publisher)" ]] || fail "uninstall entry: no Publisher"
windows_folder='C:\Program Files\TOMBRELI'
[[ "$(value UninstallString)" == "\"$windows_folder\\uninstall.exe\"" ]] ||
    fail "uninstall entry: UninstallString is '$(value UninstallString)'"
quiet=$(value QuietUninstallString)
[[ "$quiet" == "\"$windows_folder\\uninstall.exe\" /S" ]] || fail "uninstall entry: QuietUninstallString is '$quiet'"
[[ "$(value DisplayIcon)" == "$windows_folder\\$target,0" ]] || fail "uninstall entry: DisplayIcon is '$(value DisplayIcon)'"
[[ "$(value NoModify)" == 0x1 && "$(value NoRepair)" == 0x1 ]] || fail "uninstall entry: NoModify or NoRepair is not 1"
size=$(value EstimatedSize)
kib=$(du -sk "$folder" | cut -f1)
((size > 0 && size <= kib + 64 && size * 2 >= kib)) || fail "uninstall entry: EstimatedSize $size KiB for $kib KiB installed"

echo "starting the installed programs" >&2
out=$("$run" "$prefix" "$windows_folder\\tombreli-compare.exe" --version) || fail "tombreli-compare.exe --version ended with status $?"
[[ "$(head -n1 <<<"$out" | tr -d '\r')" == "tombreli-compare $version" ]] || fail "tombreli-compare.exe --version said: $out"
if [[ $window == true ]]; then
    "$run" "$prefix" "$windows_folder\\tombreli.exe" &
    program=$!
    export DISPLAY="$TOMBRELI_WINE_DISPLAY"
    shown=$(timeout 60 xdotool search --sync --onlyvisible --name '^TOMBRELI$' | head -n1) ||
        fail "the window TOMBRELI did not appear"
    xdotool windowfocus --sync "$shown" key alt+F4
    status=0
    timeout 60 tail --pid="$program" -f /dev/null || fail "tombreli.exe did not end after Alt+F4"
    wait "$program" || status=$?
    ((status == 0)) || fail "tombreli.exe ended with status $status"
fi

echo "uninstalling silently, as the entry says" >&2
# The uninstaller copies itself to the temporary folder and returns at once;
# the copy does the work.
"$run" "$prefix" "$windows_folder\\uninstall.exe" /S || fail "the uninstaller ended with status $?"
for _ in $(seq 120); do
    [[ -e "$folder" || -e "$shortcut" ]] || break
    sleep 0.5
done
[[ ! -e "$folder" ]] || fail "the installation folder is left: $(ls "$folder")"
[[ ! -e "$shortcut" ]] || fail "the Start-menu entry is left"
"$run" "$prefix" reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is left"
snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "drive C: differs after the uninstall from before the install"
echo "installer-test: passed" >&2
