#!/usr/bin/env bash
# The package as a user gets it: installed with apt-get into a minimal
# Debian 12 made by debootstrap, first without its Recommends, then as apt
# installs it by default, every format and program of the manual pages
# tried there: fresh_debian_test.sh DIST_DIR CASE, as root, on a display of its
# own, or fresh_debian_test.sh --list. Not root: skipped, status 77.
set -u
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
. "$SOURCE/tests/program/lib.sh"
. "$SOURCE/scripts/lib.sh"
list_cases "$@"
DEB=$(ls "$1"/velmora_*.deb 2>/dev/null | head -n 1)
CASE=$2
if [ ! -f "$DEB" ]; then
    echo "not ok - no package in $1: install.package builds it"
    exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "# skipped: debootstrap and chroot need root"
    exit 77
fi
WORK=$(mktemp -d)
ROOT=$WORK/root
MOUNTS=()

# Programs still running in the root keep its mounts busy: end them first.
# The root is removed only once nothing is mounted in it, for a bind mount
# of /dev would take the host's with it.
cleanup() {
    stop_viewer
    local i
    for ((i = ${#MOUNTS[@]} - 1; i >= 0; i--)); do umount "${MOUNTS[i]}" || umount -l "${MOUNTS[i]}"; done
    if grep -q " $ROOT/" /proc/mounts; then
        echo "# still mounted, left in place: $ROOT" >&2
    else
        rm -rf "$WORK"
    fi
    rm -rf "$SHOT"
}
trap cleanup EXIT

bind() {  # bind HOST_DIR: the same folder inside the root
    mkdir -p "$ROOT$1"
    mount --bind "$1" "$ROOT$1" && MOUNTS+=("$ROOT$1")
}

# A command in the root, with the display and nothing else of this
# environment.
in_root() {
    chroot "$ROOT" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DISPLAY="$DISPLAY" DEBIAN_FRONTEND=noninteractive "$@"
}

# This system's apt sources, as one-line deb lines: the root fetches from
# the same mirror, and a key written into a stanza goes into the root.
sources() {
    mkdir -p "$ROOT/etc/apt/keyrings"
    apt_source_lines "$ROOT/etc/apt/keyrings" | sed "s/^deb-src/deb/; s|$ROOT/|/|g"
}

# One command line of velmora-solid in the root's /srv/out, its status and
# its error kept for the checks.
solid() {  # solid ARGS...
    in_root sh -c 'cd /srv/out && exec velmora-solid "$@"' velmora-solid "$@" >"$WORK/out.txt" 2>"$WORK/err.txt"
    STATUS=$?
}

OUT=$ROOT/srv/out

installed() { in_root dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# What `file` says of each kind; size checked apart.
PLOTS="svg|SVG Scalable Vector Graphics image
png|PNG image data, 800 x 600,
pdf|PDF document"

# The plot to each format: with PLplot's cairo driver every one, without
# it SVG, and PNG and PDF refused in one line that names the package.
plots() {  # plots with|without
    local row ending kind
    while IFS='|' read -r ending kind; do
        rm -f "$OUT/e.$ending"
        solid plot --function 'sqrt(|1-x*x|)' --cylinders 1-50 -o "e.$ending"
        if [ "$1" = with ] || [ "$ending" = svg ]; then
            check "$1 Recommends: plot -o e.$ending succeeds$(sed 's/^/: /' "$WORK/err.txt")" [ "$STATUS" = 0 ]
            check "$1 Recommends: e.$ending is $kind" grep -qF "$kind" <(file -b "$OUT/e.$ending")
            check "$1 Recommends: e.$ending is not empty" [ -s "$OUT/e.$ending" ]
        else
            check "$1 Recommends: plot -o e.$ending fails, status $STATUS" [ "$STATUS" = 1 ]
            check "$1 Recommends: says why in one line: $(cat "$WORK/err.txt")" [ "$(wc -l <"$WORK/err.txt")" = 1 ]
            check "$1 Recommends: naming the package plplot-driver-cairo" grep -q 'plplot-driver-cairo' "$WORK/err.txt"
            check "$1 Recommends: and writes no e.$ending" [ ! -e "$OUT/e.$ending" ]
        fi
    done <<<"$PLOTS"
}

# Every format export writes, checked by what reads it: admesh the STL
# files, the OBJ's vertices and faces counted, the 3MF opened as the zip
# package it is.
EXPORTS="disks.stl|
ascii.stl|--ascii
disks.obj|
disks.3mf|"

exports() {  # exports with|without
    local name option
    while IFS='|' read -r name option; do
        # shellcheck disable=SC2086
        solid export --function 'sqrt(|1-x*x|)' --mode centered --cylinders 8 --sections 64 $option -o "$name"
        check "$1 Recommends: export -o $name $option succeeds$(sed 's/^/: /' "$WORK/err.txt")" [ "$STATUS" = 0 ]
        case $name in
        *.stl)
            check "$1 Recommends: admesh reads $name: 1920 facets" \
                grep -qE 'Number of facets *: *1920' <(admesh "$OUT/$name" 2>&1) ;;
        *.obj)
            check "$1 Recommends: $name has vertices" grep -q '^v ' "$OUT/$name"
            check "$1 Recommends: and 1920 triangles" [ "$(grep -cE '^f [0-9]+ [0-9]+ [0-9]+$' "$OUT/$name")" = 1920 ] ;;
        *.3mf)
            check "$1 Recommends: $name is a zip with 3D/3dmodel.model" python3 -c '
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    sys.exit(0 if b"<mesh>" in z.read("3D/3dmodel.model") else 1)' "$OUT/$name" ;;
        esac
    done <<<"$EXPORTS"
    in_root sh -c 'velmora-solid export --cylinders 8 -o - ' >"$WORK/stdout.stl" 2>/dev/null
    check "$1 Recommends: export -o - writes binary STL to standard output" \
        grep -qE 'Number of facets *: *[1-9]' <(admesh "$WORK/stdout.stl" 2>&1)
}

# The picture through EGL's surfaceless platform: a PNG of its size, with
# more than the background in it.
picture() {  # picture with|without
    rm -f "$OUT/p.png"
    solid picture --function 'sqrt(|1-x*x|)' --size 800x600 -o p.png
    check "$1 Recommends: picture succeeds$(sed 's/^/: /' "$WORK/err.txt")" [ "$STATUS" = 0 ]
    check "$1 Recommends: p.png is an 800 x 600 PNG" grep -qF 'PNG image data, 800 x 600,' <(file -b "$OUT/p.png")
    # The ball stands in the middle, below the axis at y = 375 its red
    # front; lit, it is shaded in many reds.
    local rgb
    rgb=$(convert "$OUT/p.png[1x1+400+430]" -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>/dev/null)
    check "$1 Recommends: the ball's front, at (400, 430), is red: $rgb" \
        awk -v rgb="$rgb" 'BEGIN { split(rgb, c, " "); exit !(c[1] > 60 && c[1] > 2 * c[2] && c[1] > 2 * c[3]) }'
    check "$1 Recommends: shaded, in more than 16 colours: $(identify -format '%k' "$OUT/p.png" 2>&1)" \
        [ "$(identify -format '%k' "$OUT/p.png" 2>/dev/null || echo 0)" -gt 16 ]
}

# The two windows on this display, through its socket bound into the root:
# each appears, is drawn, and ends on Esc with the status its page gives.
windows() {  # windows with|without
    VIEWER_PREFIX=(chroot "$ROOT" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY")
    VELMORA=/usr/bin/velmora
    start_viewer
    check "$1 Recommends: velmora's window is 600 x 400" [ "$(window_width)x$(window_height)" = 600x400 ]
    key Escape
    wait_for_exit
    check "$1 Recommends: velmora ends on Esc with 1" [ "$EXIT_STATUS" = 1 ]
    "${VIEWER_PREFIX[@]}" velmora-solid view --size 400x300 &
    VIEWER_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name '^velmora-solid$' | head -n 1)
    check "$1 Recommends: velmora-solid view opens its window" [ -n "$WINDOW" ]
    [ -n "$WINDOW" ] || return
    check "$1 Recommends: it is 400 x 300" [ "$(window_width)x$(window_height)" = 400x300 ]
    sleep 1
    key Escape
    wait_for_exit
    check "$1 Recommends: velmora-solid view ends on Esc with 0" [ "$EXIT_STATUS" = 0 ]
}

everything() {  # everything with|without
    mkdir -p "$OUT"
    plots "$1"
    exports "$1"
    picture "$1"
    windows "$1"
}

case_minbase() {
    local mirror started=$SECONDS
    mkdir -p "$ROOT"
    # debootstrap takes the first source of bookworm itself.
    mirror=$(sources | awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i == "bookworm") { print $(i - 1); exit } }')
    check "the system's apt sources name a mirror of bookworm" [ -n "$mirror" ]
    [ -n "$mirror" ] || return
    debootstrap --variant=minbase bookworm "$ROOT" "$mirror" >"$WORK/debootstrap.log" 2>&1
    check "debootstrap --variant=minbase bookworm from $mirror$(tail -n 3 "$WORK/debootstrap.log" | sed 's/^/: /')" [ $? -eq 0 ]
    [ -x "$ROOT/usr/bin/apt-get" ] || return
    echo "# debootstrap: $((SECONDS - started)) s"
    sources >"$ROOT/etc/apt/sources.list"
    bind /proc
    bind /dev
    bind /dev/pts
    bind /tmp/.X11-unix
    cp "$DEB" "$ROOT/srv/"
    local deb=/srv/${DEB##*/}
    in_root apt-get update -qq >"$WORK/apt.log" 2>&1
    in_root apt-get install -y -qq --no-install-recommends "$deb" >>"$WORK/apt.log" 2>&1
    check "apt-get install --no-install-recommends ./${DEB##*/}$(tail -n 3 "$WORK/apt.log" | sed 's/^/: /')" [ $? -eq 0 ]
    check "leaves out plplot-driver-cairo" not installed plplot-driver-cairo
    everything without
    # Removed and installed again as a user would, with apt's default.
    in_root apt-get purge -y -qq velmora >"$WORK/apt.log" 2>&1
    in_root apt-get install -y -qq "$deb" >>"$WORK/apt.log" 2>&1
    check "apt-get install ./${DEB##*/}$(tail -n 3 "$WORK/apt.log" | sed 's/^/: /')" [ $? -eq 0 ]
    check "brings plplot-driver-cairo, which the package recommends" installed plplot-driver-cairo
    everything with
    echo "# in all: $((SECONDS - started)) s"
}

run_case "$CASE"
finish
