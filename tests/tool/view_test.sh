#!/usr/bin/env bash
# velmora-solid view and picture, looked at pixel by pixel: view_test.sh
# VELMORA_SOLID CASE, the view cases on an X display of their own, the
# picture ones with none; view_test.sh --list names the cases.
#
# The setting is a cylinder, f = 1 on [-1, 1], with 60 sections, in an
# 800 x 600 frame. Worked out by hand: the readout's 7 lines of 20 pixels
# and a half line leave the scene 800 x 450 below them, centred at pixel
# (400, 375); the scene's ball, 1.05 times the half diagonal of the box
# [-1, 1]^3, is 1.05 sqrt 3 = 1.8187 units to each side of the height, so
# a unit is 225 / 1.8187 = 123.72 pixels. The start view turns the solid
# 25 degrees about the vertical, its right end forward: (x, y, z) shows at
# x' = 0.906 x - 0.423 z, y' = y. So at y' = -0.3 the right end's face
# covers x' = 1.1 (pixel 536, 412); the side is in front at (0, -0.5)
# (400, 437) and at x' = -1.2 (251, 412); the outline ends at x' = -1.309,
# so x' = -1.45 (220, 412) is background; the curve y = 1 runs along
# y' = 1 (row 251) from x' = -0.906 to 0.906, so (350, 251) is on it.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../check.sh"
list_cases "$@"
TOOL=$(realpath "$1")
WORK=$(mktemp -d)
cd "$WORK" || exit 1
VIEW_PID=
trap 'stop_view; cd /; rm -rf "$WORK"' EXIT
SETTING=(--function 1 --sections 60)

stop_view() {
    if [ -n "$VIEW_PID" ] && kill -0 "$VIEW_PID" 2>/dev/null; then kill "$VIEW_PID"; wait "$VIEW_PID" 2>/dev/null; fi
    VIEW_PID=
}

probe() {  # probe FILE X Y KIND [WHAT]
    local seen
    seen=$(pixel_kind "$1" "$2" "$3")
    check "${5:-$1} at ($2, $3) is $4 (is $seen)" [ "$seen" = "$4" ]
}

# The start view's probes, as the comment above works them out.
start_probes() {  # start_probes FILE
    probe "$1" 536 412 blue "the right end"
    probe "$1" 400 437 red "the side"
    probe "$1" 251 412 red "the side at the left"
    probe "$1" 220 412 white "the background"
    probe "$1" 350 251 green "the curve"
}

differing() {  # differing A B: how many pixels differ
    compare -metric AE "$1" "$2" /dev/null 2>&1 | cut -d' ' -f1
}

# The readout's band: the top 150 rows.
band() {  # band FILE
    convert "$1" -crop 800x150+0+0 +repage rgb:- | md5sum | cut -c1-32
}

picture() {  # picture FILE [OPTIONS]: with no display; --sections in OPTIONS replaces the setting's
    local out=$1 setting=("${SETTING[@]}")
    shift
    [[ " $* " == *" --sections "* ]] && setting=(--function 1)
    env -u DISPLAY "$TOOL" picture "${setting[@]}" --size 800x600 "$@" -o "$out" 2>/dev/null
}

start_view() {  # start_view [OPTIONS]
    "$TOOL" view "$@" 2>"$WORK/stderr" &
    VIEW_PID=$!
    WINDOW=$(timeout 10 xdotool search --sync --onlyvisible --name '^velmora-solid$' | head -n 1)
    [ -n "$WINDOW" ] || { echo "not ok - the window did not appear"; exit 1; }
    sleep 0.5
}

# With no window manager the focus follows the pointer: over the window first.
key() { xdotool mousemove --window "$WINDOW" 5 5 key --delay 30 "$@"; }

# The window's frame as its p key saves it, into FILE: the next
# velmora-solid-N.png, whose name the view prints.
saved() {  # saved FILE
    local before
    before=$(wc -l <"$WORK/stderr")
    key p
    local i
    for i in $(seq 50); do [ "$(wc -l <"$WORK/stderr")" -gt "$before" ] && break; sleep 0.1; done
    local name
    name=$(tail -n 1 "$WORK/stderr" | sed -n 's/^wrote \(velmora-solid-[0-9]*\.png\)$/\1/p')
    [ -n "$name" ] && mv "$name" "$1"
}

ticks() { awk '{print $14 + $15}' "/proc/$VIEW_PID/stat"; }
# Ticks of CPU in 2 s, under 2% of a core.
quiet() {
    local t0
    t0=$(ticks)
    sleep 2
    [ $((($(ticks) - t0) * 100)) -lt $((2 * 2 * $(getconf CLK_TCK))) ]
}
busy() {
    local t0
    t0=$(ticks)
    sleep 1
    [ "$(ticks)" -gt "$t0" ]
}

case_picture() {
    picture start.png
    check "picture writes 800x600" [ "$(identify -format %wx%h start.png)" = 800x600 ]
    start_probes start.png
    env -u DISPLAY "$TOOL" picture "${SETTING[@]}" --size 1000x500 -o big.png 2>/dev/null
    check "and 1000x500 when asked" [ "$(identify -format %wx%h big.png)" = 1000x500 ]
    env -u DISPLAY "$TOOL" picture "${SETTING[@]}" -o default.png 2>/dev/null
    check "and 1600x1200 by default" [ "$(identify -format %wx%h default.png)" = 1600x1200 ]
    picture clear.png --transparent
    check "--transparent: the background's alpha is 0" \
        [ "$(convert clear.png -crop 1x1+220+412 -format '%[fx:round(255*a)]' info:)" = 0 ]
    check "and the solid's is 255" [ "$(convert clear.png -crop 1x1+400+437 -format '%[fx:round(255*a)]' info:)" = 255 ]
}

# --turn about the vertical: +25 degrees puts the axis across the screen,
# both ends edge on, so x' = 1.1 is background; -40 brings the right end
# to 65 degrees, its face an ellipse about x' = cos 65 = 0.423 with half
# width sin 65 = 0.906, which covers (0, -0.5).
# The same cylinder turned about y = 2: a tube of radii 1 and 2 about that
# line. Its readout has 8 lines, so the scene is 800 x 430 about (400, 385);
# the box [-1, 1] x [0, 4] x [-2, 2] about (0, 2, 0) has a half diagonal of
# 3, so a unit is 215 / 3.15 = 68.25 pixels. The tube's top half shows at
# y' = 1.5 (row 283): its side at x' = 0.3 (420), its right end at
# x' = 0.906 (462); above its top, y' = 2.3 (row 228), is background.
case_picture_about_a_line() {
    picture line.png --axis y=2
    probe line.png 420 283 red "the tube's side, above the line"
    probe line.png 462 283 blue "the tube's right end"
    probe line.png 420 228 white "above the tube"
}

case_picture_turn() {
    picture a.png --turn 0,25,0
    probe a.png 536 412 white "turned 25 degrees, past the right end"
    picture b.png --turn 0,-40,0
    probe b.png 400 437 blue "turned -40 degrees, the right end"
}

case_picture_refusals() {
    local args status
    while IFS='|' read -r args status; do
        # shellcheck disable=SC2086
        env -u DISPLAY "$TOOL" picture $args >/dev/null 2>&1
        check "picture $args: status $status" [ $? -eq "$status" ]
    done <<'ROWS'
|2
-o a.svg|2
-o -|2
-o a.png --turn 1,2|2
-o a.png --turn 1,2,400|2
-o a.png --size 100x100|2
-o no/such/folder/a.png|1
ROWS
    check "and no file is left" [ -z "$(find . -name '*.png')" ]
    env -u DISPLAY "$TOOL" view >/dev/null 2>err.txt
    check "view with no display: status 1" [ $? -eq 1 ]
    check "in one line that says so" grep -qx 'velmora-solid: cannot write a window: no display (DISPLAY is not set); picture draws the same with none' err.txt
}

case_view_window() {
    start_view "${SETTING[@]}" --size 640x480
    check "the window is 640 wide" [ "$(xwininfo -id "$WINDOW" | awk '/Width:/ {print $2}')" = 640 ]
    check "and 480 high" [ "$(xwininfo -id "$WINDOW" | awk '/Height:/ {print $2}')" = 480 ]
    local screen size
    screen=$(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
    key f
    sleep 0.5
    size=$(window_size "$WINDOW")
    check "f: full screen, $screen (is $size)" [ "$size" = "$screen" ]
    saved full.png
    check "and the frame it saves is as large" [ "$(identify -format %wx%h full.png)" = "$screen" ]
    key f
    sleep 0.5
    size=$(window_size "$WINDOW")
    check "f again: back to 640x480 (is $size)" [ "$size" = 640x480 ]
    key Escape
    await_exit "$VIEW_PID"
    check "Esc ends it with status 0 (was $EXIT_STATUS)" [ "$EXIT_STATUS" = 0 ]
    [ "$EXIT_STATUS" = running ] || VIEW_PID=
}

case_view_probes() {
    start_view "${SETTING[@]}"
    saved one.png
    check "p saves velmora-solid-1.png, named on standard error" grep -qx 'wrote velmora-solid-1.png' stderr
    start_probes one.png
    import -window "$WINDOW" shot.png
    convert one.png -crop "$(identify -format '%wx%h' shot.png)+1+1" +repage cut.png
    check "the saved frame is the window's" [ "$(differing shot.png cut.png)" = 0 ]
    picture pic.png
    check "the picture of the same setting is the same frame" [ "$(differing one.png pic.png)" = 0 ]
    saved two.png
    check "the next is velmora-solid-2.png" grep -qx 'wrote velmora-solid-2.png' stderr
}

# A drag from the middle of the scene d pixels right turns about the
# vertical by asin(d / 225), 225 the trackball's radius: 95 pixels is
# 25 degrees, -145 is -40, as --turn does above.
case_view_drag() {
    start_view "${SETTING[@]}"
    local d x y want
    while read -r d x y want; do
        key 0
        xdotool mousemove --window "$WINDOW" 400 375 mousedown 1 mousemove --window "$WINDOW" $((400 + d)) 375 \
            sleep 0.1 mouseup 1
        saved drag.png
        probe drag.png "$x" "$y" "$want" "dragged $d pixels"
    done <<'ROWS'
95 536 412 white
-145 400 437 blue
ROWS
    key 0
    saved back.png
    start_probes back.png
}

# A notch of the wheel zooms in by 1.25: pixel (220, 412) then shows
# x' = -180 / 154.65 = -1.164, y' = -0.239, on the side.
case_view_wheel() {
    start_view "${SETTING[@]}"
    xdotool mousemove --window "$WINDOW" 400 375 click 4
    saved zoom.png
    probe zoom.png 220 412 red "zoomed in"
    xdotool mousemove --window "$WINDOW" 400 375 click --delay 300 1 click 1
    saved back.png
    probe back.png 220 412 white "a double click: the start view"
}

case_view_cylinders() {
    start_view "${SETTING[@]}"
    picture c9.png --cylinders 9
    picture c10.png
    picture c11.png --cylinders 11
    key c
    saved up.png
    check "c: the readout of 11 cylinders" [ "$(band up.png)" = "$(band c11.png)" ]
    check "which is not that of 10" [ "$(band up.png)" != "$(band c10.png)" ]
    key C C
    saved down.png
    check "C twice: the readout of 9" [ "$(band down.png)" = "$(band c9.png)" ]
}

# Each key's frame is the picture of the setting it gives; the key after
# it goes back. Unlit, the colours are the viewer's own, exactly.
case_view_keys() {
    start_view "${SETTING[@]}"
    local keys back options
    while read -r keys back options; do
        key "$keys"
        saved key.png
        rm -f want.png
        # shellcheck disable=SC2086
        picture want.png $options
        check "$keys: the frame of $options" [ "$(differing key.png want.png)" = 0 ]
        key "$back"
    done <<'ROWS'
s S --sections 61
S s --sections 59
m M --mode centered
M m --mode trapezoid
ROWS
    key l
    saved unlit.png
    check "l: unlit, the side is FF0000" [ "$(convert unlit.png -crop 1x1+400+437 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')" = "#FF0000" ]
    check "and the end 0000FF" [ "$(convert unlit.png -crop 1x1+536+412 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')" = "#0000FF" ]
    key h
    saved bare.png
    check "h: the help line is gone" [ "$(convert bare.png -crop 800x50+0+550 +repage -format '%[fx:mean]' info:)" = 1 ]
    key h
    saved help.png
    check "h again: it is back" [ "$(convert help.png -crop 800x50+0+550 +repage -format '%[fx:mean]' info:)" != 1 ]
}

case_view_animations() {
    start_view "${SETTING[@]}"
    saved whole.png
    local k
    for k in r g; do
        key "$k"
        sleep 0.5
        saved early.png
        check "$k: half a second in, the solid is not whole" [ "$(differing early.png whole.png)" != 0 ]
        sleep 2
        saved end.png
        check "$k: it ends in the whole solid" [ "$(differing end.png whole.png)" = 0 ]
    done
}

case_view_idle_cpu() {
    start_view "${SETTING[@]}"
    sleep 0.5
    check "at rest it uses under 2% of a core" quiet
    key space
    check "spinning, it works" busy
    xdotool windowunmap --sync "$WINDOW"
    sleep 0.3
    check "hidden, spinning, under 2% of a core" quiet
    xdotool windowmap --sync "$WINDOW"
    check "shown again, it spins again" busy
}

run_case "$2"
stop_view
summary
