#!/usr/bin/env bash
# Builds the core benchmarks, tombreli-compare and the window's timings as
# they were at git revision REV, in a worktree under build/, and keeps the
# three programs in build/baseline/REV/ (built once, then reused), so that
# bench/run.sh can measure a change beside the revision before it in the
# same run. Prints that folder.
#
#   bench/baseline.sh REV
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -ne 1 ]]; then
    echo "usage: $0 REV" >&2
    exit 2
fi
rev=$(git rev-parse --verify "$1^{commit}")
out="$PWD/build/baseline/$(git rev-parse --short "$rev")"
programs=(bench/tombreli_core_bench compare/tombreli-compare bench/tombreli_window_timings)
if [[ ! -x "$out/tombreli-compare" ]]; then
    src="$PWD/build/baseline-src-$(git rev-parse --short "$rev")"
    git worktree add -q --detach "$src" "$rev"
    trap 'git worktree remove --force "$src"' EXIT
    echo "building the benchmarks of $(git log -1 --format='%h %s' "$rev") ..." >&2
    targets=()
    for program in "${programs[@]}"; do
        targets+=("$(basename "$program")")
    done
    (cd "$src" && scripts/build.sh bench "${targets[@]}" >/dev/null)
    mkdir -p "$out"
    for program in "${programs[@]}"; do
        cp "$src/build/bench/$program" "$out/"
    done
fi
echo "$out"
