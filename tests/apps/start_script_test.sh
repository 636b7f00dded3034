#!/usr/bin/env bash
# The start command builds the two programs and nothing else; the test command builds everything.
# Both run on a copy of the scripts with cmake, ctest and the package query replaced by recorders, so
# that nothing is built or installed here.
set -euo pipefail
scripts="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/repo/scripts" "$work/bin"
cp "$scripts"/*.sh "$work/repo/scripts/"
chmod +x "$work/repo/scripts/"*.sh
log="$work/log"
: >"$log"

# cmake: configuring writes a cache and the two programs (recorders too); building only records.
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "cmake $*" >>"$LOG"
if [ "${1:-}" = "-S" ]; then
  dir="$4"
  mkdir -p "$dir/apps"
  echo "AURALON_DESKTOP:BOOL=${DESKTOP:-ON}" >"$dir/CMakeCache.txt"
  for p in auralon auralon-cli; do
    printf '#!/usr/bin/env bash\necho "%s $*" >>"$LOG"\n' "$p" >"$dir/apps/$p"
    chmod +x "$dir/apps/$p"
  done
  [ "${DESKTOP:-ON}" = ON ] || rm "$dir/apps/auralon"
fi
STUB
printf '#!/usr/bin/env bash\necho "ctest $*" >>"$LOG"\n' >"$work/bin/ctest"
printf '#!/usr/bin/env bash\necho "install ok installed"\n' >"$work/bin/dpkg-query"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH" LOG="$log" AURALON_JOBS=2

fail() { echo "FAIL: $*"; echo "--- log:"; cat "$log"; exit 1; }

# Start: the build names its targets, and they are the programs.
bash "$work/repo/scripts/start.sh" >/dev/null
builds="$(grep '^cmake --build' "$log")"
[ -n "$builds" ] || fail "start built nothing"
while read -r line; do
  case "$line" in
    *"--target"*) ;;
    *) fail "start builds everything: $line" ;;
  esac
  targets="${line#*--target }"
  for t in $targets; do
    case "$t" in auralon | auralon-cli) ;; *) fail "start builds $t" ;; esac
  done
done <<<"$builds"
grep -q -- '--target.*auralon-cli' <<<"$builds" || fail "start does not build auralon-cli"
grep -qE -- '--target (.* )?auralon( |$)' <<<"$builds" || fail "start does not build auralon"
grep -q '^auralon --input' "$log" || fail "start does not open the desktop program"

# Without the desktop part only the command-line program is built and started.
: >"$log"
rm -rf "$work/repo/build"
DESKTOP=OFF bash "$work/repo/scripts/start.sh" >/dev/null
grep -q -- '--target auralon-cli$' "$log" || fail "start without the desktop part: $(grep '^cmake --build' "$log")"
grep -q -- '--target.* auralon$' "$log" && fail "start builds the desktop program that is left out"
grep -q '^auralon-cli analyze' "$log" || fail "start without the desktop part does not analyse the demo"

# Test: everything is built, then tested.
: >"$log"
bash "$work/repo/scripts/test.sh" >/dev/null
grep -qx 'cmake --build build -j 2' "$log" || fail "test does not build everything"
grep -q '^ctest' "$log" || fail "test runs no tests"
echo "ok"
