#!/usr/bin/env bash
# The X server that start_xvfb starts for the tests on a display:
# xvfb_test.sh CASE, or xvfb_test.sh --list for the cases.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/check.sh"
list_cases "$@"
CASE=$1
. "$HERE/../scripts/lib.sh"

# Connections waiting to be accepted on the display's sockets.
queued() {
    ss -xlH | awk -v path="/tmp/.X11-unix/X${DISPLAY#:}" \
        '$5 == path || $5 == "@" path { n += $3 } END { print n + 0 }'
}

# A client that connects just as the last one leaves, as a viewer started
# right after another one ended. The server, held stopped, sees both at
# once when it goes on, which on a loaded machine happens by chance.
case_last_client_leaves() {
    start_xvfb
    local work
    work=$(mktemp -d)
    xprop -root -spy >"$work/spy" 2>&1 &
    local spy=$!
    local _
    # xprop prints the root window's properties once it is connected.
    for _ in $(seq 100); do [ -s "$work/spy" ] && break; sleep 0.1; done
    check "a first client connects" [ -s "$work/spy" ]
    kill -STOP "$XVFB_PID"
    kill "$spy"
    wait "$spy" 2>/dev/null
    xdotool getdisplaygeometry >"$work/geometry" 2>&1 &
    local next=$!
    for _ in $(seq 100); do [ "$(queued)" -gt 0 ] && break; sleep 0.1; done
    check "the next one waits at the stopped server" [ "$(queued)" -gt 0 ]
    kill -CONT "$XVFB_PID"
    local status answer
    wait "$next"
    status=$?
    answer="status $status $(tr '\n' ' ' <"$work/geometry")"
    check "and is served once it goes on: $answer" [ "$answer" = "status 0 1600 1200 " ]
    rm -rf "$work"
}

run_case "$CASE"
summary
