#!/usr/bin/env bash
# velmora-solid as a user runs it: cli_test.sh VELMORA_SOLID CASE, or
# cli_test.sh --list for the cases.
set -u
. "$(cd "$(dirname "$0")" && pwd)/../check.sh"
. "$(cd "$(dirname "$0")" && pwd)/lib.sh"
start_in_scratch "$@"

# Bad input: status 2, one line on standard error that names what was
# given and what is allowed, nothing on standard output, and no file.
refused() {  # refused WORDS EXPECTED_TEXT ARGS...
    local words=$1 expected=$2
    shift 2
    rm -rf out
    mkdir out
    "$TOOL" "$@" >out.txt 2>err.txt
    local status=$?
    local what="velmora-solid $* ->"
    check "$what status 2 (was $status)" [ "$status" -eq 2 ]
    check "$what one line: $(head -c 200 err.txt)" [ "$(wc -l <err.txt)" -eq 1 ]
    local w
    for w in $words; do
        check "$what the message names '$w'" grep -qF -- "$w" err.txt
    done
    check "$what it says what is allowed" grep -qF -- "$expected" err.txt
    check "$what nothing on standard output" [ ! -s out.txt ]
    check "$what no file" [ -z "$(ls -A out)" ]
}

case_bad_input() {
    refused "frobnicate" "volume, table, export, plot, view or picture" frobnicate
    refused "command" "volume, table, export, plot, view or picture"
    refused "--colour" "--help" volume --colour red
    refused "--function" "needs a value" volume --function
    refused "--function cosh" 'at position 1: Unexpected token "cosh"' volume --function cosh
    refused "--function |x|+1" "write abs(x) for |x|" volume --function "|x|+1"
    refused "--function sin(x" "at position 6" volume --function "sin(x"
    refused "--function y+1" 'at position 1: Unexpected token "y"' volume --function "y+1"
    refused "--function foo(x)" 'at position 1: Unexpected token "foo"' volume --function "foo(x)"
    refused "--function 1/x" "is inf at x = 0: expected a finite value" volume --function "1/x"
    refused "--function log(x)" "is -inf at x = 0: expected a finite value" volume --function "log(x)" --interval 0,1
    # NaN prints as nan or -nan by its sign bit.
    refused "--function sqrt(x) nan" "at x = -1: expected a finite value" volume --function "sqrt(x)"
    refused "--inner 1/x" "is inf at x = 0: expected a finite value" volume --function 100 --inner "1/x" --interval 0,1
    refused "--axis" "the axis runs through the region between the curves at x = 0" \
        volume --function x --inner -1 --interval 0,1
    refused "--inner cosh" 'at position 1: Unexpected token "cosh"' volume --inner cosh
    refused "--interval 1,0" "expected A < B" volume --interval 1,0
    refused "--interval 0,0" "expected A < B" volume --interval 0,0
    refused "--interval 0" "expected A,B" volume --interval 0
    refused "--interval pii" 'Unexpected token "pii"' volume --interval 0,pii
    refused "--interval 1/0" "not a finite number" volume --interval 1/0,1
    refused "--axis y" "the axis runs through the region at x = 0, inside [-1, 1]" volume --axis y --interval -1,1
    refused "--axis x=0.5" "the axis runs through the region at x = 0.5" volume --axis x=0.5 --interval 0,1
    refused "--axis y=1/2" "through the region between f and the x axis at x = 0.5" \
        volume --axis y=1/2 --function x --interval 0,1
    refused "--axis y=x" "expected a constant after y=, not a curve in x" volume --axis y=x
    refused "--axis z" "expected x, y, y=K or x=H" volume --axis z
    refused "--mode trapezoid" "the trapezoid rule draws no solid; export frustums" export --mode trapezoid -o out/a.stl
    refused "--mode 3" "or 0 to 2" volume --mode 3
    refused "--mode smooth" "frustums, centered, minimum" volume --mode smooth
    refused "--cylinders 0" "1 to 100000" volume --cylinders 0
    refused "--cylinders 1001" "1 to 1000" export --cylinders 1001 -o out/a.stl
    refused "--cylinders 100001" "1 to 100000" volume --cylinders 100001
    refused "--cylinders 10x" "whole number" volume --cylinders 10x
    refused "--cylinders 1e3" "whole number" volume --cylinders 1e3
    refused "--cylinders ''" "whole number" volume --cylinders ""
    refused "--cylinders -5" "whole number" volume --cylinders -5
    refused "--cylinders 2.5" "whole number" volume --cylinders 2.5
    refused "--cylinders 5-2" "A-B" table --cylinders 5-2
    refused "--cylinders 1,,3" "A-B" table --cylinders 1,,3
    refused "--cylinders 1-100001" "1 to 100000" table --cylinders 1-100001
    refused "--sections 2" "3 to 720" volume --sections 2
    refused "--sections 721" "3 to 720" volume --sections 721
    refused "--sections" "needs a value" table --sections
    local scale
    for scale in 0 -3 inf nan 5mm 0x10 0x1p4 1e39 1e308 1e-320 0.0009 10001; do
        refused "--scale $scale" "a decimal number of millimetres from 0.001 to 10000" export --scale "$scale" -o out/a.stl
    done
    refused "--scale" "export" volume --scale 10
    refused "--csv" "volume and table" export --csv -o out/a.stl
    refused "-o out/a.ply" ".stl, .obj or .3mf" export -o out/a.ply
    refused "-o out/stl" ".stl, .obj or .3mf" export -o out/stl
    refused "-o" "needs a value" export -o
    refused "-o" "-o FILE" export
    refused "--ascii" "STL" export --ascii -o out/a.obj
    refused "--ascii" "not 3MF" export --ascii -o out/a.3mf
    refused "--layout flat" "whole, upright or halves" export --layout flat -o out/a.stl
    refused "--layout halves: 7 sections" "even number of sections" export --layout halves -o out/a.stl
    local gap
    for gap in 0 -1 1000.5 0x10 inf; do
        refused "--gap $gap" "above 0, at most 1000" export --layout halves --sections 8 --gap "$gap" -o out/a.stl
    done
    refused "--gap 3" "goes with --layout upright or halves, not whole" export --layout whole --gap 3 -o out/a.stl
    refused "--layout" "export" volume --layout upright
    refused "--force" "export, plot and picture" table --force
    refused "1e+39 mm" "32-bit floats" export --function 1e35 --scale 10000 -o out/a.stl
    refused "sqrt(|1-x*x|)" "every radius is 0" export --function "sqrt(|1-x*x|)" --cylinders 1 -o out/a.stl
    refused "minimum" "every radius is 0" export --mode minimum --cylinders 2 --function "sqrt(|x|)" -o out/a.stl
    refused "shells" "every height is 0" export --axis y --interval 0,1 --function x --inner x -o out/a.stl
}

# A build without PLplot or lib3mf, as the Windows build is, refuses what
# needs them as bad input, in one line, writing nothing.
lacks() {  # lacks MESSAGE ARGS...
    local message="velmora-solid: $1"
    shift
    rm -rf lacking
    mkdir lacking
    (cd lacking && "$TOOL" "$@" >../out.txt 2>../err.txt)
    local status=$? seen
    local what="velmora-solid $* ->"
    check "$what status 2 (was $status)" [ "$status" -eq 2 ]
    seen=$(head -c 300 err.txt)
    [ "$seen" != "$message" ] || seen=
    check "$what one line: $message${seen:+; was: $seen}" cmp -s err.txt <(printf '%s\n' "$message")
    check "$what nothing on standard output" [ ! -s out.txt ]
    check "$what no file" [ -z "$(ls -A lacking)" ]
}

case_without_plot() {  # built without plot
    local args
    for args in "-o a.svg" "--function x --cylinders 1-20 --mode all -o a.pdf" ""; do
        # shellcheck disable=SC2086
        lacks "plot: this build of velmora-solid has no plot command; it was built without PLplot" plot $args
    done
}

case_without_view() {  # built without view
    lacks "view: this build of velmora-solid has no view command; it was built without freeglut" view
    lacks "picture: this build of velmora-solid has no picture command; it was built without EGL and libpng" \
        picture -o a.png
}

case_without_3mf() {  # built without 3mf
    local file
    for file in a.3mf ball.3MF; do
        lacks "-o '$file': this build of velmora-solid writes no 3MF; it was built without lib3mf" \
            export --function "sqrt(|1-x*x|)" -o "$file"
    done
}

case_help_and_version() {
    "$TOOL" --help >help.txt
    check "--help exits 0" [ $? -eq 0 ]
    check "and shows the three commands" grep -q 'velmora-solid export' help.txt
    check "--version" [ "$("$TOOL" --version)" = "velmora-solid 1.2.0" ]
    check "-h is --help" cmp -s help.txt <("$TOOL" volume -h)
}

case_volumes() {
    "$TOOL" volume >volume.txt
    check "volume at the viewer's start-up setting" grep -qE '^disk sum +2\.09439510239? ' volume.txt
    check "the drawn solid: 7-gons" grep -qE '^drawn solid +1\.82427345909' volume.txt
    check "the integral, 2 pi / 3" grep -qE '^integral +2 pi/3 = 2\.09439510239' volume.txt
    check "an empty solid's volumes print, as 0" \
        [ "$("$TOOL" volume --csv --function "sqrt(|1-x*x|)" --cylinders 1 | tail -n 1 | cut -d, -f5,6)" = "0,0" ]
    "$TOOL" table --csv --function "sqrt(|x|)" --mode centered --cylinders 1-3,10 --sections 9 >table.csv
    check "the CSV header" [ "$(head -n 1 table.csv)" = \
        "function,mode,cylinders,sections,disk_sum,drawn_solid,integral,disk_sum_error_percent,drawn_solid_error_percent,inner,axis,interval_a,interval_b,integral_error,order" ]
    check "a row per count, by name" [ "$(tail -n +2 table.csv | cut -d, -f1-4 | tr '\n' ' ')" = \
        "sqrt(|x|),centered,1,9 sqrt(|x|),centered,2,9 sqrt(|x|),centered,3,9 sqrt(|x|),centered,10,9 " ]
    check "C = 1 centred: pi r^2 h with r = 1, h = 2" [ "$(sed -n 2p table.csv | cut -d, -f5)" = 6.2831853071795862 ]
    check "the default table has 99 rows" [ "$("$TOOL" table | grep -cE '^ *[0-9]+ ')" -eq 99 ]
    "$TOOL" table >/dev/full 2>err.txt
    check "a failed write to standard output is an error" [ $? -eq 1 ]
    check "and says so" grep -q 'cannot write standard output' err.txt
}

case_files() {
    check "export writes a binary STL" "$TOOL" export -o cone.stl
    check "of 84 + 50 bytes a facet" [ $(( ($(stat -c %s cone.stl) - 84) % 50 )) -eq 0 ]
    check "its header names the program and the setting" grep -q 'velmora-solid |x| frustums C=10 S=7' <(head -c 80 cone.stl)
    admesh_clean cone.stl 2
    "$TOOL" export --mode minimum --cylinders 8 --sections 12 --ascii -o steps.stl >/dev/null
    check "--ascii writes ASCII STL, the default layout named" [ "$(head -n 1 steps.stl)" = "solid velmora-solid |x| minimum C=8 S=12 scale=20 mm upright" ]
    admesh_clean steps.stl 2
    "$TOOL" export --function "sqrt(|1-x*x|)" --mode centered --cylinders 99 --sections 99 -o ball.obj >/dev/null
    local vertices faces
    vertices=$(grep -c '^v ' ball.obj) faces=$(grep -c '^f ' ball.obj)
    # Euler: a closed part of triangles shares its vertices as V = F/2 + 2.
    check "OBJ: shared vertices ($vertices for $faces faces)" [ "$vertices" -eq $((faces / 2 + 2)) ]
    check "and 1-based faces, 1 to the last vertex" [ "$(awk '/^f /{for(i=2;i<=NF;i++){v=$i+0; if(!n++||v<lo)lo=v; if(v>hi)hi=v}} END{print lo, hi}' ball.obj)" = "1 $vertices" ]
    "$TOOL" export --function "sqrt(|x|)" --mode 1 --cylinders 99 --sections 99 --scale 2.5 --layout whole -o - >stdout.stl
    check "-o - writes the STL to standard output" [ "$(head -c 13 stdout.stl)" = "velmora-solid" ]
    admesh_clean stdout.stl 1
    check "admesh: a 99 x 99 solid at 2.5 mm a unit spans 5 mm" grep -qE '^Min X = -2\.5' <(admesh stdout.stl)
    "$TOOL" export -o - >/dev/full 2>err.txt
    check "a failed write of -o - is an error" [ $? -eq 1 ]
    check "and says so" grep -q 'cannot write standard output' err.txt
}

case_unwritable() {
    mkdir dir.stl
    "$TOOL" export -o dir.stl >out.txt 2>err.txt
    check "a directory as the target: status 1" [ $? -eq 1 ]
    check "the message names the path and the reason: $(cat err.txt)" grep -q 'cannot write dir.stl: Is a directory' err.txt
    check "and no temporary file is left beside it" [ "$(ls -A . | grep -c '^\.velmora-solid-')" -eq 0 ]
    check "nor in it" [ -z "$(ls -A dir.stl)" ]
    "$TOOL" export -o no/such/place.stl 2>err.txt
    check "a missing folder: status 1" [ $? -eq 1 ]
    check "with the reason: $(cat err.txt)" grep -q 'cannot write no/such/place.stl: No such file or directory' err.txt
    full_disk kept.stl "$TOOL" export --cylinders 99 --sections 99 --mode 1 -o full/kept.stl
}

# A written file is as open as any other the user makes: the umask's mode,
# not the private one of the temporary file it was written as.
case_file_mode() {
    local row mask mode
    for row in 022:644 002:664 027:640; do
        mask=${row%:*} mode=${row#*:}
        rm -f cone.stl
        (umask "$mask" && "$TOOL" export -o cone.stl >/dev/null)
        check "under umask $mask the file is mode $mode" [ "$(stat -c %a cone.stl 2>&1)" = "$mode" ]
    done
}

near() {  # near VALUE EXPECTED RELATIVE
    awk -v a="$1" -v b="$2" -v r="$3" 'BEGIN { d = a - b; m = b; if (d < 0) d = -d; if (m < 0) m = -m; exit !(d <= r * m) }'
}

csv_fields() {  # csv_fields ROW: the fields of one RFC 4180 row, one a line
    local row=$1 field="" quoted=0 i c
    for ((i = 0; i < ${#row}; i++)); do
        c=${row:i:1}
        if ((quoted)); then
            if [ "$c" != '"' ]; then
                field+=$c
            elif [ "${row:i+1:1}" = '"' ]; then
                field+='"' i=$((i + 1))
            else
                quoted=0
            fi
        elif [ "$c" = '"' ]; then
            quoted=1
        elif [ "$c" = , ]; then
            printf '%s\n' "$field"
            field=""
        else
            field+=$c
        fi
    done
    printf '%s\n' "$field"
}

# A file as a slicer takes it, holding the volume that `volume` prints for
# the drawn solid at the default 20 mm a unit.
exported() {  # exported FILE PARTS ARGS...
    local file=$1 parts=$2
    shift 2
    "$TOOL" export "$@" -o "$file" >/dev/null
    check "export $* -o $file" [ $? -eq 0 ]
    admesh_clean "$file" "$parts"
    local drawn mesh
    drawn=$(csv_fields "$("$TOOL" volume --csv "$@" | tail -n 1)" | sed -n 6p)
    mesh=$(admesh "$file" | sed -n 's/.*Volume *: *\([0-9.]*\).*/\1/p')
    check "$file holds the drawn solid, $drawn x 20^3: $mesh mm^3" near "$mesh" "$(awk -v v="$drawn" 'BEGIN { printf "%.17g", v * 8000 }')" 1e-5
}

# Your own curves against integrals worked out by hand.
case_own_functions() {
    "$TOOL" volume --function 1 >one.txt
    check "--function 1 is f = 1: 2 pi by disks" grep -qE '^integral +6\.28318530718,' one.txt
    check "and the frustums of a constant are exact" grep -qE '^disk sum +6\.28318530718 ' one.txt
    "$TOOL" volume --function "sin(x)" --interval 0,pi >sin.txt
    check "sin x on [0, pi]: pi^2 / 2" grep -qE '^integral +4\.93480220054,' sin.txt
    check "over the interval as read" grep -qxF 'interval     [0, 3.14159265359]' sin.txt

    # Kinks at x = 0.5, a slice end, so that frustums are exact. Washers of
    # max(x, 0.5) over x/4 on [0, 2]: pi (1/8 + 21/8 - 1/6) = 31 pi / 12.
    local row f
    row=$("$TOOL" volume --csv --function "max(x,0.5)" --inner "x/4" --interval 0,2 --cylinders 4 | tail -n 1)
    mapfile -t f < <(csv_fields "$row")
    check "CSV: a comma in the function is quoted: $row" [ "${row%%,frustums,*}" = '"max(x,0.5)"' ]
    check "and the row has 14 fields" [ "${#f[@]}" -eq 14 ]
    check "function, mode, cylinders, sections" [ "${f[0]},${f[1]},${f[2]},${f[3]}" = "max(x,0.5),frustums,4,7" ]
    check "inner, axis, interval_a, interval_b" [ "${f[9]},${f[10]},${f[11]},${f[12]}" = "x/4,x,0,2" ]
    check "the washer sum, 31 pi / 12" near "${f[4]}" 8.1157810217736317 1e-14
    check "the integral, 31 pi / 12" near "${f[6]}" 8.1157810217736317 1e-12
    check "the drawn solid, the sum times 7 sin(2 pi / 7) / (2 pi)" \
        near "${f[5]}" "$(awk 'BEGIN { printf "%.17g", 31 / 12 * 7 * sin(2 * atan2(0, -1) / 7) / 2 }')" 1e-12
    check "integral_error, an estimate at most 1e-12 of it: ${f[13]}" \
        awk -v e="${f[13]}" 'BEGIN { exit !(e >= 0 && e <= 8.2e-12) }'
    # Shells about y between max(x, 0.5) and min(x, 0.5), of height
    # |x - 0.5|: 2 pi (1/48 + 27/16) = 41 pi / 12.
    row=$("$TOOL" volume --csv --function "max(x,0.5)" --inner "min(x,0.5)" --axis y --interval 0,2 --cylinders 4 |
        tail -n 1)
    mapfile -t f < <(csv_fields "$row")
    check "CSV: the inner curve quoted too: $row" grep -qF ',"min(x,0.5)",y,0,2,' <<<"$row"
    check "the shell sum, 41 pi / 12" near "${f[4]}" 10.733774899765128 1e-14
    check "the integral, 41 pi / 12" near "${f[6]}" 10.733774899765128 1e-12
}

case_own_solids() {
    exported washer.stl 1 --function 2 --inner 1
    exported stepped-washer.stl 1 --function 2 --inner "abs(x)" --mode right
    # The curves meet at x = 0: two parts.
    exported pinched.stl 2 --function "1+x*x" --inner "1-x*x"
    exported shells.stl 1 --axis y --function "x*x" --interval 0,1
    exported hollow-shells.stl 1 --axis y --function "2-x" --inner "x*x/4" --interval 0,1 --mode left
    exported sine.stl 1 --function "sin(x)" --interval 0,pi
    # sin(pi x) is 0 at x = 0 and rounds to 0 at -1 and 1.
    exported sine-waves.stl 2 --function "sin(pi*x)" --sections 12
    exported many.stl 2 --function "x*x" --cylinders 1000 --sections 3
}

run_case "$CASE"
summary
