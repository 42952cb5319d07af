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

record() {
    local line
    while IFS= read -r line; do
        case $line in "#"*) continue ;; esac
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
    done <"$HERE/outputs.txt"
}

case_outputs() {
    record >"$WORK/seen"
    check "every output as recorded" diff -u "$HERE/outputs.expected" "$WORK/seen"
}

if [ "${2:-}" = --record ]; then
    record
    exit
fi
run_case "${2:-}"
summary
