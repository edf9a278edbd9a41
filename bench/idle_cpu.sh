#!/usr/bin/env bash
# The editor left alone with a model of 100,000 shapes: the share of a core it uses over five
# seconds, from ten seconds after its window appears. bench/idle_cpu.sh [PROGRAM] [SHAPES]
# (PROGRAM defaults to the Release build's). Runs under a private virtual X server and home.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build-release/vorlent}")
shapes=${2:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$shapes" > "$work/idle.vmf" <<'PY'
import sys
n = int(sys.argv[1])
print('<?xml version="1.0" encoding="UTF-8"?>')
print('<VorlentModel version="1.7.0" zoom="1.000000" scrollposV="0" scrollposH="0">')
for i in range(n):
    x, y = (i % 400) * 220, (i // 400) * 170
    print(f'<Shape ObjName="RECTANGLE" style="0" x="{x}" y="{y}" width="180" height="135" '
          f'text="idea {i}" fillColor="cyan" textColor="black" penWidth="1" IsVisible="1" '
          f'fontsize="12" number="{i + 1}"/>')
print('</VorlentModel>')
PY
HOME=$work NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1600x1200x24" bash -c '
  "$0" "$1/idle.vmf" 2>/dev/null &
  pid=$!
  start=$(date +%s.%N)
  until xwininfo -root -tree 2>/dev/null | grep -q "\"idle"; do sleep 0.1; done
  shown=$(date +%s.%N)
  sleep 10
  ticks() { awk "{print \$14+\$15}" /proc/$pid/stat; }
  a=$(ticks); sleep 5; b=$(ticks)
  hz=$(getconf CLK_TCK)
  awk -v s="$start" -v w="$shown" -v a="$a" -v b="$b" -v hz="$hz" "BEGIN {
    printf \"window with the model after %.1f s; CPU from 10 s to 15 s after: %.1f %% of a core\\n\",
           w - s, (b - a) * 100 / (5 * hz) }"
  kill $pid; wait $pid 2>/dev/null || true' "$bin" "$work"
