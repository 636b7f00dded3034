#!/usr/bin/env bash
# Sets up, builds and runs every test: once in the Release build, once with the address and
# undefined-behaviour sanitizers. Tests that need audio servers start them themselves. The Debian
# packages are built from the Release tree, checked, unpacked into a temporary root and run from there
# (label "package-no-asan", a few minutes) once the Release tests have passed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tests
jobs="${AURALON_JOBS:-$(nproc)}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
scripts/build.sh release
(cd build && ctest --output-on-failure -j "$jobs" -LE '^package')
(cd build && ctest --output-on-failure -L '^package')
scripts/build.sh asan
(cd build-asan && ctest --output-on-failure -j "$jobs" -LE no-asan)
echo "all tests passed"
