#!/usr/bin/env bash
# Sets up, builds (Release) and starts the program. It writes the demo recording (three minutes of pink
# noise that rises through the warning into the limit) and opens the desktop program on it; where that
# was not built it measures it with auralon-cli as a calibrated chain would: 120 dB at full scale, a
# moving 10-minute LAeq, 10 s short Leq, 10 s save interval.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Only the two programs (the desktop one unless the build leaves it out): the tests and benchmarks are
# the test command's to build.
scripts/build.sh release auralon-cli
[ "$(sed -n 's/^AURALON_DESKTOP:BOOL=//p' build/CMakeCache.txt)" = OFF ] || scripts/build.sh release auralon
demo=build/demo/demo.wav
mkdir -p build/demo
[ -f "$demo" ] || build/apps/auralon-cli demo "$demo" >/dev/null
if [ -x build/apps/auralon ]; then
  # Without arguments the desktop program replays the demo recording as its input, calibrated as the
  # demo was made (120 dB at full scale, no correction), so a measurement can start from the menu.
  [ $# -eq 0 ] && set -- --input "$demo" --cal 120 --korr 0,0,0
  exec build/apps/auralon "$@"
fi
exec build/apps/auralon-cli analyze "$demo" --offset 120 --leq -600 --interval 10 "$@"
