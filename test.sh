#!/usr/bin/env bash
# Builds TOMBRELI and runs the whole test suite: the normal build and the
# build with AddressSanitizer and UndefinedBehaviorSanitizer, the core's and
# the window library's tests under ThreadSanitizer, the naming rule
# (scripts/check-names.sh), the Debian package's checks, the fuzz targets for
# a bounded time, then the Windows programs, cross-built and tested under wine.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --tests --windows
export QT_QPA_PLATFORM=offscreen
# A failed run shows its failed tests' output again at its end.
run_tests() {
    ctest --preset "$1" || {
        scripts/show-failed-tests.sh "build/$1"
        return 1
    }
}
for preset in default asan; do
    echo "== $preset build" >&2
    scripts/build.sh "$preset"
    run_tests "$preset"
done
echo "== ThreadSanitizer build of the core's and the window library's tests" >&2
scripts/build.sh tsan
run_tests tsan
echo "== the naming rule" >&2
scripts/check-names.sh
echo "== the Debian package" >&2
packaging/test-package.sh build/default
echo "== fuzz targets" >&2
tests/fuzz/run.sh
echo "== windows build, tested under wine" >&2
cmake --preset windows
cmake --build --preset windows
run_tests windows
