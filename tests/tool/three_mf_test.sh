#!/usr/bin/env bash
# velmora-solid's 3MF as a slicer and a CAD program read it:
# three_mf_test.sh VELMORA_SOLID CASE, or three_mf_test.sh --list for the
# cases. $SPLIT_3MF writes each object of a package as an STL of its own.
set -u
. "$(cd "$(dirname "$0")" && pwd)/../check.sh"
. "$(cd "$(dirname "$0")" && pwd)/lib.sh"
start_in_scratch "$@"

within() {  # within VALUE EXPECTED RELATIVE
    awk -v a="$1" -v b="$2" -v r="$3" 'BEGIN { d = a - b; m = b; if (d < 0) d = -d; if (m < 0) m = -m; exit !(d <= r * m) }'
}

# ARGS;OBJECTS: what PrusaSlicer's --info gives for each object, worked by
# hand: "size_x size_y size_z manifold parts volume". An S-gon of radius r
# has the area S/2 r^2 sin(2 pi / S).
PRUSA_ROWS=(
    # A square prism: 40 mm long, the square's corners 20 mm from the axis,
    # its area 2 r^2 = 800 mm^2.
    "--function x*0+1 --cylinders 1 --sections 4;40 40 40 yes 1 32000"
    # Two cones of r = h = 20 mm: 1/3 7/2 r^2 sin(2 pi/7) h, each upright
    # on its base. The 7-gon spans x from 20 cos(6 pi/7) to 20, y to 20
    # sin(4 pi/7) either way.
    ";38.019377 38.997116 20 yes 1 7297.0938|38.019377 38.997116 20 yes 1 7297.0938"
)
case_prusa_slicer() {
    local row args objects status got
    for row in "${PRUSA_ROWS[@]}"; do
        IFS=';' read -r args objects <<<"$row"
        rm -f s.3mf
        # shellcheck disable=SC2086
        check "velmora-solid export $args -o s.3mf" "$TOOL" export $args -o s.3mf
        prusa-slicer --info s.3mf >info.txt 2>err.txt
        status=$?
        check "prusa-slicer --info on export ${args:-with the defaults}: status 0 (was $status)" [ "$status" -eq 0 ]
        got=$(awk -F' = *' '$1 == "[s.3mf]" { if (n++) printf "|"; sep = "" }
            $1 ~ /^(size_[xyz]|manifold|number_of_parts|volume)$/ { printf "%s%s", sep, $2; sep = " " }' info.txt)
        check "export ${args:-with the defaults}: $objects (was $got)" same_numbers "$got" "$objects"
    done
}

# Each word alike, numbers to 1e-6 of the expected, the objects in order.
same_numbers() {  # same_numbers GOT EXPECTED
    [ "$(tr -cd '|' <<<"$1")" = "$(tr -cd '|' <<<"$2")" ] || return 1
    local -a got expected
    read -ra got <<<"${1//|/ | }"
    read -ra expected <<<"${2//|/ | }"
    [ ${#got[@]} -eq ${#expected[@]} ] || return 1
    local i
    for i in "${!expected[@]}"; do
        if [[ ${expected[i]} =~ ^[0-9.]+$ ]]; then
            within "${got[i]}" "${expected[i]}" 1e-6 || return 1
        else
            [ "${got[i]}" = "${expected[i]}" ] || return 1
        fi
    done
}

# OpenSCAD makes a mesh a CGAL solid only for an operation on it; an
# intersection with a cube far larger than the part keeps the part whole.
openscad_solid() {  # openscad_solid PART.STL OUT.STL: OpenSCAD's messages on err.txt
    printf 'intersection() {\n  import("%s");\n  cube(10000, center = true);\n}\n' "$1" >part.scad
    openscad -o "$2" part.scad 2>err.txt </dev/null
}

# ARGS;PARTS: settings whose parts meet at a point on the axis.
OPENSCAD_ROWS=(
    ";2"
    "--cylinders 2;2"
    "--function abs(x) --interval -2,2 --cylinders 4 --sections 6;2"
    "--function sin(x) --interval 0,6.283185307179586 --cylinders 4 --sections 8;2"
)
case_openscad_parts() {
    : "${SPLIT_3MF:?names the split_3mf helper; CTest sets it}"
    local row args parts what part volume status read
    for row in "${OPENSCAD_ROWS[@]}"; do
        IFS=';' read -r args parts <<<"$row"
        what="export ${args:-with the defaults}"
        rm -f s.3mf part*.stl
        # shellcheck disable=SC2086
        "$TOOL" export $args -o s.3mf 2>/dev/null
        "$SPLIT_3MF" s.3mf part >volumes.txt
        check "$what: $parts objects (was $(wc -l <volumes.txt))" [ "$(wc -l <volumes.txt)" -eq "$parts" ]
        while read -r part volume; do
            openscad_solid "$part" out.stl
            status=$?
            check "$what, $part alone in OpenSCAD: status 0 (was $status)" [ "$status" -eq 0 ]
            check "$what, $part: no error: $(grep -m1 -iE 'error|warning|not closed' err.txt)" \
                not grep -qiE 'error|warning|not closed' err.txt
            # OpenSCAD writes six significant digits.
            read=$(admesh out.stl | sed -n 's/.*Volume *: *\([0-9.]*\).*/\1/p')
            check "$what, $part: OpenSCAD keeps its volume, $volume mm^3 (was $read)" \
                within "$read" "$volume" 1e-5
        done <volumes.txt
    done
}

# Why 3MF keeps the parts apart: in one STL the cones' tips stand at one
# position, STL readers weld them into one vertex, and the solid is no
# longer a closed manifold.
case_whole_stl_refused() {
    "$TOOL" export --layout whole --ascii -o whole.stl 2>/dev/null
    openscad_solid whole.stl out.stl
    check "the two cones as one STL: OpenSCAD refuses them as not closed" \
        grep -q 'The given mesh is not closed' err.txt
}

case_full_disk() {
    full_disk kept.3mf "$TOOL" export --cylinders 99 --sections 99 -o full/kept.3mf
}

run_case "$CASE"
summary
