#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need (only what is missing);
# --tests adds what the tests use, --package what building the Debian packages uses.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-svg-dev libqt6svg6-dev qt6-translations-l10n
  libsndfile1-dev libasound2-dev libjack-jackd2-dev libpulse-dev
  libgcrypt20-dev libssl-dev zlib1g-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  sox
  fonts-liberation
)
# Audio servers and tools the integration tests start themselves, in userspace.
test_packages=(pulseaudio pulseaudio-utils jackd2 alsa-utils libasound2-plugins xvfb xauth poppler-utils chrony
  tzdata iproute2 ola tshark python3 curl openssl chromium chromium-driver python3-selenium cups-daemon cups-client)
# Building and checking the Debian packages (scripts/package.sh and its test).
package_packages=(dpkg-dev lintian desktop-file-utils appstream man-db systemd x11-utils)

want=("${packages[@]}")
[ "${1:-}" = "--tests" ] && want+=("${test_packages[@]}" "${package_packages[@]}")
[ "${1:-}" = "--package" ] && want+=("${package_packages[@]}")
missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
