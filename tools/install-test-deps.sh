#!/usr/bin/env bash
# Installs, beside what the editor needs (install-deps.sh), what its tests, benchmarks and fuzz targets
# need on Debian 12: GoogleTest, Google Benchmark, Xvfb and the X tools the tests watch windows with,
# clang for the fuzz targets, Python for the local test servers, ccache, and the URW fonts the picture
# generator draws lettering with (its test redraws the committed pictures).
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

packages_present() {
    dpkg-query -W -f='${Status}\n' "$@" 2>/dev/null | grep -c "install ok installed" | grep -qx "$#"
}

"$(dirname "$0")/install-deps.sh"

PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev ccache xvfb xauth libgl1-mesa-dri imagemagick x11-utils
          xdotool python3 clang-14 libclang-rt-14-dev fonts-urw-base35)

if ! packages_present "${PACKAGES[@]}"; then
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q --no-install-recommends "${PACKAGES[@]}"
fi
