#!/usr/bin/env bash
# Starts the editor under a private virtual X server with a private home, waits, and saves a
# screenshot: tools/screenshot.sh OUT.png [seconds] [program arguments...]
set -euo pipefail
out=$(realpath -m "$1"); shift
wait=${1:-4}; shift || true
bin=${VORLENT_BIN:-$(dirname "$0")/../build/vorlent}
home=$(mktemp -d)
HOME=$home xvfb-run -a -s "-screen 0 1600x1200x24" bash -c "
  '$bin' $* &
  pid=\$!
  sleep $wait
  import -window root '$out'
  kill \$pid; wait \$pid || true"
rm -rf "$home"
