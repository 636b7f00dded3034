#!/usr/bin/env bash
# Sets up, builds (Release) and starts the program. Until the desktop program exists this analyses a
# generated demo recording with auralon-cli and prints the result.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh release
if [ -x build/apps/auralon ]; then
  exec build/apps/auralon "$@"
fi
demo=build/demo/demo.wav
mkdir -p build/demo
[ -f "$demo" ] || build/apps/auralon-cli demo "$demo"
exec build/apps/auralon-cli analyze "$demo" "$@"
