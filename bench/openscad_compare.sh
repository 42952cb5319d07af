#!/usr/bin/env bash
# The same staircase revolved by velmora-solid and by OpenSCAD's
# rotate_extrude, each timed as a user runs it, on one core:
# openscad_compare.sh VELMORA_SOLID [CPU]. Prints a line a size,
# "SIZE FORMAT VELMORA_S OPENSCAD_S VELMORA_FACETS OPENSCAD_FACETS", each
# time the median of 3 runs.
set -euo pipefail
TOOL=$(realpath "$1")
CPU=${2:-0}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

median_of_3() {  # median_of_3 COMMAND...: seconds
    local run t0 times=()
    for run in 1 2 3; do
        t0=$EPOCHREALTIME
        taskset -c "$CPU" "$@" >/dev/null 2>&1
        times+=("$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }')")
    done
    printf '%s\n' "${times[@]}" | sort -g | sed -n 2p
}

facets() {  # facets FILE: of a binary or an ASCII STL
    if [ "$(head -c 5 "$1")" = solid ] && grep -q '^endsolid' "$1"; then
        grep -c 'facet normal' "$1"
    else
        od -An -tu4 -j80 -N4 "$1" | tr -d ' '
    fi
}

# The staircase's outline in the half-plane, for rotate_extrude: radius
# along x, the axis along y, in the millimetres velmora-solid writes (20 a
# unit). RADIUS is an awk expression in the slice's ends x0 and x1.
scad() {  # scad C SECTIONS A B RADIUS
    awk -v C="$1" -v S="$2" -v a="$3" -v b="$4" "BEGIN {
        printf \"\$fn = %d;\nrotate_extrude() polygon([[0,%.17g]\", S, a * 20
        for (i = 0; i < C; i++) {
            x0 = a + (b - a) * i / C; x1 = a + (b - a) * (i + 1) / C; r = ($5) * 20
            printf \",[%.17g,%.17g],[%.17g,%.17g]\", r, x0 * 20, r, x1 * 20
        }
        printf \",[0,%.17g]]);\n\", b * 20
    }"
}

compare() {  # compare SIZE FORMAT SCAD_FILE OPENSCAD_ARGS -- VELMORA_ARGS
    local size=$1 format=$2 file=$3 own=() theirs=()
    shift 3
    while [ "$1" != -- ]; do theirs+=("$1") && shift; done
    shift
    own=("$@")
    local ours_s theirs_s
    ours_s=$(median_of_3 "$TOOL" export "${own[@]}" -o ours.stl)
    theirs_s=$(median_of_3 openscad "${theirs[@]}" -o theirs.stl "$file")
    echo "$size $format $ours_s $theirs_s $(facets ours.stl) $(facets theirs.stl)"
}

# The viewer's 99 x 99: the default |x| on [-1, 1] by centered steps.
scad 99 99 -1 1 '((x0 < 0 ? -x0 : x0) + (x1 < 0 ? -x1 : x1)) / 2' >viewer.scad
compare 99x99 ascii viewer.scad -- --mode centered --cylinders 99 --sections 99 --ascii
# sin x on [0, pi] by midpoint steps, 1000 x 720.
scad 1000 720 0 3.14159265358979323846 'sin((x0 + x1) / 2)' >sin.scad
compare 1000x720 binary sin.scad --export-format binstl -- --function "sin(x)" --interval 0,pi --mode midpoint \
    --cylinders 1000 --sections 720
