# Drives the real viewer on the test display as a user would: real X events
# through xdotool, screenshots through ImageMagick's import.

. "$(dirname "${BASH_SOURCE[0]}")/../check.sh"

finish() {
    stop_viewer
    summary
}

# Slower runs (valgrind) stretch these.
WINDOW_TIMEOUT=10   # seconds for the window to appear
SETTLE_STEP=0.2     # seconds between two looks that must agree
EXIT_TIMEOUT=5      # seconds for the viewer to end
VIEWER_PREFIX=()    # a command to run the viewer under

start_viewer() {  # start_viewer [ARGS...]: runs it and waits for its window
    "${VIEWER_PREFIX[@]}" "$VELMORA" "$@" &
    VIEWER_PID=$!
    WINDOW=$(timeout "$WINDOW_TIMEOUT" xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1)
    if [ -z "$WINDOW" ]; then
        echo "not ok - the window did not appear"
        exit 1
    fi
    # A loaded machine may show the window a while before its first frame.
    local i
    for i in $(seq $((WINDOW_TIMEOUT * 10))); do
        shot first
        [ "$(pixel first 50 50)" = FFFFFF ] && break
        sleep 0.1
    done
    settle
}

stop_viewer() {
    if [ -n "${VIEWER_PID:-}" ] && kill -0 "$VIEWER_PID" 2>/dev/null; then
        kill "$VIEWER_PID"
        wait "$VIEWER_PID" 2>/dev/null
    fi
    VIEWER_PID=
}

alive() { kill -0 "$VIEWER_PID" 2>/dev/null; }

# CPU time the viewer has used, in clock ticks (getconf CLK_TCK a second).
ticks() { awk '{print $14 + $15}' "/proc/$VIEWER_PID/stat"; }

# Waits until the viewer has used CPU since it had T0 ticks: at most 30 s.
# How much it gets in a while is the machine's load, not the viewer's.
ticks_rise() {  # ticks_rise T0
    local end=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$end" ]; do
        [ "$(ticks)" -gt "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits for the viewer to end and sets EXIT_STATUS; run it in this shell,
# not in $(...), whose subshell cannot wait for the viewer.
wait_for_exit() {
    local i
    for i in $(seq $((EXIT_TIMEOUT * 10))); do alive || break; sleep 0.1; done
    if alive; then
        EXIT_STATUS=running
        return
    fi
    wait "$VIEWER_PID"
    EXIT_STATUS=$?
    VIEWER_PID=
}

SHOT=$(mktemp -d)
trap 'stop_viewer; rm -rf "$SHOT"' EXIT

shot() {  # shot NAME: a screenshot of the window
    import -window "$WINDOW" "$SHOT/$1.png"
}

# A digest of a rectangle of a screenshot: X Y W H from the top left.
region() {
    convert "$SHOT/$1.png" -crop "${4}x${5}+${2}+${3}" +repage rgb:- | md5sum | cut -c1-32
}

# How many pixels of the rectangle are dark (text, lines, the surface).
ink() {
    convert "$SHOT/$1.png" -crop "${4}x${5}+${2}+${3}" +repage -colorspace gray \
        -threshold 75% -format '%[fx:round(w*h*(1-mean))]' info:
}

# The colour of one pixel as RRGGBB.
pixel() {
    convert "$SHOT/$1.png" -crop "1x1+${2}+${3}" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | cut -c2-
}

# Everything but the fps figure, which changes with every frame.
scene() { region "$1" 0 0 "$(window_width)" "$(( $(window_height) * 9 / 10 ))"; }

window_width() { xwininfo -id "$WINDOW" | awk '/Width:/ {print $2}'; }
window_height() { xwininfo -id "$WINDOW" | awk '/Height:/ {print $2}'; }

# Waits until the picture holds still (at most 100 looks).
settle() {
    local before after i
    sleep "$SETTLE_STEP"
    shot settle
    before=$(scene settle)
    for i in $(seq 100); do
        sleep "$SETTLE_STEP"
        shot settle
        after=$(scene settle)
        [ "$after" = "$before" ] && return 0
        before=$after
    done
    return 1
}

click() {  # click X Y [BUTTON [COUNT]]: presses and releases at a window position
    xdotool mousemove --window "$WINDOW" "$1" "$2" click --repeat "${4:-1}" --delay 5 "${3:-1}"
}

# Real key presses: with no window manager the focus follows the pointer,
# so it goes over the window first.
key() {
    xdotool mousemove --window "$WINDOW" 300 200 key --delay 20 "$@"
}

# Button centres in the 600 x 400 window, by label.
declare -A BUTTON=(
    [Reset]="459 14" [AngleX++]="444 50" [AngleX--]="528 50" [AngleY++]="444 74"
    [AngleY--]="528 74" [AngleZ++]="444 98" [AngleZ--]="528 98" [Cyl\'s++]="444 134"
    [Cyl\'s--]="528 134" [Sect\'s++]="444 158" [Sect\'s--]="528 158" [Rotation]="459 194"
    [Revolution]="459 218" [Cyl.Anim]="459 242" [Shading]="450 278" [Function]="450 302"
    [Cyl.Mode]="450 326" [Quit]="459 362"
)
# The value text beside a button: X Y W H, six characters wide.
declare -A VALUE=(
    [AngleX--]="570 43 30 14" [AngleY--]="570 67 30 14" [AngleZ--]="570 91 30 14"
    [Cyl\'s--]="570 127 30 14" [Sect\'s--]="570 151 30 14" [Rotation]="516 187 48 14"
    [Revolution]="516 211 48 14" [Cyl.Anim]="516 235 48 14" [Shading]="498 271 64 14"
    [Function]="498 295 104 14" [Cyl.Mode]="498 319 64 14"
)

# Waits until the angle beside AngleY-- has changed twice, as each frame of
# Rotation changes it: a window just mapped may show its first frame only
# after the first look. At most 30 s, for a loaded machine draws few.
turns() {
    local end=$((SECONDS + 30)) changes=0 before after
    shot turn
    before=$(value turn AngleY--)
    while [ "$SECONDS" -lt "$end" ]; do
        sleep 0.1
        shot turn
        after=$(value turn AngleY--)
        [ "$after" != "$before" ] && changes=$((changes + 1))
        [ "$changes" -ge 2 ] && return 0
        before=$after
    done
    return 1
}

press() {  # press LABEL [COUNT]
    # shellcheck disable=SC2086
    click ${BUTTON[$1]} 1 "${2:-1}"
}

value() {  # value SHOT LABEL: digest of the value text beside the button
    # shellcheck disable=SC2086
    region "$1" ${VALUE[$2]}
}

# "active" is six characters, "off" three: ink past the third means active.
active() {  # active SHOT LABEL
    local x y
    read -r x y _ _ <<<"${VALUE[$2]}"
    [ "$(ink "$1" $((x + 26)) "$y" 22 14)" -gt 0 ]
}
