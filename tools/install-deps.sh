#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vorlent need, and only
# when something is missing. Safe to run again and again.
set -euo pipefail

PACKAGES=(
    build-essential cmake pkg-config ccache
    libwxgtk3.2-dev libexpat1-dev libcurl4-openssl-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang
    xvfb xauth x11-utils imagemagick
    fonts-dejavu-core
)

missing=()
for pkg in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
