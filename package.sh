#!/usr/bin/env bash
# Installs what is missing, builds Vorlent in Release and makes its Debian package:
# ./package.sh, then install it as root with: apt install ./build-package/vorlent_*.deb
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
BUILD=${VORLENT_PACKAGE_BUILD:-build-package}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVORLENT_TESTS=OFF -DVORLENT_BENCH=OFF \
    -DVORLENT_SANITIZE=OFF -DVORLENT_FUZZ=OFF >/dev/null
# The program's target alone brings its icons and manual page; nothing else is built.
cmake --build "$BUILD" -j"$(nproc)" --target vorlent
rm -f "$BUILD"/vorlent_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
ls "$BUILD"/vorlent_*.deb
