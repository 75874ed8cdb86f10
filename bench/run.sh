#!/usr/bin/env bash
# Builds the benchmarks and runs them on folders of empty files made in a
# temporary place: 10,000 and 100,000 random names, and 1,000,000 in every
# mix of bench/make_folders.py (random names, and names that share long
# beginnings as real folders hold them). On each folder of a million: the
# core benchmarks of ReadFolder, of its listing alone beside the listing floor
# (getdents64, the names left unread) and of the name order; tombreli-compare
# beside the floor of both folders at once and the tools a user would use
# instead; and the window (offscreen, three runs). At the end,
# bench/summary.py puts the figures of a million in one table, a row a mix.
#
# The folders are kept between runs in $TOMBRELI_BENCH_DIR when it is set;
# otherwise each pair of a million is removed once measured, so that no
# more than one pair holds the disk's inodes at a time.
#
# TOMBRELI_BASELINE=REV also measures that revision's build (bench/baseline.sh)
# on the same folders, in the same run: its ReadFolder, its tombreli-compare
# taken in turn with this one, and its window.
#
#   bench/run.sh [--quick | --window] [MIX...]
#     --quick: skip the folders of a million files
#     --window: on the folders of a million, time only the window
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --bench
scripts/build.sh bench

quick=
window_only=
if [[ "${1:-}" == "--quick" ]]; then
    quick=1
    shift
elif [[ "${1:-}" == "--window" ]]; then
    window_only=1
    shift
fi
mixes=("$@")
[[ ${#mixes[@]} -gt 0 ]] || mixes=(latin japanese camera datetime copies documents kanji)

keep=1
dir="${TOMBRELI_BENCH_DIR:-}"
if [[ -z "$dir" ]]; then
    keep=
    dir=$(mktemp -d "${TMPDIR:-/tmp}/tombreli-bench-XXXXXX")
    trap 'rm -rf "$dir"' EXIT
fi
baseline=
if [[ -n "${TOMBRELI_BASELINE:-}" ]]; then
    baseline=$(bench/baseline.sh "$TOMBRELI_BASELINE")
fi
bench=build/bench/bench/tombreli_core_bench
repetitions=(--benchmark_repetitions=3 --benchmark_report_aggregates_only=true)

# make FOLDER COUNT MIX
make() {
    if [[ ! -f "$1/done" ]]; then
        echo "making two folders of $2 files ($3 names) in $1 ..." >&2
        rm -rf "${1:?}"
        python3 bench/make_folders.py "$1" "$2" "$3"
        touch "$1/done"
        # The new files written out first, so that what follows times reading alone.
        sync
    fi
}

if [[ -z "$window_only" ]]; then
    make "$dir/10000" 10000 latin
    make "$dir/100000" 100000 latin
    echo "== core benchmarks"
    TOMBRELI_BENCH_FOLDERS="$dir" "$bench" --benchmark_filter='-(readFolder|folderListing|listingFloor|folderNameOrder)/[a-z]+/1000000' \
        "${repetitions[@]}"
fi
[[ -z "$quick" ]] || exit 0

# The window alone is timed more often, as its runs are what is measured.
window_runs=3
[[ -z "$window_only" ]] || window_runs=5

# measure: every mix of a million, its figures printed as they come.
measure() {
    for mix in "${mixes[@]}"; do
        folder="$dir/1000000"
        [[ "$mix" == latin ]] || folder="$dir/1000000-$mix"
        make "$folder" 1000000 "$mix"
        if [[ -z "$window_only" ]]; then
            echo "== $mix names, 1,000,000 a folder: ReadFolder, its listing, the floor and the name order"
            TOMBRELI_BENCH_FOLDERS="$dir" "$bench" \
                --benchmark_filter="(readFolder|folderListing|listingFloor|folderNameOrder)/$mix/1000000" \
                "${repetitions[@]}"
            if [[ -n "$baseline" ]]; then
                echo "== $mix names: ReadFolder at $TOMBRELI_BASELINE"
                if "$baseline/tombreli_core_bench" --benchmark_list_tests | grep -q "^readFolder/$mix/"; then
                    TOMBRELI_BENCH_FOLDERS="$dir" "$baseline/tombreli_core_bench" \
                        --benchmark_filter="readFolder/$mix/1000000" "${repetitions[@]}"
                else
                    # An earlier revision knows its folders by size alone: give it this one so.
                    alias_dir=$(mktemp -d "${TMPDIR:-/tmp}/tombreli-alias-XXXXXX")
                    ln -s "$folder" "$alias_dir/1000000"
                    TOMBRELI_BENCH_FOLDERS="$alias_dir" "$baseline/tombreli_core_bench" \
                        --benchmark_filter='readFolder/1000000(/japanese:0)?/real' "${repetitions[@]}"
                    rm -rf "$alias_dir"
                fi
            fi
            echo "== $mix names: tombreli-compare beside other tools"
            python3 bench/compare_tools.py --floor build/bench/bench/tombreli_listing_floor \
                build/bench/compare/tombreli-compare "$folder/a" "$folder/b" 5 \
                ${baseline:+"$baseline/tombreli-compare"}
        fi
        if [[ -x build/bench/bench/tombreli_window_timings ]]; then
            # Taken in turn with the earlier revision's, a few times: one run of a window is noisy.
            for _ in $(seq "$window_runs"); do
                echo "== $mix names: the window (offscreen)"
                QT_QPA_PLATFORM=offscreen build/bench/bench/tombreli_window_timings "$folder/a" "$folder/b"
                if [[ -n "$baseline" ]]; then
                    echo "== $mix names: the window at $TOMBRELI_BASELINE"
                    QT_QPA_PLATFORM=offscreen "$baseline/tombreli_window_timings" "$folder/a" "$folder/b"
                fi
            done
        fi
        [[ -n "$keep" ]] || rm -rf "${folder:?}"
    done
}

log=$(mktemp "${TMPDIR:-/tmp}/tombreli-bench-log-XXXXXX")
measure | tee "$log"
echo "== the figures of a million, in one table"
python3 bench/summary.py <"$log"
rm -f "$log"
