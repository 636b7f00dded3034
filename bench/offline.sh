#!/usr/bin/env bash
# Offline analysis against other tools on the same recording: a 10-minute 48 kHz pink-noise WAV is
# measured by auralon-cli analyze, by ffmpeg's EBU R128 meter and by sox's stats; each is timed over
# several runs (best of N, wall clock) and the ratios are printed.
# ffmpeg and sox are installed for this benchmark only.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${RUNS:-5}"
need=()
command -v ffmpeg >/dev/null || need+=(ffmpeg)
command -v sox >/dev/null || need+=(sox)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
cli="${AURALON_CLI:-build/apps/auralon-cli}"
[ -x "$cli" ] || scripts/build.sh release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wav="$work/pink10min.wav"
sox -n -r 48000 -c 1 -b 24 "$wav" synth 600 pinknoise vol 0.25

best() {  # best wall time of $runs runs of the command, in seconds
  local b=""
  for _ in $(seq "$runs"); do
    local s e t
    s=$(date +%s.%N); "$@" >/dev/null 2>&1; e=$(date +%s.%N)
    t=$(echo "$e - $s" | bc -l)
    if [ -z "$b" ] || [ "$(echo "$t < $b" | bc -l)" = 1 ]; then b=$t; fi
  done
  echo "$b"
}

a=$(best "$cli" analyze "$wav" --json)
f=$(best ffmpeg -nostdin -hide_banner -i "$wav" -af ebur128 -f null -)
x=$(best sox "$wav" -n stats)
printf 'recording: 600 s, 48 kHz, mono 24-bit pink noise (best of %s runs, whole process)\n' "$runs"
printf '  auralon-cli analyze   %6.3f s   %6.0f x real time\n' "$a" "$(echo "600 / $a" | bc -l)"
printf '  ffmpeg -af ebur128    %6.3f s   %6.0f x real time   auralon is %.1f x faster\n' "$f" "$(echo "600 / $f" | bc -l)" "$(echo "$f / $a" | bc -l)"
printf '  sox stats             %6.3f s   %6.0f x real time   auralon is %.1f x faster\n' "$x" "$(echo "600 / $x" | bc -l)" "$(echo "$x / $a" | bc -l)"
printf '  in-process figure of auralon-cli (analysis loop only): %s x real time\n' \
  "$("$cli" analyze "$wav" --json | sed -n 's/.*"realtime_factor":\([0-9.]*\).*/\1/p' | cut -d. -f1)"
