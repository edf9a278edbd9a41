# Sourced by the benchmark scripts: a work folder, removed on exit, and a virtual display of
# their own started once, so that its start is never timed. Sets WORK and, unless a display is
# given and KEEP_DISPLAY is set, DISPLAY.
WORK=$(mktemp -d)
XVFB_PID=""
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] || [ -z "${KEEP_DISPLAY:-}" ]; then
    for n in $(seq 90 120); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
            XVFB_PID=$!
            export DISPLAY=":$n"
            sleep 1
            break
        fi
    done
    [ -n "$XVFB_PID" ] || { echo "no free display number" >&2; exit 1; }
fi
