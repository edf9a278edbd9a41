#!/usr/bin/env bash
# Installs what is missing, builds Vorlent in Release and starts it: ./run.sh [model.vmf]
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVORLENT_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target vorlent
exec ./build-release/vorlent "$@"
