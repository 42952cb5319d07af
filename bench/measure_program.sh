#!/usr/bin/env bash
# The real program on the current display: CPU share at rest and rotating,
# and peak resident memory at 99 x 99 stepped beside a bare GLUT window's.
# measure_program.sh VIEWER BARE_WINDOW
set -u
VELMORA=$1
BARE=$2
. "$(dirname "$0")/../tests/program/lib.sh"

hz=$(getconf CLK_TCK)
share() {  # share SECONDS: per cent of one core over that many seconds
    local t0 t1
    t0=$(ticks)
    sleep "$1"
    t1=$(ticks)
    awk "BEGIN {printf \"%.1f\", ($t1 - $t0) * 100 / ($1 * $hz)}"
}
peak_kb() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }

start_viewer
sleep 1
echo "cpu_at_rest_percent $(share 5)"
press Rotation
sleep 1
echo "cpu_rotating_percent $(share 3)"
press Rotation
press "Cyl's++" 89
press "Sect's++" 92
press Cyl.Mode
settle
viewer_kb=$(peak_kb "$VIEWER_PID")
stop_viewer

"$BARE" &
bare_pid=$!
timeout 10 xdotool search --sync --onlyvisible --name '^Bare$' >/dev/null
sleep 1
bare_kb=$(peak_kb "$bare_pid")
kill "$bare_pid"
wait "$bare_pid" 2>/dev/null || true

echo "peak_rss_viewer_99x99_stepped_MB $((viewer_kb / 1024))"
echo "peak_rss_bare_window_MB $((bare_kb / 1024))"
echo "peak_rss_ratio $(awk "BEGIN {printf \"%.2f\", $viewer_kb / $bare_kb}")"
trap - EXIT
rm -rf "$SHOT"
