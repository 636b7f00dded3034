#!/usr/bin/env bash
# package.sh: builds the Release tree's two programs and the Debian packages auralon-cli and auralon
# (the desktop one only where the build has it) into build/packages/, and checks them with lintian.
# Install them with: sudo apt-get install ./build/packages/*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --package
scripts/build.sh release auralon-cli package_files
[ "$(sed -n 's/^AURALON_DESKTOP:BOOL=//p' build/CMakeCache.txt)" = OFF ] || scripts/build.sh release auralon
rm -f build/packages/*.deb
cpack --config build/CPackConfig.cmake -B build/packages
rm -rf build/packages/_CPack_Packages
lintian --tag-display-limit 0 build/packages/*.deb || true
for deb in build/packages/*.deb; do
  echo "$deb: $(stat -c %s "$deb") bytes, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
done
