#!/usr/bin/env bash
# Installs what building and running QuorixEditor needs on Debian 12: the compiler, CMake, Ninja, the
# framework's modules (whose package brings the libraries they build and run with: ALSA, curl, FreeType,
# OpenGL, X11, FLAC and Vorbis among them) and the fonts. The test tools come from install-test-deps.sh.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

packages_present() {
    dpkg-query -W -f='${Status}\n' "$@" 2>/dev/null | grep -c "install ok installed" | grep -qx "$#"
}

# The fonts draw names in Cyrillic and Greek (DejaVu) and in CJK and kana (Droid Sans Fallback); the
# certificate authorities let the HTTPS requests to the maker's server check who answers.
PACKAGES=(g++ cmake ninja-build pkg-config juce-modules-source fonts-dejavu-core fonts-droid-fallback ca-certificates)

if ! packages_present "${PACKAGES[@]}"; then
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q --no-install-recommends "${PACKAGES[@]}"
fi
