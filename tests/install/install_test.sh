#!/usr/bin/env bash
# The installed viewer, as a desktop, a shell and Debian see it:
# install_test.sh BUILD_DIR CASE, on a display of its own, or
# install_test.sh --list for the cases.
set -u
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
. "$SOURCE/tests/program/lib.sh"
list_cases "$@"
BUILD=$(cd "$1" && pwd)
CASE=$2
WORK=$(mktemp -d)
trap 'stop_viewer; rm -rf "$WORK" "$SHOT"' EXIT
ID=org.velmora.Velmora

# Everything an install puts under the prefix, directories with a slash.
EXPECTED_TREE="bin/
bin/velmora
bin/velmora-solid
share/
share/applications/
share/applications/$ID.desktop
share/bash-completion/
share/bash-completion/completions/
share/bash-completion/completions/velmora-solid
share/doc/
share/doc/velmora/
share/doc/velmora/README
share/doc/velmora/changelog.gz
share/doc/velmora/copyright
share/icons/
share/icons/hicolor/
share/icons/hicolor/256x256/
share/icons/hicolor/256x256/apps/
share/icons/hicolor/256x256/apps/$ID.png
share/icons/hicolor/48x48/
share/icons/hicolor/48x48/apps/
share/icons/hicolor/48x48/apps/$ID.png
share/icons/hicolor/scalable/
share/icons/hicolor/scalable/apps/
share/icons/hicolor/scalable/apps/$ID.svg
share/man/
share/man/man1/
share/man/man1/velmora-solid.1.gz
share/man/man1/velmora.1.gz
share/metainfo/
share/metainfo/$ID.metainfo.xml"

tree_of() {  # tree_of DIR: what lies below DIR, as EXPECTED_TREE lists it
    (cd "$1" && find . -mindepth 1 \( -type d -printf '%P/\n' -o -printf '%P\n' \) | sort)
}

install_into() {  # install_into BUILD DESTDIR
    DESTDIR=$2 cmake --install "$1" --prefix /usr >/dev/null
}

# The viewer as installed: its window carries the class the desktop entry
# names, and Esc ends it with 1.
runs_with_its_class() {  # runs_with_its_class WHAT BINARY
    VELMORA=$2
    start_viewer
    check "$1: WM_CLASS is velmora, Velmora" \
        [ "$(xprop -id "$WINDOW" WM_CLASS)" = 'WM_CLASS(STRING) = "velmora", "Velmora"' ]
    check "$1: the title is still Velmora" [ "$(xdotool getwindowname "$WINDOW")" = Velmora ]
    # Width, height, then ARGB a pixel: the middle one is the icon's red.
    local icon
    icon=$(xprop -id "$WINDOW" -notype 32x _NET_WM_ICON | sed 's/^_NET_WM_ICON = //' | tr -d ' ' | tr ',' '\n')
    check "$1: _NET_WM_ICON is 48 x 48" [ "$(head -n 2 <<<"$icon" | tr '\n' ' ')" = "0x30 0x30 " ]
    check "$1: its pixel (24, 24) is 0xffc9271c" [ "$(sed -n "$((2 + 24 * 48 + 24 + 1))p" <<<"$icon")" = 0xffc9271c ]
    check "$1: the window is 600 x 400" [ "$(window_width)x$(window_height)" = 600x400 ]
    key Escape
    wait_for_exit
    check "$1: Esc exits with 1" [ "$EXIT_STATUS" = 1 ]
}

# The window's icon is the 48-pixel PNG's own pixels, converted.
case_window_icon_bytes() {
    check "data/icons/velmora-48.rgba is velmora-48.png as RGBA" \
        cmp -s <(convert "$SOURCE/data/icons/velmora-48.png" -depth 8 rgba:-) "$SOURCE/data/icons/velmora-48.rgba"
}

case_tree() {
    install_into "$BUILD" "$WORK/root"
    check "cmake --install puts exactly the expected tree under the prefix" \
        [ "$(tree_of "$WORK/root/usr")" = "$EXPECTED_TREE" ]
    check "the program is executable" [ -x "$WORK/root/usr/bin/velmora" ]
    local size
    for size in 48 256; do
        check "the ${size}x$size icon is $size x $size" \
            [ "$(identify -format '%wx%h' "$WORK/root/usr/share/icons/hicolor/${size}x$size/apps/$ID.png")" = "${size}x$size" ]
    done
    check "the desktop entry's StartupWMClass is the window's class" \
        grep -qx 'StartupWMClass=Velmora' "$WORK/root/usr/share/applications/$ID.desktop"
    check "the desktop entry's Icon is the installed icon" \
        grep -qx "Icon=$ID" "$WORK/root/usr/share/applications/$ID.desktop"
    local copyright=$WORK/root/usr/share/doc/velmora/copyright
    check "the copyright file is in Debian's machine-readable format" \
        [ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]
    # The text of the paragraph that starts "License: Expat", its lines
    # unindented and "." made blank.
    check "it holds LICENSE's terms word for word" cmp -s <(sed -n '/^Permission is hereby/,$p' "$SOURCE/LICENSE") \
        <(awk -v RS= -F '\n' '$1 == "License: Expat" { for (i = 2; i <= NF; i++) print ($i == " ." ? "" : substr($i, 2)) }' "$copyright")
    check "it gives the metainfo the licence the metainfo names" grep -qx "License: $(sed -n \
        's|.*<metadata_license>\(.*\)</metadata_license>.*|\1|p' "$WORK/root/usr/share/metainfo/$ID.metainfo.xml")" \
        <(sed -n "/^Files: data\/$ID.metainfo.xml$/,/^$/p" "$copyright")
    local readme=$WORK/root/usr/share/doc/velmora/README line examples=0
    check "the installed README is plain text, not the developers' Markdown" \
        not grep -qE '^(#|\|---|    (cmake|sudo) )' "$readme"
    # The buttons: the tags of the manual page's CONTROLS, .TP then .B or .BR.
    local missing
    missing=$(zcat "$WORK/root/usr/share/man/man1/velmora.1.gz" |
        awk '/^\.SH/ { on = $0 == ".SH CONTROLS" } on && tag { gsub(/\\/, ""); gsub(/^\.BR? |[", ]/, " "); print } { tag = on && $0 == ".TP" }' |
        tr ' ' '\n' | grep . | while read -r line; do grep -qF -- "$line" "$readme" || echo "$line"; done)
    check "it names every button the manual page does${missing:+; not: $missing}" [ -z "$missing" ]
    # Its examples, as pasted into a shell with the installed programs.
    while IFS= read -r line; do
        examples=$((examples + 1))
        if ! runs_here "$line"; then
            echo "# left out, this build lacks what it needs: $line"
            continue
        fi
        check "the README's example runs: $line" \
            bash -c "cd \"\$(mktemp -d -p '$WORK')\" && PATH='$WORK/root/usr/bin':\$PATH && $line" 2>/dev/null
    done < <(sed -n 's/^    \(velmora-solid .*\)/\1/p' "$readme")
    check "the README shows examples ($examples)" [ "$examples" -ge 3 ]
    runs_with_its_class installed "$WORK/root/usr/bin/velmora"
}

# The uninstall target takes away every file the install put there, and
# the folders it made, but not those that were there before: share/ and
# share/applications/, with another program's entry, and the empty man/.
case_uninstall() {
    local before="usr/
usr/share/
usr/share/applications/
usr/share/applications/other.desktop
usr/share/man/"
    mkdir -p "$WORK/root/usr/share/applications" "$WORK/root/usr/share/man"
    touch "$WORK/root/usr/share/applications/other.desktop"
    # The first under a umask that closes what it makes to others: what it
    # made is open all the same. A second install over the first makes no
    # folder, and must not make the uninstall forget those the first made.
    (umask 077 && install_into "$BUILD" "$WORK/root")
    local closed
    closed=$(cd "$WORK/root" && find . \( -type d ! -perm 755 \) -o \( -type f ! -perm 644 ! -perm 755 \) | head -n 3)
    check "an install under umask 077 leaves folders 0755, files 0644 or 0755${closed:+: not $closed}" [ -z "$closed" ]
    install_into "$BUILD" "$WORK/root"
    DESTDIR=$WORK/root cmake --build "$BUILD" --target uninstall >"$WORK/uninstall.log" 2>&1
    check "the uninstall target succeeds" [ $? -eq 0 ]
    check "and leaves exactly what was there before: $(diff <(echo "$before") <(tree_of "$WORK/root") | grep '^[<>]' | head -n 4)" \
        [ "$(tree_of "$WORK/root")" = "$before" ]
    check "after it had files to remove" grep -q "Removed $WORK/root/usr/bin/velmora-solid" "$WORK/uninstall.log"
}

case_validators() {
    install_into "$BUILD" "$WORK/root"
    local share=$WORK/root/usr/share out
    out=$(desktop-file-validate "$share/applications/$ID.desktop" 2>&1)
    check "desktop-file-validate passes" [ $? -eq 0 ]
    check "with nothing to say, not even a hint${out:+: $out}" [ -z "$out" ]
    out=$(appstreamcli validate --no-net "$share/metainfo/$ID.metainfo.xml" 2>&1)
    echo "$out" | sed 's/^/# /'
    check "appstreamcli validate: no errors or warnings" grep -q 'Validation was successful' <<<"$out"
    check "and nothing but pedantic notes" not grep -qE '^[EWI]:' <<<"$out"
    local page sections section
    for page in velmora velmora-solid; do
        out=$(MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)
        check "$page.1 renders with no warnings${out:+: $out}" [ -z "$out" ]
        sections=(NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS")
        [ "$page" = velmora ] && sections+=(CONTROLS ENVIRONMENT FILES)
        for section in "${sections[@]}"; do
            check "$page.1 has $section" zgrep -qx "\.SH $section" "$share/man/man1/$page.1.gz"
        done
    done
}

# Unpacks the release tarball into $WORK/$1, or copies the sources when
# they are not a git checkout (then most likely an unpacked release); sets
# RELEASE to the folder.
unpack_release() {  # unpack_release NAME
    mkdir -p "$WORK/$1"
    if git -C "$SOURCE" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        [ -f "$WORK/tarball/velmora.tar.xz" ] || {
            mkdir -p "$WORK/tarball"
            mv "$(DIST_DIR=$WORK/tarball bash "$SOURCE/scripts/source-tarball.sh")" "$WORK/tarball/velmora.tar.xz"
        }
        tar -xJf "$WORK/tarball/velmora.tar.xz" -C "$WORK/$1"
    else
        mkdir -p "$WORK/$1/velmora"
        (cd "$SOURCE" && tar --exclude='./build*' --exclude=./dist -cf - .) | tar -xf - -C "$WORK/$1/velmora"
    fi
    RELEASE=$(echo "$WORK/$1"/velmora*)
}

# Builds the package from the unpacked sources $1 in build folder $2 into
# $WORK/$3, with umask $4; sets DEB.
package_from() {  # package_from SOURCES BUILD_DIR DIST UMASK
    rm -rf "$2"
    (umask "$4" && DIST_DIR=$WORK/$3 PACKAGE_BUILD_DIR=$2 bash "$1/scripts/package.sh") \
        >"$WORK/$3.log" 2>&1 || sed 's/^/# /' "$WORK/$3.log"
    DEB=$(ls "$WORK/$3"/velmora_1.2.0_*.deb 2>/dev/null | head -n 1)
}

# Built twice from the release's sources, in other folders, under a umask
# that closes what it makes and under the usual one: the same bytes, with
# Debian's modes and the changelog's time, for the unpacked sources have no
# commit to take it from.
case_package() {
    # Fresh folders, as a release is built: a folder built from older
    # sources may keep debug information that changes the build ID.
    unpack_release first
    local first=$RELEASE
    package_from "$first" "$BUILD/package-build" dist 077
    local deb=$DEB
    check "scripts/package.sh builds velmora_1.2.0_ARCH.deb from the unpacked sources" [ -f "$deb" ]
    [ -f "$deb" ] || return
    # For install.fresh_debian, which installs it.
    rm -rf "$BUILD/package-dist"
    mkdir -p "$BUILD/package-dist" && cp "$deb" "$BUILD/package-dist/"
    install_into "$BUILD/package-build" "$WORK/root"
    check "dpkg-deb --contents lists exactly the installed tree" \
        [ "$(dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./usr/||' | grep -v '^$' | sort)" = "$(tree_of "$WORK/root/usr")" ]
    local modes
    modes=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/ {print $1, $6}' | head -n 3)
    check "built under umask 077, its folders and programs are 0755, its files 0644${modes:+: not $modes}" [ -z "$modes" ]
    # The changelog's top entry, read by date, not by dpkg's parser.
    local stamp
    stamp=$(TZ=UTC date -d "$(sed -n 's/^ -- .*>  //p' "$first/data/changelog" | head -n 1)" '+%Y-%m-%d %H:%M:%S')
    check "every time in it is the changelog's top entry's, $stamp UTC" \
        not grep -qv " $stamp " <(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time)
    check "Depends comes from the binary" grep -q 'libglut' <<<"$(dpkg-deb -f "$deb" Depends)"
    mkdir -p "$WORK/x"
    dpkg-deb -x "$deb" "$WORK/x"
    check "the binary is stripped" grep -q ', stripped' <<<"$(file -L "$WORK/x/usr/bin/velmora")"
    local out
    out=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges')
    echo "$out" | sed 's/^/# lintian: /'
    check "lintian reports no errors" not grep -q '^E:' <<<"$out"
    check "nor warnings" not grep -q '^W:' <<<"$out"
    runs_with_its_class extracted "$WORK/x/usr/bin/velmora"
    # Once more from sources unpacked elsewhere, in a second build folder,
    # at a later time, under the usual umask: the same bytes.
    unpack_release again
    package_from "$RELEASE" "$BUILD/package-build-again" again 022
    local again=$WORK/again/${deb##*/}
    check "a second build of the same release gives the same package, byte for byte" cmp "$deb" "$again"
    if [ -f "$again" ] && ! cmp -s "$deb" "$again"; then  # what differs: contents, or times and modes
        mkdir -p "$WORK/unpacked"
        dpkg-deb -R "$deb" "$WORK/unpacked/first" && dpkg-deb -R "$again" "$WORK/unpacked/again"
        local line file
        diff -rq "$WORK/unpacked/first" "$WORK/unpacked/again" | sed "s|$WORK/unpacked/||g" | while IFS= read -r line; do
            echo "# $line"
            if [[ $line =~ ^Files\ first/(.*)\ and\ again/.*\ differ$ ]]; then
                file=${BASH_REMATCH[1]}
                echo "#   $(cmp -l "$WORK/unpacked/first/$file" "$WORK/unpacked/again/$file" | wc -l) bytes differ, the first at" \
                    "$(cmp "$WORK/unpacked/first/$file" "$WORK/unpacked/again/$file" | sed 's/.*differ: //')"
            fi
        done
        # Which of the archive's members differ; then the names, modes,
        # owners and times to the second of the two trees in it, which
        # diff -r does not compare.
        local member tree
        for member in $(ar t "$deb"); do
            cmp -s <(ar p "$deb" "$member") <(ar p "$again" "$member") || echo "# the member $member differs"
        done
        for tree in ctrl fsys; do
            diff <(dpkg-deb "--$tree-tarfile" "$deb" | TZ=UTC tar -tv --full-time) \
                <(dpkg-deb "--$tree-tarfile" "$again" | TZ=UTC tar -tv --full-time) | head -n 6 | sed "s/^/# $tree: /"
        done
    fi
}

# The sources as released: exactly what git tracks, the same bytes twice.
case_source_tarball() {
    if ! git -C "$SOURCE" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        check "not in a git checkout: no git ls-files to pack, nothing to compare (skipped)" true
        return
    fi
    local version tarball listed
    version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\) .*/\1/p' "$SOURCE/CMakeLists.txt")
    tarball=$WORK/dist/velmora-$version.tar.xz
    DIST_DIR=$WORK/dist bash "$SOURCE/scripts/source-tarball.sh" >"$WORK/tarball.log" 2>&1 || sed 's/^/# /' "$WORK/tarball.log"
    check "scripts/source-tarball.sh writes velmora-$version.tar.xz" [ -f "$tarball" ]
    [ -f "$tarball" ] || return
    listed=$(tar -tJf "$tarball")
    check "every name in it is under velmora-$version/" not grep -qv "^velmora-$version/" <<<"$listed"
    check "its files are exactly those git ls-files lists" \
        diff <(sed "s|^velmora-$version/||" <<<"$listed" | LC_ALL=C sort) <(git -C "$SOURCE" ls-files | LC_ALL=C sort)
    check "owned by 0:0" not grep -qv '^[^ ]* 0/0 ' <(tar -tvJf "$tarball")
    mv "$tarball" "$WORK/first.tar.xz"
    DIST_DIR=$WORK/dist bash "$SOURCE/scripts/source-tarball.sh" >/dev/null 2>&1
    check "a second run writes the same bytes" cmp "$WORK/first.tar.xz" "$tarball"
    # cpack's own source package, from the build's configuration.
    cpack --config "$BUILD/CPackSourceConfig.cmake" -B "$WORK/cpack" >"$WORK/cpack.log" 2>&1 || sed 's/^/# /' "$WORK/cpack.log"
    listed=$(tar -tJf "$WORK/cpack/velmora-$version.tar.xz" 2>/dev/null)
    check "cpack's source package is velmora-$version.tar.xz" [ -n "$listed" ]
    check "without builds, packages or .git${listed:+: $(grep -E "^velmora-$version/(build[^/]*|dist|\.git)(/|$)" <<<"$listed" | head -n 3)}" \
        not grep -qE "^velmora-$version/(build[^/]*|dist|\.git)(/|$)" <<<"$listed"
}

COMPLETION=$WORK/root/usr/share/bash-completion/completions/velmora-solid

# What bash offers on Tab after WORDS..., the last one being completed, one
# a line: bash-completion's helpers and the installed completion loaded, the
# function that complete -p names called with PATH as given.
completions() {  # completions PATH WORD...
    bash --norc --noprofile -c '
        . /usr/share/bash-completion/bash_completion
        . "$0"
        PATH=$1
        shift
        COMP_WORDS=("$@") COMP_CWORD=$(($# - 1)) COMP_LINE="$*" COMP_POINT=${#COMP_LINE}
        [[ $(complete -p velmora-solid) =~ -F\ ([^ ]+) ]] || exit 1
        "${BASH_REMATCH[1]}" "$1" "${@: -1}" "${@: -2:1}"
        printf "%s\n" "${COMPREPLY[@]}"' \
        "$COMPLETION" "$1" "${@:2}"
}

lines() { printf '%s\n' "$@" | sort; }

case_completion() {
    install_into "$BUILD" "$WORK/root"
    local bin=$WORK/root/usr/bin got word
    check "complete -p velmora-solid names a function the file defines" bash --norc --noprofile -c '
        . /usr/share/bash-completion/bash_completion
        . "$0"
        [[ $(complete -p velmora-solid) =~ ^complete\ -F\ ([^ ]+)\ velmora-solid$ ]] &&
            declare -F "${BASH_REMATCH[1]}" >/dev/null' "$COMPLETION"
    # The help's layout may change; these catch a parse that no longer fits.
    check "table --mode offers exactly the seven modes" \
        [ "$(completions "$bin:$PATH" velmora-solid table --mode '' | sort)" = \
          "$(lines frustums centered minimum left right midpoint trapezoid)" ]
    got=$(completions "$bin:$PATH" velmora-solid '')
    check "the commands are offered, volume, table and export once each" \
        [ "$(grep -cxE 'volume|table|export' <<<"$got")" = 3 ]
    for word in $got; do
        check "the offered command $word is one velmora-solid knows" \
            not grep -q 'unknown command' <<<"$("$bin/velmora-solid" "$word" --no-such-option 2>&1)"
    done
    # Read by a shell that fails on a pattern matching no file, each must
    # give back a built-in name, quoted.
    got=$(completions "$bin:$PATH" velmora-solid volume --function '' |
        while IFS= read -r word; do (shopt -s failglob; eval "printf '%s\n' $word") 2>/dev/null; done | sort)
    check "--function offers the four built-in names, quoted for the shell" \
        [ "$got" = "$(lines '|x|' 'x*x' 'sqrt(|1-x*x|)' 'sqrt(|x|)')" ]
    got=$(completions "$bin:$PATH" velmora-solid volume --inner '' |
        while IFS= read -r word; do (shopt -s failglob; eval "printf '%s\n' $word") 2>/dev/null; done | sort)
    check "--inner offers them too" [ "$got" = "$(lines '|x|' 'x*x' 'sqrt(|1-x*x|)' 'sqrt(|x|)')" ]
    check "--axis offers x and y, not the form of a line" \
        [ "$(completions "$bin:$PATH" velmora-solid volume --axis '' | sort)" = "$(lines x y)" ]
    check "export --layout offers the three layouts" \
        [ "$(completions "$bin:$PATH" velmora-solid export --layout '' | sort)" = "$(lines whole upright halves)" ]
    check "export --layout u offers upright" \
        [ "$(completions "$bin:$PATH" velmora-solid export --layout u)" = upright ]
    check "plot --mode offers the seven modes and all" \
        [ "$(completions "$bin:$PATH" velmora-solid plot --mode '' | sort)" = \
          "$(lines frustums centered minimum left right midpoint trapezoid all)" ]
    check "--axis= offers x and y too" \
        [ "$(completions "$bin:$PATH" velmora-solid volume --axis= | sort)" = "$(lines x y)" ]
    got=$(completions "$bin:$PATH" velmora-solid export --)
    check "export's options are offered" [ "$(grep -cxE -- '--output|--scale|--ascii|--mode' <<<"$got")" = 4 ]
    check "and not those of volume and table" not grep -qx -- --csv <<<"$got"
    mkdir -p "$WORK/files/folder"
    touch "$WORK/files/solid.stl" "$WORK/files/notes.txt"
    for word in -o --output; do
        check "export $word offers file names" \
            [ "$(cd "$WORK/files" && completions "$bin:$PATH" velmora-solid export "$word" '' | sort)" = \
              "$(lines folder notes.txt solid.stl)" ]
    done
    check "with no velmora-solid to run, the commands are still offered" \
        [ "$(completions "$WORK/nothing" velmora-solid '' | grep -cxE 'volume|table|export')" = 3 ]
}

run_case "$CASE"
finish
