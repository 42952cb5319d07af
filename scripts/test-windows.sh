#!/usr/bin/env bash
# The Windows installer as a user meets it, under wine on an Xvfb display
# of its own: a silent install, the Start menu, the viewer's picture and
# clicks, velmora-solid's view dragged and saved and its picture,
# velmora-solid beside the
# Linux build of the same sources, and a silent uninstall that leaves
# nothing; an upgrade from an older-numbered installer, and the MSI
# installed, upgraded and removed by msiexec. Builds the installer first
# (scripts/package-windows.sh). LINUX_BUILD_DIR names the Linux build to
# compare with (build/, built if need be).
set -u
cd "$(dirname "$0")/.."
. scripts/lib.sh
. tests/check.sh
need_packages wine wine64 xvfb xdotool imagemagick x11-utils icoutils binutils wixl msitools faketime
log=$(mktemp)
if ! bash scripts/package-windows.sh >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
rm -f "$log"
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
installer=$(cd "${DIST_DIR:-dist}" && pwd)/velmora-$version-win64.exe
msi=${installer%.exe}.msi
top=$(cd "${WINDOWS_BUILD_DIR:-build-windows}" && pwd)
stage=$top/_CPack_Packages/win64/NSIS/velmora-$version-win64
WORK=$(mktemp -d)

# An older-numbered installer and MSI of the same programs, to upgrade
# from: cpack again on a copy of its settings with the version changed, and
# the MSI's source written for that version, its tree with one file more
# that the newer one no longer ships. Made while the Linux build compiles.
old_version=$((${version%%.*} - 1)).9.0
old=$WORK/old
old_only=CHANGES-$old_version.txt
make_old() {
    mkdir -p "$old" &&
    sed "s/${version//./\\.}/$old_version/g" "$top/CPackConfig.cmake" >"$old/CPackConfig.cmake" &&
    (cd "$old" && cpack --config CPackConfig.cmake -B "$old" >/dev/null) &&
    cmake -DVERSION="$old_version" -DVENDOR="The Velmora developers" -DOUTPUT="$old/velmora.wxs" -P cmake/msi.cmake &&
    cp -r "$stage" "$old/stage" && echo "$old_version" >"$old/stage/$old_only" &&
    bash scripts/msi-windows.sh "$old/velmora.wxs" "$old/stage" "$top/generated/velmora.ico" "$old/velmora-$old_version-win64.msi"
}
make_old >"$WORK/old.log" 2>&1 &
old_pid=$!
linux=${LINUX_BUILD_DIR:-build}
BUILD_TARGET=velmora-solid build_velmora "$linux" || exit 1

# The same commit built again in a folder of its own, beside the tests,
# with the libraries already built: its installer must be the same bytes.
again=$top-again
rm -rf "$again"
mkdir -p "$again"
ln -s "$top/deps" "$again/deps"
ln -s "$top/apt" "$again/apt"
WINDOWS_BUILD_DIR=$again DIST_DIR=$again/dist bash scripts/package-windows.sh >"$again/log" 2>&1 &
again_pid=$!

start_xvfb
# The prefix's wine processes, the Xvfb and the scratch folder go at exit.
trap 'wineserver -k 2>/dev/null; kill $XVFB_PID 2>/dev/null; wait $XVFB_PID 2>/dev/null; rm -rf "$WORK"; kill $again_pid 2>/dev/null' EXIT

# A prefix of our own, made anew each run from a first boot kept beside it;
# no menu builder, so nothing reaches the user's desktop or menus.
export WINEDLLOVERRIDES="winemenubuilder.exe=d" WINEDEBUG=-all
export WINEPREFIX=$top/wine-test
base=$top/wine-base
if [ ! -e "$base/.booted" ]; then
    rm -rf "$base"
    WINEPREFIX=$base timeout 300 wine wineboot --init >/dev/null 2>&1
    WINEPREFIX=$base timeout 60 wineserver -w
    touch "$base/.booted"
fi
rm -rf "$WINEPREFIX"
cp -a "$base" "$WINEPREFIX"
drive=$WINEPREFIX/drive_c
app="$drive/Program Files/Velmora"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmora"

# Waits until every process of the prefix has ended: the uninstaller
# starts a copy of itself and returns at once.
settle_wine() { timeout 120 wineserver -w; }

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
vendor_key='HKLM\Software\The Velmora developers'

# The Add/Remove entry of the NSIS installer, value by value with its type
# as Windows documents them: check_entry FOLDER UNIX_FOLDER VERSION. The
# size is the installed files' in KiB.
check_entry() {
    local dir=$1 unix=$2 ver=$3 entry kib name type value
    entry=$(wine reg query "$uninstall_key\Velmora" 2>/dev/null | tr -d '\r')
    kib=$(find "$unix" -type f -printf '%s\n' | awk '{s += $1} END {printf "0x%x", int(s / 1024)}')
    while IFS='|' read -r name type value; do
        check "Add/Remove Programs: $name $type $value" grep -qxF "    $name    $type    $value" <<<"$entry"
    done <<EOF
DisplayName|REG_SZ|Velmora
DisplayVersion|REG_SZ|$ver
Publisher|REG_SZ|The Velmora developers
DisplayIcon|REG_SZ|$dir\bin\velmora.exe
InstallLocation|REG_SZ|$dir
UninstallString|REG_SZ|"$dir\Uninstall.exe"
QuietUninstallString|REG_SZ|"$dir\Uninstall.exe" /S
NoModify|REG_DWORD|0x1
NoRepair|REG_DWORD|0x1
EstimatedSize|REG_DWORD|$kib
EOF
}

# The names of the Add/Remove entries whose DisplayName is Velmora, one a
# line, and their DisplayVersion after a space.
velmora_entries() {
    wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk '
        /^HKEY/ { key = $0; sub(/.*\\/, "", key); name = ""; ver = ""; next }
        /^ +DisplayName +REG_SZ +Velmora$/ { name = key }
        /^ +DisplayVersion +REG_SZ / { ver = $3 }
        /^$/ { if (name != "") print name " " ver; name = "" }
        END { if (name != "") print name " " ver }'
}

# Nothing of Velmora left: check_removed UNIX_FOLDER [START_MENU_FOLDER].
check_removed() {
    check "nothing is left in ${1#"$drive/"}" [ ! -e "$1" ]
    check "nor in the Start menu" [ ! -e "${2:-$menu}" ]
    check "Add/Remove Programs no longer lists it" [ -z "$(velmora_entries)" ]
    check "and the vendor's registry key is gone" not quietly wine reg query "$vendor_key"
}

# A command's own output hidden: a redirect after check would hide the
# check's line too.
quietly() { "$@" >/dev/null 2>&1; }

case_install() {
    timeout 120 wine "$installer" /S
    check "the installer ends with status 0" [ $? -eq 0 ]
    settle_wine
    check "velmora.exe is installed" [ -f "$app/bin/velmora.exe" ]
    check "velmora-solid.exe is installed" [ -f "$app/bin/velmora-solid.exe" ]
    local exe sizes
    sizes=$(wrestool -x -t 14 "$installer" 2>/dev/null >"$WORK/icon.ico" &&
            icotool -l "$WORK/icon.ico" 2>/dev/null | grep -o -- '--width=[0-9]*' | sort | tr '\n' ' ')
    check "the installer has the Velmora icon" [ "$sizes" = "--width=256 --width=48 " ]
    for exe in velmora velmora-solid; do
        # freeglut takes its windows' icon from the group named GLUT_ICON.
        check "$exe.exe has the icon GLUT_ICON" grep -qF "name='GLUT_ICON'" <(wrestool -l "$app/bin/$exe.exe" 2>&1)
        sizes=$(wrestool -x -t 14 -n GLUT_ICON "$app/bin/$exe.exe" 2>/dev/null >"$WORK/icon.ico" &&
                icotool -l "$WORK/icon.ico" 2>/dev/null | grep -o -- '--width=[0-9]*' | tr '\n' ' ')
        check "of 48 and 256 pixels" [ "$sizes" = "--width=48 --width=256 " ]
        check "$exe.exe has the version $version" \
            grep -qx "$version" <(wrestool -x --raw -t 16 "$app/bin/$exe.exe" 2>/dev/null | strings -a -el)
    done
    # The installer's own version, as Explorer's properties show it: the
    # strings, then the fixed part's four numbers (minor, major, build,
    # patch as little-endian words after the 0xFEEF04BD signature).
    local info name value at
    info=$(wrestool -x --raw -t 16 "$installer" 2>/dev/null | strings -a -el)
    while IFS='|' read -r name value; do
        check "the installer's $name is $value" [ "$(sed -n "/^$name\$/{n;p;q}" <<<"$info")" = "$value" ]
    done <<EOF
ProductName|Velmora
CompanyName|The Velmora developers
FileDescription|Velmora $version installer
FileVersion|$version
ProductVersion|$version
LegalCopyright|$(grep -m 1 '^Copyright' LICENSE)
EOF
    wrestool -x --raw -t 16 "$installer" >"$WORK/version.res" 2>/dev/null
    at=$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe' "$WORK/version.res" | head -n 1 | cut -d: -f1)
    value=$(od -An -tu2 -j $((${at:-0} + 8)) -N 8 "$WORK/version.res" 2>/dev/null | awk '{print $2 "." $1 "." $4 "." $3}')
    check "and its file version $value is $version.0" [ "$value" = "$version.0" ]
    check "the licence is installed as LICENSE.txt, with CRLF line ends" cmp -s <(sed 's/$/\r/' LICENSE) "$app/LICENSE.txt"
    check "the users' README as README.txt beside it, with CRLF line ends" \
        cmp -s <(sed 's/$/\r/' data/README) "$app/README.txt"
    check "the uninstaller is there" [ -f "$app/Uninstall.exe" ]
    check "the Start menu has Velmora" [ -f "$menu/Velmora.lnk" ]
    check "which starts velmora.exe" grep -qF 'C:\Program Files\Velmora\bin\velmora.exe' "$menu/Velmora.lnk"
    check "the Start menu has the Velmora command prompt" [ -f "$menu/Velmora command prompt.lnk" ]
    local prompt
    prompt=$({ strings -a -el "$menu/Velmora command prompt.lnk"; strings -a "$menu/Velmora command prompt.lnk"; } 2>/dev/null)
    check "which opens cmd.exe /K" grep -qF '/K ' <<<"$prompt"
    check "in the folder of velmora-solid.exe" grep -qxF 'C:\Program Files\Velmora\bin' <<<"$prompt"
    check "the Start menu has velmora-solid view" [ -f "$menu/velmora-solid view.lnk" ]
    local view
    view=$({ strings -a -el "$menu/velmora-solid view.lnk"; strings -a "$menu/velmora-solid view.lnk"; } 2>/dev/null)
    check "which starts velmora-solid.exe" grep -qF 'C:\Program Files\Velmora\bin\velmora-solid.exe' <<<"$view"
    check "with view alone" grep -qx 'view' <<<"$view"
    check "in the shared Documents" grep -qixF 'C:\users\Public\Documents' <<<"$view"
    check "the Start menu has the uninstaller" [ -f "$menu/Uninstall.lnk" ]
    check_entry 'C:\Program Files\Velmora' "$app" "$version"
}

# A screenshot of the window: shot NAME.
shot() { import -window "$WINDOW" "$WORK/$1.png"; }

# The colour at X Y within 24 of RRGGBB in each channel: wine's GL is the
# host's Mesa, so the picture is Linux's give or take rounding.
near() {  # near SHOT X Y RRGGBB
    local got
    got=$(convert "$WORK/$1.png" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:)
    local r g b want=$4
    read -r r g b <<<"$got"
    local dr=$((r - 16#${want:0:2})) dg=$((g - 16#${want:2:2})) db=$((b - 16#${want:4:2}))
    [ "${dr#-}" -le 24 ] && [ "${dg#-}" -le 24 ] && [ "${db#-}" -le 24 ] && return 0
    echo "# $1 at $2,$3: $r $g $b, expected $want"
    return 1
}

region() {  # region SHOT X Y W H: a digest of the rectangle
    convert "$WORK/$1.png" -crop "${4}x${5}+${2}+${3}" +repage rgb:- | md5sum | cut -c1-32
}

click() {  # click X Y [COUNT]
    xdotool mousemove --window "$WINDOW" "$1" "$2" click --repeat "${3:-1}" --delay 5 1
}

# Takes shots until COMMAND holds of the newest, at most 30 s: a loaded
# machine may take a while to draw what a click changed.
eventually() {  # eventually SHOT COMMAND...
    local name=$1 end=$((SECONDS + 30))
    shift
    while :; do
        shot "$name"
        "$@" >/dev/null && return 0
        [ "$SECONDS" -lt "$end" ] || { "$@"; return 1; }
        sleep 0.2
    done
}

# Waits until two shots 0.3 s apart agree, at most 30 s.
settle() {
    local end=$((SECONDS + 30)) before after
    shot settle
    before=$(region settle 0 0 600 400)
    while [ "$SECONDS" -lt "$end" ]; do
        sleep 0.3
        shot settle
        after=$(region settle 0 0 600 400)
        [ "$after" = "$before" ] && return 0
        before=$after
    done
    return 1
}

differs() { [ "$(region "$1" "$2" "$3" "$4" "$5")" != "$6" ]; }  # differs SHOT X Y W H DIGEST
same() { [ "$(region "$1" "$2" "$3" "$4" "$5")" = "$6" ]; }

case_viewer() {
    # From its folder, as the Start-menu entry starts it.
    (cd "$app" && exec wine "$app/bin/velmora.exe" 2>"$WORK/viewer.err") &
    VIEWER_PID=$!
    WINDOW=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1)
    check "the window appears" [ -n "$WINDOW" ]
    [ -n "$WINDOW" ] || return
    # The window may show a while before its first frame.
    eventually start near start 407 14 000000
    settle
    shot start
    local size
    size=$(window_size "$WINDOW")
    check "the window is 600 x 400" [ "$size" = 600x400 ]
    check "white background" near start 50 50 FFFFFF
    check "the y axis is green" near start 200 40 00FF00
    check "the x axis is green" near start 40 200 00FF00
    check "the lit surface is dark red" near start 120 150 521F1F
    check "and darker further in" near start 150 200 420F0F
    check "Reset's frame is black" near start 407 14 000000
    check "inside it white" near start 408 14 FFFFFF
    check "the count 10 beside Cyl's-- is black" near start 573 129 000000
    check "and the 7 beside Sect's-- too" near start 573 153 000000
    local before
    before=$(region start 570 127 30 14)
    click 444 134  # Cyl's++
    check "Cyl's++ changes the count" eventually more differs more 570 127 30 14 "$before"
    click 528 134  # Cyl's--
    check "Cyl's-- brings it back" eventually back same back 570 127 30 14 "$before"
    # Unlit and stepped, turned a little: the side faces red, the disks blue.
    click 450 278  # Shading
    click 450 326  # Cyl.Mode
    click 444 74 3 # AngleY++
    eventually steps near steps 100 170 0000FF
    settle
    shot steps
    check "unlit, the side faces are red" near steps 140 230 FF0000
    check "and the disks blue" near steps 100 170 0000FF
    xdotool mousemove --window "$WINDOW" 300 200 key Escape
    await_exit "$VIEWER_PID"
    check "Esc exits with status 1 (was $EXIT_STATUS)" [ "$EXIT_STATUS" = 1 ]
}

# SHOT's pixel at X, Y is of KIND (tests/check.sh's pixel_kind).
is() {  # is SHOT X Y KIND
    local seen
    seen=$(pixel_kind "$WORK/$1.png" "$2" "$3")
    [ "$seen" = "$4" ] && return 0
    echo "# $1 at $2,$3 is $seen, expected $4"
    return 1
}

# velmora-solid view, as the Linux view test sees it: the cylinder f = 1 on
# [-1, 1], 60 sections, 800 x 600. Worked by hand there (tests/tool/
# view_test.sh): at the start view the right end's face covers (536, 412),
# the side (400, 437) and (251, 412), (220, 412) is background and the
# curve y = 1 passes (350, 251); a drag of 95 pixels to the right from the
# scene's centre (400, 375) turns it 25 degrees, both ends edge on, so
# (536, 412) is background while the side stays at (400, 437).
case_view() {
    mkdir -p "$WORK/view"
    (cd "$WORK/view" && exec wine "$app/bin/velmora-solid.exe" view --function 1 --sections 60 2>"$WORK/view.err") &
    local pid=$!
    WINDOW=$(timeout 60 xdotool search --sync --onlyvisible --name '^velmora-solid$' | head -n 1)
    check "velmora-solid view: the window appears" [ -n "$WINDOW" ]
    [ -n "$WINDOW" ] || return
    eventually start is start 350 251 green
    settle
    shot start
    local size
    size=$(window_size "$WINDOW")
    check "the view's window is 800 x 600 (is $size)" [ "$size" = 800x600 ]
    check "the right end is blue" is start 536 412 blue
    check "the side is red" is start 400 437 red
    check "and at the left" is start 251 412 red
    check "past its outline, white" is start 220 412 white
    check "the curve y = 1 is green" is start 350 251 green
    xdotool mousemove --window "$WINDOW" 400 375 mousedown 1 mousemove --window "$WINDOW" 495 375 sleep 0.1 mouseup 1
    check "a drag of 95 pixels turns the right end edge on" eventually turned is turned 536 412 white
    settle
    shot turned
    check "the side still in front" is turned 400 437 red
    xdotool mousemove --window "$WINDOW" 5 5 key p
    local i
    for i in $(seq 100); do grep -q '^wrote' "$WORK/view.err" && break; sleep 0.1; done
    check "p: wrote velmora-solid-1.png" grep -qx $'wrote velmora-solid-1.png\r' "$WORK/view.err"
    cp "$WORK/view/velmora-solid-1.png" "$WORK/saved.png" 2>/dev/null
    check "a PNG of 800 x 600" [ "$(identify -format %wx%h "$WORK/saved.png" 2>/dev/null)" = 800x600 ]
    check "of the turned view" is saved 536 412 white
    check "the window's frame, pixel for pixel" \
        [ "$(compare -metric AE "$WORK/saved.png" "$WORK/turned.png" /dev/null 2>&1)" = 0 ]
    xdotool mousemove --window "$WINDOW" 5 5 key 0
    check "0: the start view again" eventually back is back 536 412 blue
    xdotool mousemove --window "$WINDOW" 5 5 key p
    for i in $(seq 100); do grep -q '^wrote velmora-solid-2' "$WORK/view.err" && break; sleep 0.1; done
    cp "$WORK/view/velmora-solid-2.png" "$WORK/saved-start.png" 2>/dev/null
    check "p again: velmora-solid-2.png, the start view" is saved-start 536 412 blue
    xdotool mousemove --window "$WINDOW" 5 5 key Escape
    await_exit "$pid"
    check "Esc ends the view with status 0 (was $EXIT_STATUS)" [ "$EXIT_STATUS" = 0 ]
}

# The Start menu's entry opens the view at its defaults: 800 x 600.
case_menu_view() {
    (cd "$WORK" && wine start /unix "$menu/velmora-solid view.lnk" >/dev/null 2>&1)
    WINDOW=$(timeout 60 xdotool search --sync --onlyvisible --name '^velmora-solid$' | head -n 1)
    check "the Start menu's velmora-solid view opens its window" [ -n "$WINDOW" ]
    [ -n "$WINDOW" ] || return
    local size i
    size=$(window_size "$WINDOW")
    check "of 800 x 600 (is $size)" [ "$size" = 800x600 ]
    xdotool mousemove --window "$WINDOW" 5 5 key Escape
    for i in $(seq 100); do
        [ -z "$(xdotool search --onlyvisible --name '^velmora-solid$' 2>/dev/null)" ] && break
        sleep 0.1
    done
    check "and Esc closes it" [ -z "$(xdotool search --onlyvisible --name '^velmora-solid$' 2>/dev/null)" ]
}

# velmora-solid picture draws through a window it never shows: the view's
# start frame, at the same hand-worked pixels, whatever size is asked.
case_picture() {
    local status
    mkdir -p "$WORK/picture"
    (cd "$WORK/picture" && exec wine "$app/bin/velmora-solid.exe" picture --function 1 --sections 60 --size 800x600 \
        -o start.png 2>"$WORK/picture.err") &
    local pid=$! shown=
    # Looked for while it runs: its window, which it names, never shows.
    while kill -0 "$pid" 2>/dev/null; do
        [ -n "$(xdotool search --onlyvisible --name '^velmora-solid picture$' 2>/dev/null)" ] && shown=yes
        sleep 0.02
    done
    wait "$pid"
    status=$?
    check "velmora-solid picture ends with status 0 (was $status)" [ "$status" = 0 ]
    check "and shows no window" [ -z "$shown" ]
    cp "$WORK/picture/start.png" "$WORK/picture-start.png" 2>/dev/null
    check "a PNG of 800 x 600" [ "$(identify -format %wx%h "$WORK/picture-start.png" 2>/dev/null)" = 800x600 ]
    check "the right end is blue" is picture-start 536 412 blue
    check "the side is red" is picture-start 400 437 red
    check "past its outline, white" is picture-start 220 412 white
    check "the curve y = 1 is green" is picture-start 350 251 green
    check "the view's start frame, pixel for pixel" \
        [ "$(compare -metric AE "$WORK/picture-start.png" "$WORK/saved-start.png" /dev/null 2>&1)" = 0 ]
    (cd "$WORK/picture" && wine "$app/bin/velmora-solid.exe" picture --function 1 --sections 60 -o big.png 2>/dev/null)
    check "1600 x 1200 by default" [ "$(identify -format %wx%h "$WORK/picture/big.png" 2>/dev/null)" = 1600x1200 ]
    (cd "$WORK/picture" && wine "$app/bin/velmora-solid.exe" picture --function 1 --sections 60 --size 800x600 \
        --transparent -o clear.png 2>/dev/null)
    check "--transparent: the background's alpha is 0" \
        [ "$(convert "$WORK/picture/clear.png" -crop 1x1+220+412 -format '%[fx:round(255*a)]' info:)" = 0 ]
    check "and the solid's is 255" \
        [ "$(convert "$WORK/picture/clear.png" -crop 1x1+400+437 -format '%[fx:round(255*a)]' info:)" = 255 ]
}

# velmora-solid.exe and the Linux velmora-solid on the same command: the
# text the same but for CRLF, a binary STL the same bytes.
case_solid() {
    local args name out
    # What the command prompt's entry runs, in the folder it opens in.
    out=$(cd "$app/bin" && wine cmd /c velmora-solid --version 2>&1 | tr -d '\r')
    check "in its folder, cmd runs velmora-solid --version: $out" [ "$out" = "velmora-solid $version" ]
    for args in "volume" "volume --function x*x --cylinders 25 --mode midpoint" "table --cylinders 1-30" \
        "table --function sqrt(|1-x*x|) --axis y --interval 0,1 --sections 3,12"; do
        # shellcheck disable=SC2086
        "$linux/velmora-solid" $args >"$WORK/linux.txt" 2>&1
        local linux_status=$?
        # shellcheck disable=SC2086
        (cd "$WORK" && wine "$app/bin/velmora-solid.exe" $args >"$WORK/windows.txt" 2>&1)
        local windows_status=$?
        check "velmora-solid $args: status $windows_status as on Linux" [ "$windows_status" = "$linux_status" ]
        check "velmora-solid $args: CRLF line ends" [ "$(grep -c $'\r$' "$WORK/windows.txt")" = "$(wc -l <"$WORK/windows.txt")" ]
        check "velmora-solid $args: the text of Linux" cmp -s "$WORK/linux.txt" <(tr -d '\r' <"$WORK/windows.txt")
    done
    # The viewer's rings, then exact ones: shells and washers about lines,
    # whose quarter turns are 0 on both systems.
    for args in "" "--function sqrt(|x|) --cylinders 40 --sections 24 --mode centered" "--layout halves --sections 8" \
        "--axis y --function x --inner x^2 --interval 0,1 --sections 12" \
        "--axis x=3 --function sqrt(x) --interval 0,2 --sections 720 --cylinders 50" \
        "--axis y=2 --function x --inner x^2 --interval 0,1 --layout halves --sections 10"; do
        name=$(echo "export $args" | tr -c 'A-Za-z0-9\n' _)
        # shellcheck disable=SC2086
        "$linux/velmora-solid" export $args -o "$WORK/$name-linux.stl" >/dev/null 2>&1
        # shellcheck disable=SC2086
        (cd "$WORK" && wine "$app/bin/velmora-solid.exe" export $args -o "$name-windows.stl" >/dev/null 2>&1)
        check "velmora-solid export $args: an STL" [ -s "$WORK/$name-windows.stl" ]
        check "velmora-solid export $args: the bytes of Linux" cmp -s "$WORK/$name-linux.stl" "$WORK/$name-windows.stl"
    done
}

# velmora-solid.exe's plot and 3MF beside the Linux build's. The SVG: its
# root, size and lines, none empty; the 3MF read by Python's zipfile and
# XML parser, not by lib3mf: its triangles and the volume they enclose.
svg_shape() {  # svg_shape FILE: root, width, height, lines, empty lines
    python3 - "$1" <<'PY' 2>/dev/null
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
lines = [e for e in root.iter() if e.tag.endswith('}polyline')]
print(root.tag, root.get('width'), root.get('height'), len(lines), sum(1 for e in lines if not (e.get('points') or '').strip()))
PY
}
mesh_of() {  # mesh_of FILE.3mf: objects, triangles, volume in mm^3
    python3 - "$1" <<'PY' 2>/dev/null
import sys, zipfile, xml.etree.ElementTree as ET
ns = '{http://schemas.microsoft.com/3dmanufacturing/core/2015/02}'
model = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('3D/3dmodel.model'))
objects = triangles = 0
volume = 0.0
for mesh in model.iter(ns + 'mesh'):
    objects += 1
    v = [tuple(float(p.get(k)) for k in 'xyz') for p in mesh.iter(ns + 'vertex')]
    for t in mesh.iter(ns + 'triangle'):
        a, b, c = (v[int(t.get(k))] for k in ('v1', 'v2', 'v3'))
        volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0])
                   + a[2] * (b[0] * c[1] - b[1] * c[0])) / 6
        triangles += 1
print(objects, triangles, '%.6g' % volume)
PY
}

case_files() {
    local out status args name shape
    "$linux/velmora-solid" plot -o "$WORK/plot-linux.svg" >/dev/null 2>&1
    (cd "$WORK" && wine "$app/bin/velmora-solid.exe" plot -o plot-windows.svg >/dev/null 2>&1)
    check "velmora-solid plot -o x.svg: status 0" [ $? -eq 0 ]
    shape=$(svg_shape "$WORK/plot-windows.svg")
    check "an SVG: $shape" grep -qE '^\{http://www.w3.org/2000/svg\}svg [0-9]+pt [0-9]+pt [1-9][0-9]* 0$' <<<"$shape"
    check "of Linux's root, size and number of lines ($(svg_shape "$WORK/plot-linux.svg"))" \
        [ "$shape" = "$(svg_shape "$WORK/plot-linux.svg")" ]
    out=$(cd "$WORK" && wine "$app/bin/velmora-solid.exe" plot -o plot.png 2>&1)
    status=$?
    check "plot -o x.png fails (status $status)" [ "$status" -ne 0 ]
    check "saying this build writes SVG only" grep -qF 'this build of velmora-solid writes SVG only' <<<"$out"
    check "and writes no file" [ ! -e "$WORK/plot.png" ]
    # The help's columns wrap: its words, one space apart.
    out=$(cd "$WORK" && wine "$app/bin/velmora-solid.exe" --help 2>&1 | tr -s ' \r\n' '   ')
    check "--help: plot in SVG only" grep -qF "each rule's error, log-log, in SVG only (this build has no PNG or PDF)" <<<"$out"
    check "--help: -o's plot files are .svg only" grep -qF 'plot: .svg only in this build' <<<"$out"
    for args in "" "--function sqrt(|x|) --cylinders 40 --sections 24 --mode centered" "--layout halves --sections 8"; do
        name=$(echo "3mf $args" | tr -c 'A-Za-z0-9\n' _)
        # shellcheck disable=SC2086
        "$linux/velmora-solid" export $args -o "$WORK/$name-linux.3mf" >/dev/null 2>&1
        # shellcheck disable=SC2086
        (cd "$WORK" && wine "$app/bin/velmora-solid.exe" export $args -o "$name-windows.3mf" >/dev/null 2>&1)
        check "velmora-solid export $args -o x.3mf: status 0" [ $? -eq 0 ]
        shape=$(mesh_of "$WORK/$name-windows.3mf")
        check "a 3MF of objects, triangles and volume: $shape" grep -qE '^[1-9][0-9]* [1-9][0-9]* [0-9.e+]+$' <<<"$shape"
        check "those of Linux's ($(mesh_of "$WORK/$name-linux.3mf"))" [ "$shape" = "$(mesh_of "$WORK/$name-linux.3mf")" ]
    done
}

# No path of the build machine in what is installed: the build folders,
# the sources, /tmp.
case_paths() {
    local file hits
    while IFS= read -r -d '' file; do
        hits=$(strings -a "$file" | grep -F -e "$top" -e "$PWD" -e /tmp/ -e "$(cd "$top" && pwd -P)" | head -n 3)
        check "no build path in ${file#"$app"/}${hits:+: $hits}" [ -z "$hits" ]
    done < <(find "$app" -type f -print0)
}

# The second build's installer, byte for byte; where it differs, what:
# both unpacked by 7-Zip, which reads NSIS installers (installed only
# then), the files that differ and the times stored with them.
stored_times() {  # stored_times INSTALLER: each file's path and time, as 7-Zip lists them
    7zz l -slt "$1" | awk '/^Path = /{p = substr($0, 8)} /^Modified = /{print p ": " substr($0, 12)}' | sort
}
case_reproducible() {
    wait "$again_pid"
    check "a second build of the same commit (log: ${again##*/}/log)" [ $? -eq 0 ]
    local second=$again/dist/${installer##*/} file
    check "gives the same installer, byte for byte" cmp "$installer" "$second"
    check "and the same MSI" cmp "$msi" "$again/dist/${msi##*/}"
    cmp -s "$installer" "$second" && return
    need_packages 7zip
    7zz x -y -o"$WORK/first" "$installer" >/dev/null
    7zz x -y -o"$WORK/second" "$second" >/dev/null
    while IFS= read -r file; do
        echo "# differs: $file"
    done < <(diff -rq "$WORK/first" "$WORK/second" 2>&1 | sed "s|$WORK/first/||; s|$WORK/second/||")
    while IFS= read -r file; do
        echo "# time: $file"
    done < <(diff <(stored_times "$installer") <(stored_times "$second") | grep '^[<>]')
}

case_uninstall() {
    timeout 120 wine "$app/Uninstall.exe" /S
    check "the uninstaller ends with status 0" [ $? -eq 0 ]
    settle_wine
    check_removed "$app"
}

# The older-numbered installer into a folder of its own, then this one with
# /S alone: it goes to the same folder, and one entry names it. Then this
# one again with /D= elsewhere: the old folder goes whole.
case_upgrade() {
    local apps="$drive/Apps/Velmora" tools="$drive/Tools/Velmora"
    wait "$old_pid"
    check "an installer and an MSI numbered $old_version are made" \
        [ -f "$old/velmora-$old_version-win64.exe" ] && [ -f "$old/velmora-$old_version-win64.msi" ] ||
        cat "$WORK/old.log"
    timeout 120 wine "$old/velmora-$old_version-win64.exe" /S '/D=C:\Apps\Velmora'
    settle_wine
    check "$old_version installs into C:\\Apps\\Velmora with /D=" [ -f "$apps/bin/velmora.exe" ]
    check "listed as $old_version" [ "$(velmora_entries)" = "Velmora $old_version" ]
    timeout 120 wine "$installer" /S
    check "$version over it ends with status 0" [ $? -eq 0 ]
    settle_wine
    check "and installs into C:\\Apps\\Velmora" cmp -s "$stage/bin/velmora-solid.exe" "$apps/bin/velmora-solid.exe"
    check "with its README" [ -f "$apps/README.txt" ]
    check "not into Program Files" [ ! -e "$app" ]
    check "the Start menu's Velmora starts it there" grep -qF 'C:\Apps\Velmora\bin\velmora.exe' "$menu/Velmora.lnk"
    check "one Add/Remove entry, of $version" [ "$(velmora_entries)" = "Velmora $version" ]
    check_entry 'C:\Apps\Velmora' "$apps" "$version"
    timeout 120 wine "$installer" /S '/D=C:\Tools\Velmora'
    settle_wine
    check "installed again with /D=C:\\Tools\\Velmora, it is there" [ -f "$tools/Uninstall.exe" ]
    check "and nothing is left in C:\\Apps\\Velmora" [ ! -e "$apps" ]
    check "one Add/Remove entry, in C:\\Tools\\Velmora" \
        grep -qxF '    InstallLocation    REG_SZ    C:\Tools\Velmora' <(wine reg query "$uninstall_key\Velmora" | tr -d '\r')
    timeout 120 wine "$tools/Uninstall.exe" /S
    check "its uninstaller ends with status 0" [ $? -eq 0 ]
    settle_wine
    check_removed "$tools"
}

# The MSI as Group Policy runs it: msiexec /qn, per machine. Installed on
# its own, then over the older-numbered one, each time removed again.
# Windows gives ProgramMenuFolder the all-users Start menu when ALLUSERS is
# 1; wine's msiexec gives it the user's whatever ALLUSERS says, so the
# shortcuts are looked for there.
msi_menu=("$drive"/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs)
msi_menu=${msi_menu[0]}/Velmora
check_msi_install() {
    local lnk menu=$msi_menu
    check "the MSI installs what cpack staged, the same bytes" diff -r "$stage" "$app"
    check "the Start menu has Velmora" grep -qF 'C:\Program Files\Velmora\bin\velmora.exe' "$menu/Velmora.lnk"
    lnk=$({ strings -a -el "$menu/velmora-solid view.lnk"; strings -a "$menu/velmora-solid view.lnk"; } 2>/dev/null)
    check "velmora-solid view, which starts velmora-solid.exe" grep -qF 'C:\Program Files\Velmora\bin\velmora-solid.exe' <<<"$lnk"
    check "with view alone" grep -qx 'view' <<<"$lnk"
    # msiexec ends a folder with a backslash, Windows reads both alike.
    check "in the shared Documents" grep -qixF 'C:\users\Public\Documents' <(sed 's/\\$//' <<<"$lnk")
    lnk=$({ strings -a -el "$menu/Velmora command prompt.lnk"; strings -a "$menu/Velmora command prompt.lnk"; } 2>/dev/null)
    check "the Velmora command prompt, which opens cmd.exe /K" grep -qF '/K velmora-solid --version' <<<"$lnk"
    check "in the folder of velmora-solid.exe" grep -qxF 'C:\Program Files\Velmora\bin' <(sed 's/\\$//' <<<"$lnk")
    local entries
    entries=$(velmora_entries)
    check "one Add/Remove entry, of $version" [ "$(cut -d' ' -f2 <<<"$entries")" = "$version" ]
    check "under a product code" grep -qE '^\{[0-9A-F-]{36}\} ' <<<"$entries"
    local out
    out=$(wine "$app/bin/velmora-solid.exe" --version 2>&1 | tr -d '\r')
    check "the installed velmora-solid.exe runs: $out" [ "$out" = "velmora-solid $version" ]
}
case_msi() {
    check "the MSI is per machine: ALLUSERS is 1" grep -qxP 'ALLUSERS\t1\r?' <(msiinfo export "$msi" Property)
    timeout 300 wine msiexec /i "$msi" /qn
    check "msiexec /i the MSI ends with status 0" [ $? -eq 0 ]
    settle_wine
    check_msi_install
    timeout 300 wine msiexec /x "$msi" /qn
    check "msiexec /x ends with status 0" [ $? -eq 0 ]
    settle_wine
    check_removed "$app" "$msi_menu"
    timeout 300 wine msiexec /i "$old/velmora-$old_version-win64.msi" /qn
    settle_wine
    check "the MSI numbered $old_version installs" [ -f "$app/$old_only" ]
    check "listed as $old_version" [ "$(velmora_entries | cut -d' ' -f2)" = "$old_version" ]
    timeout 300 wine msiexec /i "$msi" /qn
    check "msiexec /i the MSI over it ends with status 0" [ $? -eq 0 ]
    settle_wine
    check "the file only $old_version had is gone" [ ! -e "$app/$old_only" ]
    check_msi_install
    timeout 300 wine msiexec /x "$msi" /qn
    settle_wine
    check_removed "$app" "$msi_menu"
    # Into a folder of its own, then upgraded by an MSI told no folder: the
    # new version goes where the old one is, and leaves from there.
    local apps="$drive/Apps/Velmora"
    timeout 300 wine msiexec /i "$old/velmora-$old_version-win64.msi" 'INSTALLDIR=C:\Apps\Velmora' /qn
    settle_wine
    check "INSTALLDIR=C:\Apps\Velmora: the MSI numbered $old_version installs there" [ -f "$apps/$old_only" ]
    timeout 300 wine msiexec /i "$msi" /qn
    settle_wine
    check "the MSI over it, told no folder, installs there" diff -r "$stage" "$apps"
    check "and not into Program Files" [ ! -e "$app" ]
    check "one Add/Remove entry, of $version" [ "$(velmora_entries | cut -d' ' -f2)" = "$version" ]
    timeout 300 wine msiexec /x "$msi" /qn
    settle_wine
    check_removed "$apps" "$msi_menu"
}

for c in install viewer view picture menu_view solid files paths reproducible uninstall upgrade msi; do
    "case_$c"
done
summary
