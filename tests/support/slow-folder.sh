# Sourced by the end-to-end tests that have a window read a folder that lists
# slowly: a FUSE mirror (slow-folder.py) of a folder of the test's own,
# mounted for the test and taken down with it.

slow_folder_script="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/slow-folder.py"
slow_folder=

# slow_folder_missing: why no slow folder can be had here; nothing when one can.
slow_folder_missing() {
    if [[ ! -c /dev/fuse ]]; then
        echo "there is no /dev/fuse"
    elif [[ $(id -u) != 0 ]]; then
        echo "mounting a FUSE folder takes root here"
    elif ! /usr/bin/python3 -c 'import fusepy' 2>/dev/null; then
        echo "python3-fusepy is missing (scripts/setup.sh --tests)"
    fi
}

# mount_slow_folder SOURCE MOUNTPOINT DELAY LOG: mirrors SOURCE at
# MOUNTPOINT, a name every DELAY seconds, with the mirror's messages in LOG;
# sets $slow_folder to its process. Fails when it is not mounted within ten
# seconds.
mount_slow_folder() {
    /usr/bin/python3 "$slow_folder_script" "$1" "$2" "$3" >"$4" 2>&1 &
    slow_folder=$!
    local _
    for _ in $(seq 200); do
        mountpoint -q "$2" && return 0
        kill -0 "$slow_folder" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# unmount_slow_folder MOUNTPOINT: lazily, so that a reader still in it does
# not keep it; then the mirror goes.
unmount_slow_folder() {
    if mountpoint -q "$1" 2>/dev/null; then
        umount -l "$1" 2>/dev/null || true
    fi
    if [[ -n "$slow_folder" ]]; then
        kill "$slow_folder" 2>/dev/null || true
        wait "$slow_folder" 2>/dev/null || true
        slow_folder=
    fi
}

# slow_listings_ended LOG: how many listings the mirror has let go after
# giving at least one name, stopped ones included: once the count has grown,
# a read's last system call on the folder has returned. The number alone,
# without a line end.
slow_listings_ended() {
    local count
    count=$(grep -c '^released [1-9][0-9]* of ' "$1") || true
    printf '%s' "$count"
}

# slow_listings_whole LOG: how many listings the mirror has given to the end.
slow_listings_whole() {
    local count
    count=$(grep -cE '^released ([0-9]+) of \1$' "$1") || true
    printf '%s' "$count"
}
