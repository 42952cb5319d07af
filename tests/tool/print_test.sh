#!/usr/bin/env bash
# velmora-solid's layouts as a slicer takes them: print_test.sh VELMORA_SOLID
# CASE, or --list for the cases. PrusaSlicer, with its default settings,
# slices each file; admesh finds it closed and outward.
set -u
. "$(cd "$(dirname "$0")" && pwd)/../check.sh"
. "$(cd "$(dirname "$0")" && pwd)/lib.sh"
start_in_scratch "$@"
# PrusaSlicer keeps its settings under the home folder: a private one.
export HOME=$WORK

# sliced NAME PARTS EXPORT-ARGS...: exported, clean to admesh, and sliced.
sliced() {
    local name=$1 parts=$2
    shift 2
    check "$name: exported" "$TOOL" export "$@" -o "$name.stl"
    admesh_clean "$name.stl" "$parts"
    prusa-slicer --export-gcode --output "$name.gcode" "$name.stl" >"$name.log" 2>&1
    check "$name: PrusaSlicer slices it (status $?): $(grep -m1 -i error "$name.log")" \
        grep -q 'Slicing result exported' "$name.log"
}

# A box to admesh's six decimals: "X low high Y low high Z low high".
box() {
    admesh "$1" | sed -n 's/^Min \([XYZ]\) = *\([-0-9.]*\), Max [XYZ] = *\([-0-9.]*\)$/\1 \2 \3/p' | tr '\n' ' '
}

# A square prism, 40 mm long on a square of side 20 sqrt 2: 32000 mm^3,
# in both layouts; halves are two triangular prisms 5 mm apart.
case_known_solid() {
    sliced upright 1 --function 1 --cylinders 1 --sections 4 --layout upright
    check "upright: stands 40 mm high on z = 0: $(box upright.stl)" \
        [ "$(box upright.stl)" = "X -20.000000 20.000000 Y -20.000000 20.000000 Z 0.000000 40.000000 " ]
    check "upright: 32000 mm^3" grep -qE 'Volume +: +(31999\.99|32000\.00)' <(admesh upright.stl)
    sliced halves 2 --function 1 --cylinders 1 --sections 4 --layout halves
    check "halves: 20 mm high, 5 mm apart: $(box halves.stl)" \
        [ "$(box halves.stl)" = "X -20.000000 20.000000 Y -42.500000 42.500000 Z 0.000000 20.000000 " ]
    check "halves: 32000 mm^3 in all" grep -qE 'Volume +: +(31999\.99|32000\.00)' <(admesh halves.stl)
    sliced wide 2 --function 1 --cylinders 1 --sections 4 --layout halves --gap 12.5
    check "--gap 12.5: 12.5 mm apart" grep -qE '^Min Y = -46\.25' <(admesh wide.stl)
}

# A spread of the viewer's solids. Upright, each part stands on its larger
# flat end, the cones of |x| on their bases side by side; the half circle,
# whose ends are points, prints only as halves.
case_disks() {
    local layout p
    for layout in upright halves; do
        [ "$layout" = upright ] && p=1 || p=2
        sliced "cones-$layout" $((2 * p)) --layout $layout --sections 8
        sliced "parabola-$layout" $p --layout $layout --function 'x*x' --mode minimum --cylinders 99 --sections 64
        sliced "roots-$layout" $p --layout $layout --function 'sqrt(|x|)' --mode centered --sections 64
        sliced "sphere-left-$layout" $p --layout $layout --function 'sqrt(|1-x*x|)' --mode left --sections 8
    done
    sliced sphere-halves 2 --layout halves --function 'sqrt(|1-x*x|)' --cylinders 2 --sections 4
    sliced sine-halves 4 --layout halves --function 'sin(x)' --interval 0,6.283185307179586 --scale 10 \
        --cylinders 4 --sections 8
}

case_washers_and_shells() {
    local layout p
    for layout in upright halves; do
        [ "$layout" = upright ] && p=1 || p=2
        sliced "washers-$layout" $p --layout $layout --function 'x*(5-x)/2+1' --inner 'x/2' --interval 0,4 \
            --scale 10 --sections 8
        sliced "stepped-washers-$layout" $p --layout $layout --function 'x*(5-x)/2+1' --inner 'x/2' \
            --interval 0,4 --scale 10 --mode right --cylinders 10 --sections 64
        sliced "shells-$layout" $p --layout $layout --function 'x*(5-x)/2+1' --interval 0,4 --axis y \
            --scale 10 --mode midpoint --sections 8
        sliced "shells-between-$layout" $p --layout $layout --function 'x*(5-x)/2+1' --inner 'x/2' \
            --interval 1,4 --axis y --scale 10 --cylinders 3 --sections 64
    done
}

run_case "$CASE"
summary
