#!/usr/bin/env bash
# Prints once more, whole, what the tests that failed in a build folder's
# last CTest run wrote. CTest shows it where each test ends, amid the other
# tests' lines; a log cut to its head and tail loses it there.
#   show-failed-tests.sh BUILD_DIR
set -euo pipefail
dir="$1/Testing/Temporary"
[[ -s "$dir/LastTestsFailed.log" ]] || exit 0
echo "== what the failed tests wrote, once more" >&2
# LastTestsFailed.log has "NUMBER:NAME" a line; LastTest.log has each test
# from "N/M Testing: NAME" to its '"NAME" end time' line.
awk 'NR == FNR { sub(/^[0-9]+:/, ""); failed[$0] = 1; next }
     /^[0-9]+\/[0-9]+ Testing: / { name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name); show = name in failed }
     show { print }
     show && /" end time: / { show = 0 }' "$dir/LastTestsFailed.log" "$dir/LastTest.log" >&2
