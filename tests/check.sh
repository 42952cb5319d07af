# shellcheck shell=bash
# Named expectations for the shell tests, counted into the closing line
# "N passed, N failed" that CI reads.
#
# A script's cases are its functions named case_NAME. `SCRIPT --list` names
# them, one a line, and CMake registers what it names: a case written into
# a script cannot be left out of CTest.

PASSED=0
FAILED=0

# Read now, before a script leaves the folder $0 is relative to.
mapfile -t CASES < <(sed -n 's/^case_\([A-Za-z0-9_]*\) *() *{.*/\1/p' "$0")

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
