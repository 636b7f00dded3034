#!/usr/bin/env bash
# build.sh [release|asan] [TARGET...]: configures and builds into build/ or build-asan/; with targets,
# only those (and what they need), else everything: libraries, programs, tests and benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-release}"
[ $# -gt 0 ] && shift
jobs="${AURALON_JOBS:-$(nproc)}"
case "$kind" in
  release) dir=build; flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan)    dir=build-asan; flags=(-DCMAKE_BUILD_TYPE=Debug -DAURALON_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g") ;;
  *) echo "usage: build.sh [release|asan] [TARGET...]" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$dir" -j "$jobs" --target "$@"
else
  cmake --build "$dir" -j "$jobs"
fi
