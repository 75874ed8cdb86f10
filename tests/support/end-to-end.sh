# Sourced by the end-to-end scripts that drive a real window as a person
# would: how a script ends when it cannot run here (77, skipped) or fails,
# the tools it needs, and a bounded wait for a condition. The sourcing
# script sets $script_name first.

skip() {
    echo "$script_name: skipped: $*" >&2
    exit 77
}
fail() {
    echo "$script_name: $*" >&2
    exit 1
}

# need_tools SETUP_OPTION TOOL...: fails naming the first TOOL missing and
# the option of scripts/setup.sh that installs it.
need_tools() {
    local option=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh $option installs it)"
    done
}

# wait_for SECONDS EXPECTED COMMAND...: tries COMMAND every $wait_interval
# seconds until its output is EXPECTED, byte for byte (its line ends
# included), for at most SECONDS; the last output is in $last.
last=
wait_interval=0.05
wait_for() {
    local seconds=$1 expected=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    while :; do
        last=$("$@" 2>/dev/null; echo .) || last=.
        last=${last%.}
        [[ "$last" == "$expected" ]] && return 0
        ((SECONDS >= deadline)) && return 1
        sleep "$wait_interval"
    done
}
