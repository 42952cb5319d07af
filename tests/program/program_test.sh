#!/usr/bin/env bash
# The real program under Xvfb: program_test.sh VIEWER CASE CLOSE_WINDOW, or
# program_test.sh --list for the cases.
set -u
. "$(dirname "$0")/lib.sh"
list_cases "$@"
VELMORA=$1
CASE=$2
CLOSE_WINDOW=$3

case_startup() {
    start_viewer
    shot start
    check "white background" [ "$(pixel start 50 50)" = FFFFFF ]
    check "the y axis at a third of the width is green" [ "$(pixel start 200 40)" = 00FF00 ]
    check "the x axis at half the height is green" [ "$(pixel start 40 200)" = 00FF00 ]
    check "the surface is drawn" [ "$(ink start 100 100 200 200)" -gt 10000 ]
    check "the panel frames are drawn" [ "$(ink start 405 0 195 370)" -gt 2000 ]
    check "the fps figure is drawn" [ "$(ink start 30 365 100 20)" -gt 20 ]
}

case_buttons() {
    start_viewer
    shot start
    press "Cyl's++"
    settle
    shot more
    check "Cyl's++ changes the count beside Cyl's--" [ "$(value start "Cyl's--")" != "$(value more "Cyl's--")" ]
    check "and the surface" [ "$(region start 90 90 220 220)" != "$(region more 90 90 220 220)" ]
    press "Cyl's--"
    settle
    shot back
    check "Cyl's-- brings back the start-up picture" [ "$(scene start)" = "$(scene back)" ]
    press "AngleX++"
    settle
    shot turned
    check "AngleX++ changes the angle shown" [ "$(value start AngleX--)" != "$(value turned AngleX--)" ]
    press "AngleX--"
    press Function
    settle
    shot function
    check "Function changes its value" [ "$(value start Function)" != "$(value function Function)" ]
    check "and the curve" [ "$(region start 90 90 220 220)" != "$(region function 90 90 220 220)" ]
    press Function 3
    press Shading
    settle
    shot unlit
    check "Shading unlit shows the faces flat red" [ "$(pixel unlit 120 150)" = FF0000 ]
    press Shading
    settle
    shot lit
    check "four functions and two shadings later, the start-up picture" [ "$(scene start)" = "$(scene lit)" ]
}

# 99 cylinders by 99 sections, stepped: the animations take long enough to
# be seen running.
largest_surface() {
    press "Cyl's++" 89
    press "Sect's++" 92
    press Cyl.Mode
    settle
}

wait_until() {  # wait_until active|off LABEL: at most 60 s
    local i
    for i in $(seq 600); do
        shot anim
        if active anim "$2"; then
            [ "$1" = active ] && return 0
        else
            [ "$1" = off ] && return 0
        fi
        sleep 0.1
    done
    return 1
}

case_animations() {
    start_viewer
    largest_surface
    shot large
    check "the value shows off at rest" not active large Revolution
    press Revolution
    check "Revolution shows active" wait_until active Revolution
    check "Revolution runs back to off" wait_until off Revolution
    settle
    shot revolved
    check "and the whole surface is back" [ "$(scene large)" = "$(scene revolved)" ]
    press Cyl.Anim
    check "Cyl.Anim shows active" wait_until active Cyl.Anim
    check "Cyl.Anim runs back to off" wait_until off Cyl.Anim
    settle
    shot grown
    check "and the surface is grown to 99 again" [ "$(scene large)" = "$(scene grown)" ]
}

case_rotation() {
    start_viewer
    shot start
    press Rotation
    sleep 0.5
    shot a
    sleep 0.5
    shot b
    check "y turns" [ "$(value a AngleY--)" != "$(value b AngleY--)" ]
    check "z turns" [ "$(value a AngleZ--)" != "$(value b AngleZ--)" ]
    check "x does not" [ "$(value a AngleX--)" = "$(value b AngleX--)" ]
    check "the model turns" [ "$(region a 0 0 400 360)" != "$(region b 0 0 400 360)" ]
    press Rotation
    check "Rotation again stops it" settle
    press Reset
    settle
    shot reset
    check "Reset returns to the start-up picture" [ "$(scene start)" = "$(scene reset)" ]
}

case_quit_escape() {
    start_viewer
    key Escape
    wait_for_exit
    check "Esc exits with status 1" [ "$EXIT_STATUS" = 1 ]
}

case_quit_right() {
    start_viewer
    click 100 300 3
    wait_for_exit
    check "a right-button press exits with status 1" [ "$EXIT_STATUS" = 1 ]
}

case_quit_button() {
    start_viewer
    press Quit
    wait_for_exit
    check "Quit exits with status 1" [ "$EXIT_STATUS" = 1 ]
}

case_close() {
    start_viewer
    "$CLOSE_WINDOW" "$WINDOW"
    wait_for_exit
    check "closing the window ends it with status 0" [ "$EXIT_STATUS" = 0 ]
}

case_ignored_input() {
    start_viewer
    shot start
    key a q space Return F1 Delete
    click 491 50          # between AngleX++ and AngleX--
    click 459 30          # between Reset and the angles
    click 100 100         # the model
    click 444 134 2       # middle button on Cyl's++
    click 444 134 4       # wheel
    sleep 0.5
    shot after
    check "keys, the middle button, the wheel and gaps change nothing" [ "$(scene start)" = "$(scene after)" ]
    check "and the viewer still runs" alive
}

case_resize() {
    start_viewer
    xdotool windowsize --sync "$WINDOW" 1200 800
    settle
    shot big
    check "the window is 1200 x 800" [ "$(window_width)x$(window_height)" = 1200x800 ]
    check "the picture stretches: the y axis is at 400" [ "$(pixel big 400 80)" = 00FF00 ]
    click 444 134         # where Cyl's++ lay in the 600 x 400 window: now empty
    settle
    shot old_place
    check "a click on the old place of Cyl's++ does nothing" [ "$(scene big)" = "$(scene old_place)" ]
    click 888 268         # where Cyl's++ is drawn now
    settle
    shot new_place
    check "a click where Cyl's++ is drawn raises the count" \
        [ "$(region big 1140 250 60 30)" != "$(region new_place 1140 250 60 30)" ]
    # 601 x 399: the bottom frame row of Cyl's++ is window row 143.
    xdotool windowsize --sync "$WINDOW" 601 399
    settle
    shot odd
    check "at 601 x 399 the bottom edge of Cyl's++ is on row 143" [ "$(ink odd 420 143 40 1)" -gt 30 ]
    check "and row 144 below it is empty" [ "$(ink odd 420 144 40 1)" -eq 0 ]
    click 444 144
    settle
    shot below
    check "a click on the row below the edge does nothing" [ "$(scene odd)" = "$(scene below)" ]
    click 444 143
    settle
    shot edge
    check "a click on the edge row raises the count" [ "$(value below "Cyl's--")" != "$(value edge "Cyl's--")" ]
}

# The colours in a rectangle of a screenshot, as RRGGBB words: X Y W H.
colours() {
    convert "$SHOT/$1.png" -crop "${4}x${5}+${2}+${3}" +repage -unique-colors -depth 8 txt:- |
        grep -o '#[0-9A-F]\{6\}' | cut -c2- | sort | tr '\n' ' ' | sed 's/ $//'
}

case_panel_black() {
    start_viewer
    shot lit
    press Shading
    settle
    shot unlit
    local s
    for s in lit unlit; do
        check "$s: the panel is black on white" [ "$(colours $s 402 0 198 380)" = "000000 FFFFFF" ]
        check "$s: so is the fps figure" [ "$(colours $s 28 365 102 20)" = "000000 FFFFFF" ]
    done
    check "the lit panel is the unlit one above Shading" [ "$(region lit 402 0 198 265)" = "$(region unlit 402 0 198 265)" ]
    check "and below it" [ "$(region lit 402 290 198 90)" = "$(region unlit 402 290 198 90)" ]
}

# Rotation on, then the window unmapped: nothing is drawn and no CPU used;
# mapped again, it turns on.
case_hidden() {
    start_viewer
    press Rotation
    sleep 0.5
    local t0 t1
    xdotool windowunmap --sync "$WINDOW"
    sleep 0.5
    t0=$(ticks)
    sleep 2
    t1=$(ticks)
    echo "# unmapped, rotating: $((t1 - t0)) ticks of $(getconf CLK_TCK) a second in 2 s"
    check "unmapped, it uses under 2% of a core" [ $(((t1 - t0) * 100)) -lt $((2 * 2 * $(getconf CLK_TCK))) ]
    t0=$(ticks)
    xdotool windowmap --sync "$WINDOW"
    check "mapped again, it turns again" turns
    check "and its ticks rise again" ticks_rise "$t0"
}

case_idle_cpu() {
    start_viewer
    sleep 1
    local t0 t1
    t0=$(ticks)
    sleep 4
    t1=$(ticks)
    echo "# at rest: $((t1 - t0)) ticks of $(getconf CLK_TCK) a second in 4 s"
    check "at rest it uses under 2% of a core" [ $(((t1 - t0) * 100)) -lt $((2 * 4 * $(getconf CLK_TCK))) ]
    press Rotation
    check "with Rotation on, frames follow" turns
    check "and the ticks count them" ticks_rise "$t1"
}

case_bad_display() {
    local start out status ms
    start=$(date +%s%N)
    out=$(timeout 20 "$VELMORA" -display :4242 2>&1)
    status=$?
    ms=$((($(date +%s%N) - start) / 1000000))
    echo "# status $status after $ms ms: $out"
    check "a -display that does not exist fails" [ "$status" -eq 1 ]
    check "at once" [ "$ms" -lt 5000 ]
    check "and says which display" grep -q "failed to open display ':4242'" <<<"$out"
}

# The start-up picture and a clean Esc, whatever else the command line holds.
starts_as_usual() {  # starts_as_usual WHAT ARGS...
    local what=$1
    shift
    start_viewer "$@"
    shot odd
    check "$what: the window is 600 x 400" [ "$(window_width)x$(window_height)" = 600x400 ]
    check "$what: the start-up picture" [ "$(scene odd)" = "$REFERENCE" ]
    key Escape
    wait_for_exit
    check "$what: Esc still exits with 1" [ "$EXIT_STATUS" = 1 ]
}

case_odd_arguments() {
    start_viewer
    shot plain
    REFERENCE=$(scene plain)
    stop_viewer
    starts_as_usual "unknown options" --no-such-option -x foo -- bar
    starts_as_usual "a 100000-character argument" "$(head -c 100000 /dev/zero | tr '\0' a)"
    starts_as_usual "GLUT's own -sync" -sync
}

case_bad_geometry() {
    start_viewer
    shot plain
    REFERENCE=$(scene plain)
    stop_viewer
    starts_as_usual "-geometry abc" -geometry abc
    starts_as_usual "-geometry 0x0+0+0" -geometry 0x0+0+0
    starts_as_usual "-geometry 99999x99999-99999-99999" -geometry 99999x99999-99999-99999
    local out status
    out=$(timeout 20 "$VELMORA" -geometry 2>&1)
    status=$?
    check "-geometry without its value is refused with status 1" [ "$status" -eq 1 ]
    check "and a message" grep -q 'geometry' <<<"$out"
}

# A few thousand random X events from outside: motion, left and middle
# presses and releases anywhere but on Quit, the wheel, keys but Esc.
case_hostile_events() {
    start_viewer
    RANDOM=${VELMORA_HOSTILE_SEED:-4242}
    local keys=(a b q x z 1 9 space Return Tab BackSpace Delete F1 F12 Left Up shift+a ctrl+c alt+x)
    local batch event x y sent=yes
    for batch in $(seq 20); do
        local commands=()
        for event in $(seq 150); do
            x=$((RANDOM % 640))  # past the right and bottom edges too
            y=$((RANDOM % 440))
            case $((RANDOM % 8)) in
            0 | 1) commands+=(mousemove --window "$WINDOW" "$x" "$y") ;;
            2 | 3)
                if [ "$x" -ge 400 ] && [ "$x" -le 520 ] && [ "$y" -ge 345 ] && [ "$y" -le 380 ]; then
                    commands+=(mousemove --window "$WINDOW" "$x" 200)  # not on Quit
                else
                    commands+=(mousemove --window "$WINDOW" "$x" "$y" mousedown 1 mouseup 1)
                fi
                ;;
            4) commands+=(mousemove --window "$WINDOW" "$x" "$y" mousedown 2 mouseup 2) ;;
            5) commands+=(mousemove --window "$WINDOW" "$x" "$y" mousedown $((4 + RANDOM % 2)) mouseup $((4 + RANDOM % 2))) ;;
            6) commands+=(mousemove --window "$WINDOW" "$x" "$y" mousedown 2 mousemove --window "$WINDOW" "$y" "$x" mouseup 2) ;;
            7) commands+=(mousemove --window "$WINDOW" 300 200 key "${keys[RANDOM % ${#keys[@]}]}") ;;
            esac
        done
        xdotool "${commands[@]}" >/dev/null || sent=no
        alive || break
    done
    check "xdotool took every event" [ "$sent" = yes ]
    check "3000 hostile events leave it running" alive
    press Reset
    check "Reset then brings it to rest" settle
    key Escape
    wait_for_exit
    check "and Esc exits with 1" [ "$EXIT_STATUS" = 1 ]
}

# Start-up and a session of clicks and animations under memcheck.
case_valgrind_session() {
    local log=$SHOT/valgrind.log
    VIEWER_PREFIX=(valgrind --error-exitcode=99 --leak-check=full --keep-debuginfo=yes
                   --suppressions="$(dirname "$0")/valgrind.supp" --log-file="$log")
    WINDOW_TIMEOUT=120 SETTLE_STEP=2 EXIT_TIMEOUT=120
    start_viewer
    press "Cyl's++"
    press "Sect's--"
    press Cyl.Mode
    press Function
    press Shading
    settle
    press Revolution
    press Cyl.Anim
    settle
    press Shading
    press Cyl.Mode
    press Rotation
    sleep 3
    press Reset
    settle
    key Escape
    wait_for_exit
    check "memcheck finds no errors, and Esc still exits with 1" [ "$EXIT_STATUS" = 1 ]
    grep -E 'ERROR SUMMARY|definitely lost|frees' "$log" | sed 's/^==[0-9]*== /# /'
}

run_case "$CASE"
finish
