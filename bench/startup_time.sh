#!/usr/bin/env bash
# Time from launching the editor to the first paint of its main window (the ribbon and the model
# shown both drawn), as the program itself reports it (src/app/StartTiming.h), on a private
# virtual display with a private home: the median and every run. With a model file, the editor
# opens it and the time includes reading it.
#   bench/startup_time.sh [RUNS] [BUILD] [MODEL]   (defaults: 9 runs, build-bench, no file)
# The first run, with cold caches, is left out of the median.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-9}
BUILD=${2:-build-bench}
MODEL=${3:-}
[ -z "$MODEL" ] || MODEL=$(realpath "$MODEL")
VORLENT=$BUILD/vorlent
[ -x "$VORLENT" ] || { echo "missing $VORLENT: build $BUILD first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "missing Xvfb: apt-get install xvfb" >&2; exit 1; }

# A display of its own, whatever display there is: the first paint is what is timed.
# shellcheck source=bench/tools/private-display.sh
. bench/tools/private-display.sh
mkdir -p "$WORK/home/Documents"
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share
# No update check leaves the machine.
export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9

: >"$WORK/times.txt"
for i in $(seq 0 "$RUNS"); do
    line=$(VORLENT_LAUNCH_NS=$(date +%s%N) VORLENT_QUIT_AFTER_PAINT=1 \
        timeout 30 "$VORLENT" ${MODEL:+"$MODEL"} 2>&1 >/dev/null | grep -o 'first paint after [0-9.]* ms' || true)
    [ -n "$line" ] || { echo "run $i: no first paint reported" >&2; exit 1; }
    ms=$(echo "$line" | grep -o '[0-9.]*')
    [ "$i" -gt 0 ] && echo "$ms" >>"$WORK/times.txt"
done
median=$(sort -n "$WORK/times.txt" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}')
echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); start to first paint, $RUNS runs:"
echo "  median $median ms   (runs: $(tr '\n' ' ' <"$WORK/times.txt"))"
