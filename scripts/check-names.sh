#!/usr/bin/env bash
# Checks that the project's own names follow the naming rule of
# CONTRIBUTING.md: clang-tidy with readability-identifier-naming alone (the
# rule is .clang-tidy), over the sources the default build compiles and the
# project's headers they include; generated files (build/) and other
# projects' headers are left out. Any finding fails the check.
#
#   scripts/check-names.sh         check
#   scripts/check-names.sh --fix   rename what it finds, declarations and uses
#                                  alike (needs clang-apply-replacements,
#                                  from Debian's clang-tools)
#
# Only the default build's files are read: the Windows-only sources
# (platform/windows, app/win32, tests/windows, tests/win32) and the
# benchmarks follow the same rule, but are not checked here.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
fix=()
if [[ "${1:-}" == "--fix" ]]; then
    fix=(-fix)
fi
if [[ ! -f build/default/build.ninja ]]; then
    cmake --preset default >/dev/null
fi
# The Qt sources include what uic and moc write: the generation alone, not the build.
mapfile -t generated < <(ninja -C build/default -t targets all | sed -n 's/^\([A-Za-z0-9_]*_autogen\): .*/\1/p' | sort -u)
if ((${#generated[@]} > 0)); then
    cmake --build build/default --target "${generated[@]}" >/dev/null
fi

ours="^$root/(core|platform|window|app|compare|tests|bench)/"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# -w: the compiler's own warnings are the build's business, not this check's.
run-clang-tidy -p build/default -j 2 -quiet "${fix[@]}" -header-filter="$ours" \
    -extra-arg=-w -extra-arg=-Wno-unknown-warning-option "$ours" >"$log" 2>&1 || status=$?
# One line a finding, each once (a header's is found by every file including it).
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^[^ ]+:[0-9]+:[0-9]+: (error|warning): ' | sort -u || true)
if [[ -n "$findings" ]]; then
    echo "$findings"
    echo "check-names: $(wc -l <<<"$findings") names break the rule of CONTRIBUTING.md" >&2
    exit 1
fi
if ((status != 0)); then
    sed 's/\x1b\[[0-9;]*m//g' "$log" >&2
    echo "check-names: clang-tidy failed" >&2
    exit 1
fi
echo "check-names: every name follows the rule"
