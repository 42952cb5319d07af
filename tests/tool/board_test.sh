#!/usr/bin/env bash
# velmora-solid's numbers as a teacher puts them on the board, on rows
# whose values are known: board_test.sh VELMORA_SOLID CASE.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../check.sh"
list_cases "$@"
TOOL=$1

# The cell of a table's row by the column's heading: each column is
# right-aligned under its heading, two spaces after the one before it. The
# headings' line is the first to start with C, after the wrapped heading.
cell() {  # cell TABLE_TEXT C HEADING
    awk -v c="$2" -v head="$3" '
        !found && /^ *C  / {
            found = 1
            first = index($0, head); end = first + length(head) - 1
            for (last = first - 1; last > 0 && substr($0, last, 1) == " "; last--) {}
            next
        }
        found {
            split($0, f, " "); if (f[1] != c) next
            s = substr($0, last + 3, end - last - 2); gsub(/^ +| +$/, "", s); print s
        }' <<<"$1"
}

# Where the decimal points stand in a row, column by column.
points() { awk 'found { out = ""; for (i = 1; i <= length($0); i++) if (substr($0, i, 1) == ".") out = out " " i; print out }
                /^ *C  / { found = 1 }'; }

# Significant digits of a fixed-notation number, and its decimals.
digits() { sed 's/^[-+]//; s/\.//; s/^0*//' <<<"$1" | tr -d '\n' | wc -c; }
decimals() { sed 's/^[^.]*\.\{0,1\}//' <<<"$1" | tr -d '\n' | wc -c; }

case_known_values() {
    local t
    t=$("$TOOL" table --function 'sqrt(|1-x*x|)' --mode centered --cylinders 3)
    # Slice ends from their own index, so the ball's three centred disks
    # hold 8 pi / 9 to the last printed digit.
    check "the ball at C = 3, centered: 8 pi/9 = 2.79252680319" [ "$(cell "$t" 3 "disk sum")" = 2.79252680319 ]
    check "the heading names the closed form" grep -qF "the integral is 4 pi/3 = 4.18879020479" <<<"$t"
    t=$("$TOOL" table --function 'sin(x)' --interval 0,pi --cylinders 4)
    check "elsewhere the quadrature's value and its error" \
        grep -qE "the integral is 4\.93480220054, by quadrature with an estimated error +of [1-9](\.[0-9])?e-1[0-9] " \
        <<<"$(tr '\n' ' ' <<<"$t")"
}

case_zero_errors() {
    local t csv
    t=$("$TOOL" table --function '|x|' --mode frustums --cylinders 1-4)
    # |x| by frustums is exact at an even count, and 200/C^3 % off at an odd one.
    check "an exact sum's error prints as 0 (C = 2)" [ "$(cell "$t" 2 "disk sum error %")" = 0 ]
    check "and at C = 4" [ "$(cell "$t" 4 "disk sum error %")" = 0 ]
    check "200/27 % at C = 3" [ "$(cell "$t" 3 "disk sum error %")" = "+7.407407407" ]
    check "no order next to an error of 0" [ -z "$(cell "$t" 4 order)" ]
    # The midpoint rule is exact for sin^2 over a whole period: what is left
    # is rounding, about 2e-14 %.
    t=$("$TOOL" table --function 'sin(x)' --interval 0,pi --mode midpoint --cylinders 10,100)
    check "rounding noise prints as 0" [ "$(cell "$t" 10 "disk sum error %") $(cell "$t" 100 "disk sum error %")" = "0 0" ]
    check "in the CSV too" [ "$("$TOOL" table --csv --function 'sin(x)' --interval 0,pi --mode midpoint --cylinders 10 |
        awk -F, 'NR == 2 { print $8 }')" = 0 ]
    csv=$("$TOOL" table --csv --function '|x|' --mode frustums --cylinders 1-4)
    check "the CSV says 0 too" [ "$(awk -F, 'NR == 3 || NR == 5 { print $8 }' <<<"$csv" | tr '\n' ' ')" = "0 0 " ]
    check "and keeps 17 digits elsewhere" [ "$(awk -F, 'NR == 2 { print $8 }' <<<"$csv")" = 200.00000000000006 ]
}

case_order() {
    local left mid
    # Counts that triple, so that the order is not read as a halving.
    left=$("$TOOL" table --function 'exp(x)' --interval 0,1 --mode left --cylinders 10,30,90,270)
    mid=$("$TOOL" table --function 'exp(x)' --interval 0,1 --mode midpoint --cylinders 10,30,90,270)
    check "no order in the first row" [ -z "$(cell "$left" 10 order)" ]
    check "left converges to first order: $(cell "$left" 270 order)" \
        awk -v p="$(cell "$left" 270 order)" 'BEGIN { exit !(p > 0.99 && p < 1.01) }'
    check "midpoint to second: $(cell "$mid" 270 order)" \
        awk -v p="$(cell "$mid" 270 order)" 'BEGIN { exit !(p > 1.999 && p < 2.001) }'
    check "the table's CSV ends with the order" \
        [ "$("$TOOL" table --csv --cylinders 2,4 --mode centered | awk -F, 'NR == 1 { print $NF } NR == 3 { print $NF }' | tr '\n' ' ')" = "order 2.0000000000000013 " ]
}

case_columns() {
    local t rows col e
    # Errors from 400 % down to 0.0004 %: their points must still line up.
    t=$("$TOOL" table --function 'x*x' --mode centered --cylinders 1,2,10,100)
    rows=$(points <<<"$t" | cut -d" " -f1-5 | sort -u | wc -l)
    check "every column's decimal points line up" [ "$rows" = 1 ]
    # Each number with its own digits: every sum to twelve, every error to
    # 1e-10 points, however large, and the order to what its errors allow.
    t=$("$TOOL" table --function 'exp(x)' --interval 0,1 --mode left --cylinders 10,20,40,80)
    for c in 10 20 40 80; do
        check "C = $c: the sum and the drawn solid to 12 significant digits" \
            [ "$(digits "$(cell "$t" "$c" "disk sum")") $(digits "$(cell "$t" "$c" "drawn solid")")" = "12 12" ]
        check "C = $c: both errors to 10 decimals" \
            [ "$(decimals "$(cell "$t" "$c" "disk sum error %")") $(decimals "$(cell "$t" "$c" "drawn solid error %")")" = "10 10" ]
    done
    # One large error keeps its digits beside small ones: 4/9 = 44.4...% at C = 1.
    t=$("$TOOL" table --function '1/x' --interval 1,3 --cylinders 1,100000)
    check "a large error beside a small one: $(cell "$t" 1 "disk sum error %")" \
        [ "$(cell "$t" 1 "disk sum error %")" = "+44.444444444" ]
    local out
    out=$("$TOOL" table --function 'x*x' --mode centered; "$TOOL" volume --function 'sin(x)' --interval 0,pi --mode midpoint --cylinders 1000)
    out=$(grep -vE 'estimated error|^  of ' <<<"$out")
    check "fixed notation for numbers of ordinary size" not grep -qE '[0-9][eE][-+]?[0-9]' <<<"$out"
    out=$("$TOOL" volume --function 'exp(x)' --interval 0,80 --cylinders 10)
    check "scientific beyond, with twelve digits" grep -qE '^disk sum +2\.57265453975e\+70 ' <<<"$out"
    out=$("$TOOL" volume --function 1e-30 --interval 0,1)
    check "and below: $(grep '^disk sum' <<<"$out")" grep -qE '^disk sum +3\.14159265359e-60 ' <<<"$out"
}

# A spreadsheet reads the CSV with the C locale's point, whatever the
# user's locale: a German one, made here, writes decimal commas.
case_csv_locale() {
    local locales plain german
    locales=$(mktemp -d)
    localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8" 2>/dev/null
    check "a German locale to try it with" [ "$(LOCPATH=$locales LC_ALL=de_DE.UTF-8 /usr/bin/printf '%.1f' 1.5 2>/dev/null)" = "1,5" ]
    plain=$(LC_ALL=C "$TOOL" table --csv --function 'sin(x)' --interval 0,pi --cylinders 1-3)
    german=$(LOCPATH=$locales LC_ALL=de_DE.UTF-8 "$TOOL" table --csv --function 'sin(x)' --interval 0,pi --cylinders 1-3)
    check "the CSV is the same in it" [ "$german" = "$plain" ]
    check "with points, not commas, in its numbers" grep -q '^sin(x),frustums,2,7,[0-9]*\.[0-9]' <<<"$german"
    rm -rf "$locales"
}

run_case "${2:-}"
summary
