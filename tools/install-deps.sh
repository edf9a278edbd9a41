#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vorlent need, and only
# when something is missing. Safe to run again and again.
set -euo pipefail

PACKAGES=(
    build-essential cmake pkg-config ccache
    libwxgtk3.2-dev libexpat1-dev libcurl4-openssl-dev
    libgtk-3-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-dev clang-format
    xvfb xauth x11-utils imagemagick xdg-utils
    fonts-dejavu-core
    openssl python3
    dpkg-dev file librsvg2-bin desktop-file-utils appstream man-db shared-mime-info
    libcairo2-dev libspng-dev graphviz poppler-utils
    libcmark-dev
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

# libexpat must be at the current Debian security release: older ones take minutes over a model
# with a very long attribute. The check needs fresh package lists, so it runs at most once a day
# (a stamp in the user's cache says when) and a run with nothing to do stays fast.
expat_stamp="${XDG_CACHE_HOME:-$HOME/.cache}/vorlent/libexpat-checked"
expat_installed=$(dpkg-query -W -f='${Version}' libexpat1 2>/dev/null || true)
if [ -n "$expat_installed" ] && [ -z "$(find "$expat_stamp" -mmin -1440 2>/dev/null)" ]; then
    if $SUDO apt-get update -qq; then
        expat_candidate=$(apt-cache policy libexpat1 | awk '/Candidate:/ {print $2}')
        if [ -n "$expat_candidate" ] && [ "$expat_candidate" != "(none)" ] &&
            dpkg --compare-versions "$expat_installed" lt "$expat_candidate"; then
            echo "Upgrading libexpat1 $expat_installed -> $expat_candidate"
            upgrade=(libexpat1)
            # The development package must stay at the same version as the library.
            if dpkg-query -W -f='${Status}' libexpat1-dev 2>/dev/null | grep -q "install ok installed"; then
                upgrade+=(libexpat1-dev)
            fi
            DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --only-upgrade "${upgrade[@]}"
        fi
        mkdir -p "$(dirname "$expat_stamp")" && touch "$expat_stamp"
    else
        echo "apt-get update failed; libexpat1 stays at $expat_installed" >&2
    fi
fi
