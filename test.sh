#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test, under a virtual X server when there is no display. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
./tools/install-deps.sh

# Formatting first: it takes a second, and an unformatted file should not wait for the build to
# be reported. Every C++ file git knows is checked, with the .clang-format at the root.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# The presets (CMakePresets.json) name the build folders: build-test here, build-fuzz below.
BUILD=build-test
cmake --preset test >/dev/null
cmake --build --preset test -j"$(nproc)"

# Leaks inside the system's own libraries (fontconfig, pango, the toolkit) are not ours to fix.
# The functions of theirs that leak are named in tests/lsan.supp; beyond those, every executable
# checks at exit itself (src/app/LeakCheck.cpp) and fails on a leak whose innermost frame is ours,
# wherever it was made, event handlers included.
export ASAN_OPTIONS="detect_leaks=1:leak_check_at_exit=0:abort_on_error=0:malloc_context_size=12:detect_stack_use_after_return=0"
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

# A short fuzzing run of the model reader, built with clang and libFuzzer in its own folder, over
# a copy of our seed files (new inputs it finds stay out of the repository). Any crash, hang or
# sanitizer report ends it with a non-zero status and fails the run.
cd "$ROOT"
FUZZ_BUILD=build-fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
FUZZ_CORPUS=$(mktemp -d)
trap 'rm -rf "$FUZZ_CORPUS"' EXIT
cp fuzz/corpus/* "$FUZZ_CORPUS"/
FUZZ=("$FUZZ_BUILD/fuzz/model_fuzz" -max_total_time=25 -timeout=10 -rss_limit_mb=4096
      -max_len=65536 -dict=fuzz/model.dict -artifact_prefix="$FUZZ_BUILD/" -print_final_stats=1
      "$FUZZ_CORPUS")
# The reader needs no display: the fuzzer runs without one.
env -u DISPLAY -u WAYLAND_DISPLAY "${FUZZ[@]}"

# The Debian package, from a Release build of the program alone, unpacked into a temporary root
# and checked where the desktop looks for its files.
cd "$ROOT"
./tools/check-package.sh
