#!/usr/bin/env bash
# package_test.sh SOURCE BUILD: builds the two Debian packages from the build tree, checks them (lintian,
# contents, fields, dependencies an apt could satisfy here), unpacks them into a temporary root -- never
# into / -- and runs the programs from there: --version, analyze of the demo recording, the desktop
# program on a measurement file under Xvfb, the manual pages, the desktop entry, the AppStream data and
# the service unit, and the station's restart after a kill as the unit starts it.
set -euo pipefail
src="$1"
build="$2"
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "--- $*"; }
seconds() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(seconds)" 'BEGIN { printf "%.1f", b - a }'; }

version="$("$build/apps/auralon-cli" --version | sed -n 's/^auralon-cli //p')"
grep -q "project(Auralon2026 VERSION $version " "$src/CMakeLists.txt" || fail "--version says '$version'"
desktop=1
[ -x "$build/apps/auralon" ] || desktop=0

step "building the packages"
t0=$(seconds)
cmake --build "$build" --target package_files >/dev/null
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail cpack; }
echo "cpack: $(since "$t0") s"
cli_deb="$work/out/auralon-cli_${version}_$(dpkg --print-architecture).deb"
gui_deb="$work/out/auralon_${version}_$(dpkg --print-architecture).deb"
debs=("$cli_deb")
[ $desktop = 1 ] && debs+=("$gui_deb")
for d in "${debs[@]}"; do
  [ -f "$d" ] || fail "no $(basename "$d")"
  echo "$(basename "$d"): $(stat -c %s "$d") bytes, installed $(dpkg-deb -f "$d" Installed-Size) KiB"
  [ "$(dpkg-deb -f "$d" Version)" = "$version" ] || fail "$(basename "$d") carries version $(dpkg-deb -f "$d" Version)"
done

step "contents and fields"
contents() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|^\./|/|'; }
contents "$cli_deb" >"$work/cli.list"
for f in /usr/bin/auralon-cli /usr/share/auralon/htmlDocs/index.html /usr/share/man/man1/auralon-cli.1.gz \
         /usr/share/bash-completion/completions/auralon-cli /lib/systemd/system/auralon-measure.service \
         /etc/default/auralon-measure /usr/share/doc/auralon-cli/copyright; do
  grep -qx "$f" "$work/cli.list" || fail "auralon-cli lacks $f"
done
grep -q '/usr/bin/auralon$' "$work/cli.list" && fail "auralon-cli holds the desktop program"
cli_depends="$(dpkg-deb -f "$cli_deb" Depends)"
echo "auralon-cli depends: $cli_depends"
case "$cli_depends" in *libqt6widgets*|*libqt6svg*|*libqt6printsupport*) fail "auralon-cli needs Qt Widgets";; esac
case "$cli_depends" in *libqt6core6*) ;; *) fail "dependencies not taken from the binary";; esac
if [ $desktop = 1 ]; then
  contents "$gui_deb" >"$work/gui.list"
  for f in /usr/bin/auralon /usr/share/applications/de.veltsoft.auralon.desktop \
           /usr/share/metainfo/de.veltsoft.auralon.metainfo.xml /usr/share/mime/packages/auralon.xml \
           /usr/share/icons/hicolor/scalable/apps/de.veltsoft.auralon.svg \
           /usr/share/icons/hicolor/48x48/apps/de.veltsoft.auralon.png \
           /usr/share/icons/hicolor/256x256/apps/de.veltsoft.auralon.png /usr/share/man/man1/auralon.1.gz; do
    grep -qx "$f" "$work/gui.list" || fail "auralon lacks $f"
  done
  gui_depends="$(dpkg-deb -f "$gui_deb" Depends)"
  echo "auralon depends: $gui_depends"
  case "$gui_depends" in *"auralon-cli (= $version)"*) ;; *) fail "auralon does not depend on auralon-cli $version";; esac
  case "$gui_depends" in *libqt6widgets6*) ;; *) fail "auralon lacks its Qt Widgets dependency";; esac
fi

step "lintian"
lintian --tag-display-limit 0 "${debs[@]}" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -q '^E: ' "$work/lintian.log"; then fail "lintian reports errors"; fi

step "dependencies an apt on this machine could satisfy (simulated, nothing installed)"
apt-get install --simulate --no-install-recommends "${debs[@]}" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot install the packages"; }

step "unpacked into a temporary root"
root="$work/root"
t_install=$(seconds)
for d in "${debs[@]}"; do dpkg-deb -x "$d" "$root"; done
unpacked="$(since "$t_install")"
echo "unpacking: $unpacked s"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cli="$root/usr/bin/auralon-cli"
[ "$("$cli" --version)" = "auralon-cli $version" ] || fail "installed auralon-cli --version"
"$cli" demo "$work/demo.wav" >/dev/null
"$cli" analyze "$work/demo.wav" --offset 120 --leq -600 --interval 10 >"$work/analyze.txt"
grep -q "LAeq" "$work/analyze.txt" || { cat "$work/analyze.txt"; fail "analyze of the demo recording"; }

step "manual pages"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  MANWIDTH=80 man --warnings -l "$page" >"$work/man.txt" 2>"$work/man.err" || fail "man -l $(basename "$page")"
  [ -s "$work/man.err" ] && { cat "$work/man.err"; fail "man -l $(basename "$page") warns"; }
  grep -q "EXIT STATUS" "$work/man.txt" || fail "$(basename "$page") has no exit status"
done

step "desktop entry, MIME type, AppStream data"
if [ $desktop = 1 ]; then
  desktop-file-validate "$root/usr/share/applications/de.veltsoft.auralon.desktop"
  appstreamcli validate --no-net --explain "$root/usr/share/metainfo/de.veltsoft.auralon.metainfo.xml"
  grep -q 'glob pattern="\*.rvm"' "$root/usr/share/mime/packages/auralon.xml"
  grep -qx 'MimeType=application/x-auralon-measurement;' "$root/usr/share/applications/de.veltsoft.auralon.desktop"
fi

step "service unit"
unit="$root/lib/systemd/system/auralon-measure.service"
if command -v systemd-analyze >/dev/null; then
  # Verified as installed: the program it starts is the unpacked one; its manual page is checked
  # above (verify would look for it in the system's manual).
  sed "s|/usr/bin/auralon-cli|$cli|" "$unit" >"$work/auralon-measure.service"
  systemd-analyze verify --man=no "$work/auralon-measure.service" >"$work/verify.log" 2>&1 ||
    { cat "$work/verify.log"; fail "systemd-analyze verify"; }
  [ -s "$work/verify.log" ] && { cat "$work/verify.log"; fail "systemd-analyze verify has remarks"; }
  systemd-analyze security --offline=true "$work/auralon-measure.service" 2>/dev/null | tail -1 || true
fi

step "the station killed and started again as the unit starts it"
# The unit's environment and command line, with the station's home in the temporary folder and the
# demo recording in place of the sound card.
station="$work/station"
mkdir -p "$station" "$work/station-run"
chmod 700 "$work/station-run"
exec_args="$(sed -n 's|^ExecStart=/usr/bin/auralon-cli ||p' "$unit" | sed 's/ *\$AURALON_MEASURE_OPTIONS//')"
[ "$exec_args" = "measure" ] || fail "the unit runs '$exec_args'"
grep -qx 'Restart=on-failure' "$unit" || fail "the unit does not restart after a crash"
grep -qx 'Environment=HOME=/var/lib/auralon XDG_RUNTIME_DIR=/run/auralon' "$unit" || fail "the unit's environment changed"
run_station() {
  exec env -i PATH=/usr/bin:/bin HOME="$station" XDG_RUNTIME_DIR="$work/station-run" \
    "$cli" $exec_args --input "$work/demo.wav" --interval 1 --cal 120 --korr 0,0,0 "$@"
}
(run_station >"$work/first.out" 2>"$work/first.err") &
first=$!
pids+=("$first")
for _ in $(seq 1 300); do
  [ "$(grep -c '^value ' "$work/first.out" || true)" -ge 4 ] && break
  sleep 0.1
done
[ "$(grep -c '^value ' "$work/first.out" || true)" -ge 4 ] || { cat "$work/first.err"; fail "the station measured nothing"; }
kill -9 "$first"
wait "$first" 2>/dev/null || true
(run_station >"$work/second.out" 2>"$work/second.err") &
second=$!
pids+=("$second")
for _ in $(seq 1 300); do
  grep -q '^value ' "$work/second.out" && break
  sleep 0.1
done
grep -q "interrupted measurement found: its backups were moved to" "$work/second.out" ||
  { cat "$work/second.out" "$work/second.err"; fail "the restart did not take up the interrupted measurement"; }
# Stopping the service sends SIGTERM: the measurement file is written.
kill -TERM "$second"
status=0
wait "$second" || status=$?
[ $status = 0 ] || { cat "$work/second.err"; fail "SIGTERM: status $status"; }
file="$(sed -n 's/^stop .* file //p' "$work/second.out")"
[ -n "$file" ] && [ -f "$file" ] || { cat "$work/second.out"; fail "SIGTERM wrote no measurement file"; }
backup="$(sed -n 's/^interrupted measurement found: its backups were moved to //p' "$work/second.out")"
env -i PATH=/usr/bin:/bin HOME="$station" XDG_RUNTIME_DIR="$work/station-run" \
  "$cli" restore "$backup" --out "$work/restored.rvm" >"$work/restore.out" 2>&1 || { cat "$work/restore.out"; fail "restore"; }
"$cli" info "$work/restored.rvm" >"$work/restored.txt" || fail "info of the restored measurement"

if [ $desktop = 1 ]; then
  step "the desktop program opens a measurement file in the viewer under Xvfb"
  name="$(basename "$file")"
  # A user who has done the basic setup, with the demo recording as the input and the start command's
  # calibration: without them the start asks first (basic setup, audio configuration, calibration;
  # this machine has no sound card) and the viewer follows once those windows are closed.
  gui_home="$work/gui-home"
  mkdir -p "$gui_home/.config/Velt Soft" "$gui_home/run"
  chmod 700 "$gui_home/run"
  printf '[General]\nGrundeinstellung=1\n' >"$gui_home/.config/Velt Soft/Auralon2026.conf"
  # Up to three tries: on a loaded machine another test's X server may take the display number xvfb-run
  # chose; a program that could not reach its display ends at once and is started again.
  for attempt in 1 2 3; do
    HOME="$gui_home" XDG_RUNTIME_DIR="$gui_home/run" xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
      start=$(date +%s.%N)
      "$1" --input "$5" --cal 120 --korr 0,0,0 "$2" >"$3/gui.out" 2>&1 &
      gui=$!
      for _ in $(seq 1 300); do
        if timeout 5 xwininfo -root -tree 2>/dev/null | grep -q -- "$4"; then
          awk -v a="$start" -v b="$(date +%s.%N)" "BEGIN { printf \"%.1f\", b - a }" >"$3/gui.found"
          break
        fi
        kill -0 $gui 2>/dev/null || break
        sleep 0.1
      done
      # A double click on a second file while the program runs: the running one shows it.
      if [ -f "$3/gui.found" ]; then
        cp "$2" "$3/second-file.rvm"
        "$1" "$3/second-file.rvm" >"$3/gui2.out" 2>&1 || true
        for _ in $(seq 1 100); do
          timeout 5 xwininfo -root -tree 2>/dev/null | grep -q -- "second-file.rvm" && { touch "$3/gui2.found"; break; }
          sleep 0.1
        done
      fi
      timeout 5 xwininfo -root -tree >"$3/windows.txt" 2>&1 || true
      kill -9 $gui 2>/dev/null || true
    ' bash "$root/usr/bin/auralon" "$file" "$work" "$name" "$work/demo.wav" || true
    [ -f "$work/gui.found" ] && break
    grep -q "could not connect to display\|no Qt platform plugin could be initialized" "$work/gui.out" || break
    echo "the display was not reachable (try $attempt)"
  done
  [ -f "$work/gui.found" ] || { cat "$work/windows.txt" "$work/gui.out"; fail "no viewer window for $name"; }
  [ -f "$work/gui2.found" ] || { cat "$work/windows.txt" "$work/gui2.out"; fail "a second start did not show its file"; }
  echo "start to the viewer's window: $(cat "$work/gui.found") s (after unpacking in $unpacked s)"
fi
echo "packages checked"
