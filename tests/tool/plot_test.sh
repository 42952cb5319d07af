#!/usr/bin/env bash
# velmora-solid plot as a user runs it, its files read back: plot_test.sh
# VELMORA_SOLID CASE, or plot_test.sh --list for the cases.
set -u
. "$(cd "$(dirname "$0")" && pwd)/../check.sh"
. "$(cd "$(dirname "$0")" && pwd)/lib.sh"
start_in_scratch "$@"

# A plot that works prints its summary on standard error, and nothing else
# there, where PLplot's own warnings would land; nothing on standard output.
plotted() {  # plotted FILE ARGS...
    local file=$1
    shift
    "$TOOL" plot "$@" -o "$file" >out.txt 2>err.txt
    local status=$?
    check "plot $* -o $file: status 0 (was $status)" [ "$status" -eq 0 ]
    check "plot $* -o $file: only the summary on standard error: $(head -c 300 err.txt)" \
        [ "$(wc -l <err.txt)" -eq 1 ] && grep -q "^wrote $file: " err.txt
    check "plot $* -o $file: nothing on standard output" [ ! -s out.txt ]
}

# An SVG as PLplot's svg device writes it: each line a <polyline>, cut into
# pieces of at most 256 points that share their ends; a lone point a text
# bullet; the legend last, behind a filled background and inside a box,
# its first samples the rules' lines in the rules' colours. Prints the
# points of each rule's curve, the number of colours among them, then every
# text but the tick labels, one a line. Fails on a file that is not XML.
svg_read() {  # svg_read FILE RULES
    python3 - "$@" <<'EOF'
import re
import sys
import xml.etree.ElementTree as ET

S = '{http://www.w3.org/2000/svg}'
lines, bullets, texts = [], {}, []
for e in ET.parse(sys.argv[1]).getroot().iter():
    if e.tag == S + 'polyline':
        lines.append((e.get('stroke'), e.get('fill', 'none') != 'none', e.get('points', '').split()))
    elif e.tag == S + 'text':
        t = ''.join(e.itertext())
        if t == '\u2022':
            bullets[e.get('fill')] = bullets.get(e.get('fill'), 0) + 1
        elif not re.fullmatch('([0-9.]+\u00d7)?[0-9.]+(-?[0-9]+)?', t):  # 0.5, 10-2 from 10^-2, 2×10-2
            texts.append(t)
legend = next(i for i, line in enumerate(lines) if line[1])
colours = [line[0] for line in lines[legend + 2:legend + 2 + int(sys.argv[2])]]
counts = []
for colour in colours:
    points = []
    for stroke, _, piece in lines[:legend]:
        if stroke == colour:
            points += piece[1:] if points and points[-1] == piece[0] else piece
    counts.append(len(points) + bullets.get(colour, 0))
print(*counts)
print(len(set(colours)))
print(*texts, sep='\n')
EOF
}

# The rows of `table --csv` whose error of the sum is not 0 (its eighth
# field; no function here has a comma).
table_points() {  # table_points FUNCTION MODE CYLINDERS
    "$TOOL" table --csv --function "$1" --mode "$2" --cylinders "$3" |
        awk -F, 'NR > 1 { e = $8 < 0 ? -$8 : $8; if (e >= 1e-10) n++ } END { print n + 0 }'
}

# FUNCTION;MODES;CYLINDERS;POINTS of each rule's curve: the table's rows
# whose error is not 0. Empty MODES and CYLINDERS are plot's defaults.
SVG_CURVES=(
    # |x| by frustums: exact when C is even, a slice ending at the kink.
    "|x|;frustums;1-10;5"
    # Centered is exact at C = 3 too.
    "|x|;;1-10;5 9 10"
    "sqrt(|1-x*x|);;1-50;50 50 50"
    # One point: a dot, no line.
    "|x|;frustums;1-2;1"
    # A rule without a point keeps its place in the legend.
    "|x|;frustums,minimum;2,4;0 2"
    # 1000 points a curve: PLplot's pieces joined again.
    "sqrt(|1-x*x|);all;;1000 1000 1000 1000 1000 1000 1000"
)

case_svg_curves() {
    local row f modes cylinders points rules m args n from_table
    for row in "${SVG_CURVES[@]}"; do
        IFS=';' read -r f modes cylinders points <<<"$row"
        rules=${modes:-frustums,centered,minimum}
        [ "$rules" = all ] && rules=frustums,centered,minimum,left,right,midpoint,trapezoid
        args=(--function "$f" ${modes:+--mode "$modes"} ${cylinders:+--cylinders "$cylinders"})
        plotted a.svg "${args[@]}"
        n=$(tr ',' '\n' <<<"$rules" | wc -l)
        svg_read a.svg "$n" >read.txt 2>read.err
        check "plot ${args[*]}: the SVG parses as XML, with a legend" [ $? -eq 0 ]
        check "plot ${args[*]}: points of each rule's curve: $points (read $(head -n 1 read.txt))" \
            [ "$(head -n 1 read.txt)" = "$points" ]
        check "plot ${args[*]}: $n colours, one for each rule" [ "$(sed -n 2p read.txt)" = "$n" ]
        from_table=
        for m in ${rules//,/ }; do
            from_table+="${from_table:+ }$(table_points "$f" "$m" "${cylinders:-1-1000}")"
        done
        check "plot ${args[*]}: as many as table --csv has rows of error not 0 ($from_table)" \
            [ "$from_table" = "$points" ]
    done
}

# ARGS;TEXTS of the picture in order, ; between them: the title, the axes,
# the legend.
SVG_TEXTS=(
    "--function 'sqrt(|1-x*x|)';sqrt(|1-x*x|) on [-1, 1], disks;cylinders;\
|error of the sum| in %;frustums;centered;minimum;order 1;order 2"
    "--function 'x*x+1' --inner 'x/2' --interval 0,2 --mode left,right;between x*x+1 and x/2 on [0, 2], washers;\
cylinders;|error of the sum| in %;left;right;order 1;order 2"
    "--function x --axis y --interval 0,1 --cylinders 1-5;x on [0, 1], shells;cylinders;|error of the sum| in %;\
frustums: error 0 at every count;centered;minimum;order 1;order 2"
    "--function x --inner 'x^2' --interval 0,1 --axis x=-1 --mode left,right;between x and x^2 on [0, 1], shells \
about x = -1;cylinders;|error of the sum| in %;left;right;order 1;order 2"
)

case_svg_texts() {
    local row args texts
    for row in "${SVG_TEXTS[@]}"; do
        args=${row%%;*} texts=${row#*;}
        eval "set -- $args"
        plotted a.svg "$@"
        svg_read a.svg 0 | tail -n +3 | paste -sd ';' >texts.txt
        check "plot $args: title, axes and legend: $(cat texts.txt)" [ "$(cat texts.txt)" = "$texts" ]
    done
}

# The layout of an SVG as PLplot's svg device writes it, after svg_read:
# the curves and slopes are the polylines before the legend's background in
# the colours of its samples, the first RULES of them the rules'; a text's
# place is its transform's last two numbers, in the polylines' coordinates.
# Prints, one a line:
#   legend CROSSED INSIDE: how many of the curves' and slopes' segments and
#     points the legend's box meets (their strokes' half widths too), and 1
#     when the box lies within the picture;
#   x N MISPLACED, y N MISPLACED: the labelled ticks under the plot area
#     (centred numbers) and left of it (right-aligned), and how many stand
#     more than half a pixel off the line through all of them against the
#     log of the value they name (10 with a raised -2 names 0.01);
#   points MISPLACED: the curves' points more than a pixel off every count
#     of COUNTS (1-5,8 style) by that line of the x labels;
#   curve|slope COLOUR WIDTH CONTRAST: each colour drawn, its thinnest
#     stroke and its contrast ratio to the page's colour, by WCAG 2.
svg_layout() {  # svg_layout FILE RULES [COUNTS]
    python3 - "$@" <<'EOF'
import math
import re
import sys
import xml.etree.ElementTree as ET

S = '{http://www.w3.org/2000/svg}'
root = ET.parse(sys.argv[1]).getroot()
rules = int(sys.argv[2])
width, height = map(float, root.get('viewBox').split()[2:])
page = root.find(S + 'rect').get('fill')
lines, texts = [], []
for e in root.iter():
    if e.tag == S + 'polyline':
        points = [tuple(map(float, p.split(','))) for p in e.get('points', '').split()]
        lines.append((e.get('stroke'), e.get('fill', 'none') != 'none', float(e.get('stroke-width')), points))
    elif e.tag == S + 'text':
        matrix = [float(v) for v in re.findall(r'[-0-9.e]+', e.get('transform', ''))]
        texts.append((e, matrix[4], matrix[5]))
legend = next(i for i, line in enumerate(lines) if line[1])
box = lines[legend + 1][3]
x0, x1 = min(p[0] for p in box), max(p[0] for p in box)
y0, y1 = min(p[1] for p in box), max(p[1] for p in box)
samples = [line[0] for line in lines[legend + 2:]]
curves = set(samples[:rules])
drawn = [line for line in lines[:legend] if line[0] in samples]


def meets(p, q, grow):  # Liang and Barsky: the segment p q and the box, grown
    t0, t1 = 0.0, 1.0
    dx, dy = q[0] - p[0], q[1] - p[1]
    for a, b in ((-dx, p[0] - x0 + grow), (dx, x1 + grow - p[0]),
                 (-dy, p[1] - y0 + grow), (dy, y1 + grow - p[1])):
        if a == 0:
            if b < 0:
                return False
        elif a < 0:
            t0 = max(t0, b / a)
        else:
            t1 = min(t1, b / a)
    return t0 <= t1


crossed = sum(meets(p, q, w / 2) for _, _, w, points in drawn for p, q in zip(points, points[1:] or points))
crossed += sum(meets((x, y), (x, y), 0) for e, x, y in texts
               if ''.join(e.itertext()) == '\u2022' and e.get('fill') in samples)
print('legend', crossed, int(0 <= x0 and x1 <= width and 0 <= y0 and y1 <= height))


def named(e):  # the number a tick label names, or None
    outer = e.find(S + 'tspan')
    if outer is None:
        return None
    raised = [t for t in outer.iter(S + 'tspan') if float(t.get('dy', 0)) < 0]
    if raised:
        m = re.fullmatch('(?:([0-9.]+)\u00d7)?10', outer.text or '')
        if not m or not re.fullmatch('-?[0-9]+', raised[0].text or ''):
            return None
        return float(m.group(1) or 1) * 10 ** int(raised[0].text)
    return float(outer.text) if re.fullmatch(r'[0-9]+(\.[0-9]+)?', outer.text or '') else None


fits = {}
for axis, anchor, place in (('x', 'middle', 1), ('y', 'end', 2)):
    labels = [(math.log10(named(t[0])), t[place]) for t in texts
              if t[0].get('text-anchor') == anchor and named(t[0]) is not None]
    misplaced = len(labels)
    if len(labels) >= 2:
        n = len(labels)
        mu, mv = sum(u for u, _ in labels) / n, sum(v for _, v in labels) / n
        spread = sum((u - mu) ** 2 for u, _ in labels)
        slope = sum((u - mu) * (v - mv) for u, v in labels) / spread if spread else 0
        fits[axis] = lambda u, mu=mu, mv=mv, slope=slope: mv + slope * (u - mu)
        misplaced = sum(abs(v - fits[axis](u)) > 0.5 for u, v in labels)
    print(axis, len(labels), misplaced)

if len(sys.argv) > 3 and 'x' in fits:
    counts = []
    for part in sys.argv[3].split(','):
        a, _, b = part.partition('-')
        counts += range(int(a), int(b or a) + 1)
    places = [fits['x'](math.log10(c)) for c in counts]
    print('points', sum(min(abs(x - p) for p in places) > 1
                        for colour, _, _, points in drawn if colour in curves for x, _ in points))


def luminance(colour):
    channels = [int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)]
    r, g, b = (c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in channels)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


for colour in dict.fromkeys(samples):
    widths = [w for c, _, w, _ in drawn if c == colour]
    if widths:
        light, dark = sorted((luminance(colour), luminance(page)), reverse=True)
        contrast = round((light + 0.05) / (dark + 0.05), 2)
        print('curve' if colour in curves else 'slope', colour, min(widths), contrast)
EOF
}

# ARGS;SIZE: the legend meets no curve nor slope and lies within the
# picture, to the right of the plot area, below it, small or large.
LEGEND_CLEAR=(
    "--function 'exp(-x^2)' --interval 0,2 --mode all;1920x1080"
    ";800x600"
    "--cylinders 2,4,8,16;800x600"
    "--mode all;300x900"
    "--function 'sqrt(|1-x*x|)' --mode all;320x240"
    "--mode frustums --cylinders 1-2;800x600"
)

case_legend_clear() {
    local row args size
    for row in "${LEGEND_CLEAR[@]}"; do
        args=${row%%;*} size=${row#*;}
        eval "set -- $args"
        plotted a.svg "$@" --size "$size"
        svg_layout a.svg 0 >layout.txt
        check "plot $args --size $size: the legend crosses nothing, within the picture ($(grep legend layout.txt))" \
            [ "$(grep legend layout.txt)" = "legend 0 1" ]
    done
}

# ARGS;RULES;COUNTS: three labelled ticks at least on each axis, even where
# it spans less than a decade, each where the number it names lies, and the
# curves' points at their counts by those labels.
TICK_LABELS=(
    "--cylinders 2,4,8,16;3;2,4,8,16"
    "--function x --axis y --interval 0,1 --cylinders 1-5;3;1-5"
    # Errors from 10 to 100 %: the y axis spans one decade.
    "--mode minimum --cylinders 10,11;1;10,11"
    "--cylinders 100,101;3;100,101"
    "--function 'sqrt(|1-x*x|)';3;1-1000"
)

case_tick_labels() {
    local row args rules counts axis n misplaced
    for row in "${TICK_LABELS[@]}"; do
        IFS=';' read -r args rules counts <<<"$row"
        eval "set -- $args"
        plotted a.svg "$@"
        svg_layout a.svg "$rules" "$counts" >layout.txt
        for axis in x y; do
            read -r n misplaced < <(grep "^$axis " layout.txt | cut -d' ' -f2-)
            check "plot $args: $axis axis: 3 labelled ticks or more (${n:-none})" [ "${n:-0}" -ge 3 ]
            check "plot $args: $axis axis: each where its number lies ($misplaced misplaced)" [ "$misplaced" = 0 ]
        done
        check "plot $args: the points at their counts ($(grep points layout.txt))" \
            [ "$(grep points layout.txt)" = "points 0" ]
    done
}

# For a projector: at 1920 x 1080 every curve 4 pixels wide or more, the
# slopes 3, and each at 3:1 against the page at least.
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }  # at_least A B

case_projector() {
    local kind colour width contrast least
    plotted a.svg --function 'exp(-x^2)' --interval 0,2 --mode all --size 1920x1080
    svg_layout a.svg 7 | grep -E '^(curve|slope) ' >strokes.txt
    check "7 curves and a slope's colour drawn ($(wc -l <strokes.txt))" [ "$(wc -l <strokes.txt)" -eq 8 ]
    while read -r kind colour width contrast; do
        least=3
        [ "$kind" = curve ] && least=4
        check "$kind $colour: $least pixels wide at least ($width)" at_least "$width" "$least"
        check "$kind $colour: contrast 3:1 or more on the page ($contrast)" at_least "$contrast" 3
    done <strokes.txt
}

# SIZE;PIXELS: the title's ink, in a PNG, across the middle fifth of the
# picture where nothing else reaches so high, is that tall at least: from
# 320 x 240 up it reads, and it grows with the picture.
TEXT_HEIGHTS=(
    "320x240;9"
    "800x600;16"
    "1920x1080;26"
    "4000x3000;70"
)

case_text_heights() {
    local row size least w h tall
    for row in "${TEXT_HEIGHTS[@]}"; do
        IFS=';' read -r size least <<<"$row"
        w=${size%x*} h=${size#*x}
        plotted a.png --size "$size"
        tall=$(convert a.png -crop "$((w / 5))x$h+$((w * 2 / 5))+0" +repage -colorspace Gray -scale "1x$h!" \
            -depth 8 txt:- | awk -F'[(), ]+' 'NR > 1 { if ($4 < 255) { if (!ended) n++ } else if (n) ended = 1 }
            END { print n + 0 }')
        check "--size $size: the title $least pixels tall at least ($tall)" [ "$tall" -ge "$least" ]
    done
}

# Width and height: a PNG's in its IHDR, an SVG's view box, a PDF's page.
size_of() {  # size_of FILE
    case ${1,,} in
    *.png) od -An -tu4 --endian=big -j16 -N8 "$1" | xargs ;;
    *.svg) python3 -c 'import sys, xml.etree.ElementTree as ET
print(*ET.parse(sys.argv[1]).getroot().get("viewBox").split()[2:])' "$1" ;;
    *.pdf) LC_ALL=C grep -ao 'MediaBox \[ 0 0 [0-9]* [0-9]* \]' "$1" | awk '{ print $5, $6 }' ;;
    esac
} 2>/dev/null

# The file as its format starts and ends; an SVG parses.
whole() {  # whole FILE
    case ${1,,} in
    *.png) [ "$(head -c 8 "$1" | od -An -tx1 | xargs)" = "89 50 4e 47 0d 0a 1a 0a" ] &&
        [ "$(tail -c 8 "$1" | head -c 4)" = IEND ] ;;
    *.svg) python3 -c 'import sys, xml.etree.ElementTree as ET; ET.parse(sys.argv[1])' "$1" ;;
    *.pdf) [ "$(head -c 5 "$1")" = %PDF- ] && [ "$(tail -c 6 "$1" | tr -d '\n')" = %%EOF ] ;;
    esac
} 2>/dev/null

# FILE;SIZE;WIDTH HEIGHT; an empty SIZE is the default.
SIZES=(
    "a.png;;800 600"
    "a.png;640x480;640 480"
    "a.png;240x240;240 240"
    "a.png;10000x240;10000 240"
    "a.png;240x10000;240 10000"
    "a.png;4000x3000;4000 3000"
    "a.PNG;320x240;320 240"
    "a.svg;;800 600"
    "a.svg;640x480;640 480"
    "a.svg;10000x10000;10000 10000"
    "a.pdf;;800 600"
    "a.pdf;640x480;640 480"
    "a.pdf;240x10000;240 10000"
)

case_sizes() {
    local row file size expected
    for row in "${SIZES[@]}"; do
        IFS=';' read -r file size expected <<<"$row"
        rm -f "$file"
        plotted "$file" --cylinders 1-20 ${size:+--size "$size"}
        check "$file at ${size:-the default size}: a whole file of its format" whole "$file"
        check "$file at ${size:-the default size}: $expected (read $(size_of "$file"))" [ "$(size_of "$file")" = "$expected" ]
    done
}

# A plot that cannot be written: status 1, the reason on one line, and no
# file, not even a temporary one.
case_unwritable() {
    local file status
    for file in no/such/a.svg no/such/a.png no/such/a.pdf; do
        rm -rf run
        mkdir run
        (cd run && "$TOOL" plot --cylinders 1-20 -o "$file" >../out.txt 2>../err.txt)
        status=$?
        check "-o $file: status 1 (was $status)" [ "$status" -eq 1 ]
        check "-o $file: the path and the reason: $(head -c 300 err.txt)" \
            [ "$(cat err.txt)" = "velmora-solid: cannot write $file: No such file or directory" ]
        check "-o $file: nothing left" [ -z "$(ls -A run)" ]
    done
    rm -rf run
    mkdir -p run/a.png
    (cd run && "$TOOL" plot --cylinders 1-20 -o a.png >../out.txt 2>../err.txt)
    status=$?
    check "a directory as the target: status 1 (was $status)" [ "$status" -eq 1 ]
    check "a directory as the target: the reason: $(head -c 300 err.txt)" grep -q 'cannot write a.png: Is a directory' err.txt
    check "a directory as the target: nothing beside it" [ "$(ls -A run)" = a.png ]
    check "a directory as the target: nor in it" [ -z "$(ls -A run/a.png)" ]
    full_disk kept.png "$TOOL" plot -o full/kept.png
}

# NAMED;ARGS: status 2, one line that names what was given, nothing on
# standard output, and no file.
BAD_INPUT=(
    "a.jpg;-o a.jpg"
    "a.svgz;-o a.svgz"
    "10x10;--size 10x10 -o a.png"
    "10001x240;--size 10001x240 -o a.png"
    "239x240;--size 239x240 -o a.png"
    "640;--size 640 -o a.png"
    "-o -;-o -"
    "-o FILE;"
    "nonsense;--mode nonsense -o a.svg"
    "frustums twice;--mode frustums,frustums -o a.svg"
    "--csv;--csv -o a.svg"
    "0 at every count;--function 1 -o a.svg"
)

case_bad_input() {
    local row named args status
    for row in "${BAD_INPUT[@]}"; do
        named=${row%%;*} args=${row#*;}
        rm -rf run
        mkdir run
        eval "set -- $args"
        (cd run && "$TOOL" plot "$@" >../out.txt 2>../err.txt)
        status=$?
        check "plot $args: status 2 (was $status)" [ "$status" -eq 2 ]
        check "plot $args: one line: $(head -c 300 err.txt)" [ "$(wc -l <err.txt)" -eq 1 ]
        check "plot $args: it names '$named'" grep -qF -- "$named" err.txt
        check "plot $args: nothing on standard output" [ ! -s out.txt ]
        check "plot $args: no file" [ -z "$(ls -A run)" ]
    done
}

run_case "$CASE"
summary
