#!/usr/bin/env bash
# Installs what building, running and testing QuorixEditor needs on Debian 12.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

packages_present() {
    dpkg-query -W -f='${Status}\n' "$@" 2>/dev/null | grep -c "install ok installed" | grep -qx "$#"
}

# The fonts draw names in Cyrillic and Greek (DejaVu) and in CJK and kana (Droid Sans Fallback).
RUNTIME=(juce-modules-source fonts-dejavu-core fonts-droid-fallback)
TOOLS=(cmake g++ libgtest-dev libgmock-dev libbenchmark-dev pkg-config ccache ninja-build
       xvfb xauth libgl1-mesa-dri imagemagick x11-utils xdotool clang-14 libclang-rt-14-dev)

if ! packages_present "${RUNTIME[@]}" "${TOOLS[@]}"; then
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q "${RUNTIME[@]}"
    $SUDO apt-get install -y -q --no-install-recommends "${TOOLS[@]}"
fi

# The Windows cross build and its test run under Wine.
"$(dirname "$0")/install-windows-deps.sh"
