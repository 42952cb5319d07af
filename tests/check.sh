# shellcheck shell=bash
# Named expectations for the shell tests, counted into the closing line
# "N passed, N failed" that CI reads.
#
# A script's cases are its functions named case_NAME. `SCRIPT --list` names
# them, one a line, and CMake registers what it names: a case written into
# a script cannot be left out of CTest. A case that only some builds of
# velmora-solid can pass says which on its first line,
# `case_NAME() {  # built with FEATURE` (or `without`), and is left out of
# the others.

PASSED=0
FAILED=0

# velmora-solid's features, as CMake names them in VELMORA_FEATURES; run by
# hand, a script tests a build that has them all.
FEATURES=" ${VELMORA_FEATURES-plot 3mf view} "
built_with() {  # built_with FEATURE
    [[ $FEATURES == *" $1 "* ]]
}

# What a velmora-solid command line needs: the plot command, PLplot; a
# .3mf file, lib3mf.
runs_here() {  # runs_here LINE: the build has what LINE needs
    local words=" ${1,,} "
    if [[ $words =~ [[:space:]]plot[[:space:]] ]] && ! built_with plot; then return 1; fi
    if [[ $words =~ \.3mf[[:space:]\"\'] ]] && ! built_with 3mf; then return 1; fi
    return 0
}

# This build's cases: each case_NAME, unless its note leaves it out.
read_cases() {
    local name note
    CASES=()
    while read -r name note; do
        if [[ $note =~ ^#\ built\ with\ ([a-z0-9]+)$ ]]; then
            built_with "${BASH_REMATCH[1]}" || continue
        elif [[ $note =~ ^#\ built\ without\ ([a-z0-9]+)$ ]]; then
            built_with "${BASH_REMATCH[1]}" && continue
        fi
        CASES+=("$name")
    done < <(sed -n 's/^case_\([A-Za-z0-9_]*\) *() *{\(.*\)/\1 \2/p' "$0")
}
# Read now, before a script leaves the folder $0 is relative to.
read_cases

list_cases() {  # list_cases "$@": answers --list and ends the script
    [ "${1:-}" = --list ] || return 0
    printf '%s\n' "${CASES[@]}"
    exit 0
}

run_case() {  # run_case NAME: only a case that --list names
    local c
    for c in "${CASES[@]}"; do
        if [ "$c" = "$1" ] && declare -F "case_$c" >/dev/null; then
            "case_$c"
            return
        fi
    done
    echo "not ok - ${0##*/} has no case '$1'; it has: ${CASES[*]}"
    FAILED=$((FAILED + 1))
}

check() {  # check WHAT COMMAND...: one named expectation
    local what=$1
    shift
    if "$@"; then
        echo "ok - $what"
        PASSED=$((PASSED + 1))
    else
        echo "not ok - $what"
        FAILED=$((FAILED + 1))
    fi
}

not() { ! "$@"; }

summary() {  # the closing line; fails when any expectation did, or none ran
    if [ $((PASSED + FAILED)) -eq 0 ]; then
        echo "not ok - no expectation was checked"
        FAILED=1
    fi
    echo "$PASSED passed, $FAILED failed"
    [ "$FAILED" -eq 0 ]
}

# A pixel's kind in a picture: red, blue, green (one channel well above the
# others), white, or its value as RRGGBB; lit, the solids' colours are
# shades of these.
pixel_kind() {  # pixel_kind FILE X Y
    local rgb r g b
    rgb=$(convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | cut -c2-)
    r=$((16#${rgb:0:2})) g=$((16#${rgb:2:2})) b=$((16#${rgb:4:2}))
    if [ $r -gt 230 ] && [ $g -gt 230 ] && [ $b -gt 230 ]; then echo white
    elif [ $r -gt $((2 * (g > b ? g : b) + 40)) ]; then echo red
    elif [ $g -gt $((2 * (r > b ? r : b) + 40)) ]; then echo green
    elif [ $b -gt $((2 * (r > g ? r : g) + 40)) ]; then echo blue
    else echo "$rgb"; fi
}

# Waits at most 10 s for the child PID to end; EXIT_STATUS is then its
# status, or "running". Not in $(...): a subshell cannot wait for it.
await_exit() {  # await_exit PID
    local i
    EXIT_STATUS=running
    for i in $(seq 100); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$1" 2>/dev/null && return
    wait "$1"
    EXIT_STATUS=$?
}

# The X window WINDOW's size as WxH.
window_size() {  # window_size WINDOW
    xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}
