#!/usr/bin/env bash
# velmora-solid's solids laid out as a slicer and a CAD program take them:
# bed_test.sh VELMORA_SOLID CASE, or --list for the cases. Each case is a
# solid, each of its layouts written as STL and 3MF: PrusaSlicer, with its
# defaults (support off), slices it; OpenSCAD's CGAL check takes it, as OFF
# too; and the summary warns exactly where a part rests on no area.
set -u
. "$(cd "$(dirname "$0")" && pwd)/../check.sh"
. "$(cd "$(dirname "$0")" && pwd)/lib.sh"
start_in_scratch "$@"
# PrusaSlicer keeps its settings under the home folder: a private one.
export HOME=$WORK

# "empty" where a part of the OBJ has no face with area at its lowest z,
# else "area": the parts found by shared vertices, apart from the tool's.
first_layer() {  # first_layer FILE.obj
    python3 - "$1" <<'EOF'
import sys
points, faces = [], []
for line in open(sys.argv[1]):
    word = line.split()
    if word and word[0] == "v":
        points.append(tuple(map(float, word[1:4])))
    elif word and word[0] == "f":
        faces.append([int(w.split("/")[0]) - 1 for w in word[1:4]])
parent = list(range(len(points)))
def root(v):
    while parent[v] != v:
        parent[v] = parent[parent[v]]
        v = parent[v]
    return v
for f in faces:
    for v in f[1:]:
        parent[root(v)] = root(f[0])
lowest, area = {}, {}
for f in faces:
    r = root(f[0])
    lowest[r] = min([lowest.get(r, float("inf"))] + [points[v][2] for v in f])
for f in faces:
    r = root(f[0])
    a, b, c = (points[v] for v in f)
    if a[2] == b[2] == c[2] == lowest[r]:
        cross = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        area[r] = area.get(r, 0) + abs(cross) / 2
print("empty" if any(area.get(r, 0) == 0 for r in lowest) else "area")
EOF
}

# The OBJ's vertices and faces as OFF, which OpenSCAD imports.
off_of_obj() {  # off_of_obj FILE.obj FILE.off
    awk '/^v / { v[n++] = $2 " " $3 " " $4 }
        /^f / { split($2, a, "/"); split($3, b, "/"); split($4, c, "/")
            f[m++] = "3 " a[1] - 1 " " b[1] - 1 " " c[1] - 1 }
        END { print "OFF"; print n, m, 0; for (i = 0; i < n; i++) print v[i]; for (i = 0; i < m; i++) print f[i] }' \
        "$1" >"$2"
}

# A union with a cube far off makes OpenSCAD turn the file into a CGAL
# solid, which it refuses for a mesh that is not a closed manifold. Parts
# that overlap take it minutes: a time limit.
cad_takes() {  # cad_takes FILE: OpenSCAD's messages on cad.log
    printf 'union() {\n  import("%s");\n  translate([100000, 0, 0]) cube(1);\n}\n' "$1" >cad.scad
    timeout 120 openscad -o cad.stl cad.scad >cad.log 2>&1 </dev/null && ! grep -qiE 'error|not closed' cad.log
}

# on_the_bed SLICED TAKEN ARGS...: every layout of the solid, and the one
# with no --layout (default); PrusaSlicer slices those named in SLICED,
# OpenSCAD takes those named in TAKEN. Halves of an odd number of sections
# are refused, and left out.
on_the_bed() {
    local sliced=" $1 " taken=" $2 " layout format file expected said
    local -a laid
    shift 2
    for layout in whole upright halves default; do
        laid=(--layout "$layout")
        [ $layout = default ] && laid=()
        "$TOOL" export "$@" "${laid[@]}" -o $layout.obj 2>/dev/null || continue
        expected=$(first_layer $layout.obj)
        if [[ $taken == *" $layout "* ]]; then
            off_of_obj $layout.obj $layout.off
            check "$layout OFF: OpenSCAD takes it: $(grep -m1 -iE 'error|not closed' cad.log)" cad_takes $layout.off
        fi
        for format in stl 3mf; do
            file=$layout.$format
            said=$("$TOOL" export "$@" "${laid[@]}" -o $file 2>&1)
            if [ "$expected" = empty ]; then
                check "$file: the summary warns of the empty first layer: $said" \
                    grep -q 'first layer holds nothing' <<<"$said"
            else
                check "$file: no warning: $said" not grep -q 'first layer' <<<"$said"
            fi
            if [[ $sliced == *" $layout "* ]]; then
                timeout 120 prusa-slicer --export-gcode --output $file.gcode $file >$file.log 2>&1
                check "$file: PrusaSlicer slices it: $(grep -m1 -iE 'error|empty layer|no extrusions' $file.log)" \
                    grep -q 'Slicing result exported' $file.log
            fi
            if [[ $taken == *" $layout "* ]]; then
                check "$file: OpenSCAD takes it: $(grep -m1 -iE 'error|not closed' cad.log)" cad_takes $file
            fi
        done
    done
}

# The defaults: two cones tip to tip, each upright on its base.
case_defaults() { on_the_bed "upright default" "upright default"; }
case_cones_even() { on_the_bed "upright halves" "upright halves" --sections 8; }
case_parabola() { on_the_bed "upright" "upright" --function 'x*x'; }
case_roots() { on_the_bed "upright" "upright" --function 'sqrt(|x|)' --sections 8; }
# Upright, the ball by frustums rests on a tip: a warning, though a slicer
# makes something of it.
case_ball() { on_the_bed "halves" "whole upright halves" --function 'sqrt(|1-x*x|)' --sections 8; }
# Washers whose curves meet at the ends, pinched to a point on the axis at
# one; upright, the lens rests on a tip.
case_lens() {
    on_the_bed "halves" "whole upright halves default" --function 'sqrt(x)' --inner 'x^2' --interval 0,1 --cylinders 10 --sections 32
}
# Shells whose height falls to 0 at both ends, pinched to a point at the
# axis.
case_shells_pinch() {
    on_the_bed "upright halves" "whole upright halves default" --function 'x-x^2' --interval 0,1 --axis y --cylinders 10 --sections 32
}
# Steps with a slice of no radius between two parts, which upright stacks.
case_steps_gap() { on_the_bed "upright halves" "whole upright halves" --mode minimum --cylinders 10 --sections 32; }
case_readme_shells() {
    on_the_bed "upright halves" "whole upright halves" --function 'x-x^2' --interval 0,1 --axis y --mode midpoint \
        --cylinders 8 --sections 64
}
# About lines off the axes: washers between x and x^2 about y = 2, with
# their hole, whose ends are circles where the curves meet, so that
# upright rests on an edge; rings of shells standing between the curves
# about x = -1; and shells between them about y, pinched at the origin.
case_washers_about_line() {
    on_the_bed "halves" "whole upright halves default" --function x --inner 'x^2' --interval 0,1 --axis y=2 \
        --cylinders 10 --sections 32
}
case_rings_about_line() {
    on_the_bed "halves" "whole upright halves default" --function x --inner 'x^2' --interval 0,1 --axis x=-1 \
        --cylinders 8 --sections 32
}
case_shells_between_pinch() {
    on_the_bed "halves" "whole upright halves default" --function x --inner 'x^2' --interval 0,1 --axis y \
        --cylinders 10 --sections 32
}

run_case "$CASE"
summary
