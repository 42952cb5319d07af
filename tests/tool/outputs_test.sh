#!/usr/bin/env bash
# velmora-solid's outputs for a table of command lines, byte for byte:
# outputs_test.sh VELMORA_SOLID outputs. With --record in place of the case
# it prints the record that outputs.expected holds instead of comparing;
# outputs_test.sh --list names the case.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../check.sh"
list_cases "$@"
TOOL=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Short text as it is; a long text by its first lines and its digest, and
# anything else (binary STL) by its digest.
show() {  # show FILE
    if LC_ALL=C grep -q '[^[:print:][:space:]]' "$1"; then
        echo "sha256 $(sha256sum <"$1" | cut -c1-64)"
    elif [ "$(wc -l <"$1")" -gt 120 ]; then
        head -n 3 "$1"
        echo "... $(wc -l <"$1") lines, sha256 $(sha256sum <"$1" | cut -c1-64)"
    else
        cat "$1"
    fi
}

# The rows, but for comments; those this build cannot run go to
# $WORK/left-out.
rows() {
    local line
    : >"$WORK/left-out"
    while IFS= read -r line; do
        case $line in "#"*) continue ;; esac
        if runs_here "$line"; then
            printf '%s\n' "$line"
        else
            printf '%s\n' "$line" >>"$WORK/left-out"
        fi
    done <"$HERE/outputs.txt"
}

record() {
    local line
    while IFS= read -r line; do
        rm -rf "$WORK/run"
        mkdir "$WORK/run"
        eval "set -- $line"
        local status=0
        (cd "$WORK/run" && "$TOOL" "$@" >../stdout 2>../stderr) || status=$?
        echo "\$ velmora-solid $line"
        echo "status $status"
        echo "--- stdout"
        show "$WORK/stdout"
        echo "--- stderr"
        show "$WORK/stderr"
        local f
        for f in "$WORK"/run/*; do
            [ -e "$f" ] || continue
            echo "--- file ${f##*/}"
            show "$f"
        done
    done < <(rows)
}

# outputs.expected without the records of the rows left out: each record
# starts with its row's "$ velmora-solid" line.
expected() {
    rows >/dev/null
    awk 'FILENAME != ARGV[3] { head["$ velmora-solid " $0] = FILENAME == ARGV[2]; next }
        $0 in head { out = head[$0] } !out' "$HERE/outputs.txt" "$WORK/left-out" "$HERE/outputs.expected"
}

case_outputs() {
    record >"$WORK/seen"
    expected >"$WORK/expected"
    local left_out run
    left_out=$(wc -l <"$WORK/left-out")
    run=$(grep -c '^\$ velmora-solid ' "$WORK/seen")
    [ "$left_out" -eq 0 ] || sed 's/^/# left out, this build lacks what it needs: /' "$WORK/left-out"
    check "rows run: $run, $left_out left out" [ "$run" -gt 0 ]
    check "every output as recorded" diff -u "$WORK/expected" "$WORK/seen"
}

if [ "${2:-}" = --record ]; then
    record
    exit
fi
run_case "${2:-}"
summary
