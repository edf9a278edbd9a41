#!/usr/bin/env bash
# Installs what is missing, builds Vorlent in Release and starts it: ./run.sh [model.vmf]
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
# The release preset (CMakePresets.json) builds the program alone in build-release.
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
exec ./build-release/vorlent "$@"
