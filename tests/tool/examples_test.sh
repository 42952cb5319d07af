#!/usr/bin/env bash
# Every velmora-solid command line that the manual page and the README
# show, run exactly as printed: examples_test.sh VELMORA_SOLID CASE.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
SOURCE=$(cd "$HERE/../.." && pwd)
. "$HERE/../check.sh"
list_cases "$@"
TOOL=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The program as the examples name it, found on the PATH.
mkdir "$WORK/bin"
ln -s "$TOOL" "$WORK/bin/velmora-solid"
export PATH="$WORK/bin:$PATH"

# runs LINE: the line pasted into a shell, in an empty folder.
runs() {
    rm -rf "$WORK/run" && mkdir "$WORK/run"
    (cd "$WORK/run" && bash -c "$1" >"$WORK/out" 2>"$WORK/err")
}

# The page as man shows it, wide enough that no example is broken.
case_manual() {
    local page examples=0 line
    page=$(MANWIDTH=300 LC_ALL=C.UTF-8 man -l "$SOURCE/data/velmora-solid.1" 2>/dev/null)
    while IFS= read -r line; do
        line=${line#"${line%%[! ]*}"}
        examples=$((examples + 1))
        if ! runs_here "$line"; then
            echo "# left out, this build lacks what it needs: $line"
            continue
        fi
        check "the manual's example runs: $line" runs "$line"
        check "and says nothing on standard error but what it wrote: $(head -c 200 "$WORK/err")" \
            not grep -qv '^wrote ' "$WORK/err"
    done < <(sed -n '/^EXAMPLES/,/^SEE ALSO/p' <<<"$page" | grep -E '^ +velmora-solid ')
    check "the manual shows examples ($examples)" [ "$examples" -ge 5 ]
}

# Each "    $ velmora-solid ..." of the README, and what it prints under it
# down to the next blank line.
case_readme() {
    local examples=0 line expected=
    local -a block=()
    flush() {
        [ ${#block[@]} -gt 0 ] || return 0
        local command=${block[0]#'    $ '}
        expected=$(printf '%s\n' "${block[@]:1}" | sed 's/^    //')
        examples=$((examples + 1))
        if ! runs_here "$command"; then
            echo "# left out, this build lacks what it needs: $command"
            block=()
            return
        fi
        check "the README's example runs: $command" runs "$command"
        check "and prints what the README shows" diff <(printf '%s\n' "$expected") <(cat "$WORK/out" "$WORK/err")
        block=()
    }
    while IFS= read -r line; do
        if [[ $line == '    $ velmora-solid '* ]]; then
            flush
            block=("$line")
        elif [ ${#block[@]} -gt 0 ] && [[ $line == '    '* ]]; then
            block+=("$line")
        else
            flush
        fi
    done <"$SOURCE/README.md"
    flush
    check "the README shows examples ($examples)" [ "$examples" -ge 3 ]
    # None is left in a form the loop above would miss.
    check "every command line in the README starts with \$ velmora-solid" \
        not grep -nE '^ *\$ .*build/velmora-solid' "$SOURCE/README.md"
}

# Each rule the help defines is defined in the manual page and the README.
case_rules() {
    local rules rule page
    rules=$("$TOOL" --help | sed -n '/^rules/,/^exit status/p' | awk '/^  [a-z]+  +disks/ { print $1 }')
    page=$(MANWIDTH=300 LC_ALL=C.UTF-8 man -l "$SOURCE/data/velmora-solid.1" 2>/dev/null | sed -n '/^RULES/,/^OPTIONS/p')
    check "the help defines seven rules" [ "$(wc -w <<<"$rules")" = 7 ]
    for rule in $rules; do
        # A rule's name stands as a term: at the margin, alone or in a list.
        check "the manual page defines $rule" grep -qE "^ {7}([a-z]+, )*$rule(,|$)" <<<"$page"
        check "the README defines $rule" grep -q "^| $rule | " "$SOURCE/README.md"
    done
}

run_case "${2:-}"
summary
