# Named expectations for the shell tests, counted into the closing line
# "N passed, N failed" that CI reads.

PASSED=0
FAILED=0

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

summary() {  # the closing line; fails when any expectation did
    echo "$PASSED passed, $FAILED failed"
    [ "$FAILED" -eq 0 ]
}
