#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test, under a virtual X server when there is no display. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
./tools/install-deps.sh

BUILD=build-test
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DVORLENT_SANITIZE=ON -DVORLENT_TESTS=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)"

# Leaks inside the system's own libraries (fontconfig, GTK, ...) are not ours to fix; they are
# suppressed by library name. Only the innermost frames are kept, so that one of our own
# allocations made under a toolkit callback is still reported.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:malloc_context_size=12:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export NO_AT_BRIDGE=1

cd "$BUILD"
CTEST=(ctest --output-on-failure --timeout 300)
if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1600x1200x24" "${CTEST[@]}"
else
    "${CTEST[@]}"
fi
