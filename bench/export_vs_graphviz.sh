#!/usr/bin/env bash
# Whole-program timings of batch export against Graphviz drawing the same picture (every node at
# a fixed position, neato -n2, 72 dpi so that a point is a pixel): wall time and peak memory of
# each run, as /usr/bin/time -v reports them, and their medians over paired runs.
#   bench/export_vs_graphviz.sh [RUNS] [BUILD]   (defaults: 5 runs, build-bench; the SVG
#   export, a fraction of a second, is paired four times as often)
# Needs a Release build with the benchmarks (see README) and Graphviz (tools/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
BUILD=${2:-build-bench}
VORLENT=$BUILD/vorlent
MAKE_MODEL=$BUILD/bench/vorlent_gridmodel
for tool in "$VORLENT" "$MAKE_MODEL"; do
    [ -x "$tool" ] || { echo "missing $tool: build $BUILD with -DVORLENT_BENCH=ON" >&2; exit 1; }
done
command -v neato >/dev/null || { echo "missing neato: apt-get install graphviz" >&2; exit 1; }

# One virtual display for every run (the one given, if any), so that its start is not timed.
KEEP_DISPLAY=1
# shellcheck source=bench/tools/private-display.sh
. bench/tools/private-display.sh

# Runs a command under /usr/bin/time -v; prints "seconds MiB cpu-seconds". The wall time is
# taken from the clock around the run: time's own counts hundredths of a second, too coarse for
# an export that takes a few of them. On a shared machine the processor time (user and system)
# tells more than the wall time.
measure() {
    local start end
    start=$(date +%s%N)
    /usr/bin/time -v "$@" 2>"$WORK/time.txt" >/dev/null || { cat "$WORK/time.txt" >&2; exit 1; }
    end=$(date +%s%N)
    awk -F': ' -v ns=$((end - start)) '
                /Maximum resident set size/ {kb = $2}
                /User time|System time/ {cpu += $2}
                END {printf "%.4f %.0f %.2f\n", ns / 1e9, kb / 1024, cpu}' "$WORK/time.txt"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

report() { # label file-of-"seconds MiB cpu"-lines
    printf "%-26s median %7.3f s %6.0f MiB %6.2f s cpu   (wall: %s)\n" "$1" \
        "$(cut -d' ' -f1 "$2" | median)" "$(cut -d' ' -f2 "$2" | median)" \
        "$(cut -d' ' -f3 "$2" | median)" "$(cut -d' ' -f1 "$2" | tr '\n' ' ')"
}

echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); $RUNS paired runs each"
for n in 2000 10000; do
    "$MAKE_MODEL" "$n" "$WORK/grid$n.vmf" "$WORK/grid$n.dot"
    : >"$WORK/ours.txt"
    : >"$WORK/dot.txt"
    : >"$WORK/svg.txt"
    : >"$WORK/dotsvg.txt"
    for _ in $(seq "$RUNS"); do
        measure "$VORLENT" --export "$WORK/ours.png" "$WORK/grid$n.vmf" >>"$WORK/ours.txt"
        measure neato -n2 -Tpng "$WORK/grid$n.dot" -o "$WORK/dot.png" >>"$WORK/dot.txt"
    done
    # The SVG pairs apart from the pictures, whose seconds of work would leave the run after
    # them slower, and in turns: the second of a pair comes out faster than the first.
    if [ "$n" = 2000 ]; then
        svg_ours() { measure "$VORLENT" --export "$WORK/ours.svg" "$WORK/grid$n.vmf" >>"$WORK/svg.txt"; }
        svg_dot() { measure neato -n2 -Tsvg "$WORK/grid$n.dot" -o "$WORK/dot.svg" >>"$WORK/dotsvg.txt"; }
        for run in $(seq "$((RUNS * 4))"); do
            if [ $((run % 2)) = 0 ]; then
                svg_ours
                svg_dot
            else
                svg_dot
                svg_ours
            fi
        done
    fi
    size=$(file "$WORK/ours.png" | grep -o '[0-9]* x [0-9]*')
    echo "$n boxes, $size pixels:"
    report "  vorlent --export .png" "$WORK/ours.txt"
    report "  neato -n2 -Tpng" "$WORK/dot.txt"
    if [ "$n" = 2000 ]; then
        report "  vorlent --export .svg" "$WORK/svg.txt"
        report "  neato -n2 -Tsvg" "$WORK/dotsvg.txt"
    fi
    rm -f "$WORK/ours.png" "$WORK/dot.png" "$WORK/ours.svg" "$WORK/dot.svg"
done
