# Shared by the scripts: install what is missing, and a private X display.

# Installs the Debian packages named that are not installed yet, and says so.
need_packages() {
    local missing=() p
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "velmora: this script installs with apt-get on Debian; install by hand: $*" >&2
        return 0
    fi
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "velmora: installing missing Debian packages: ${missing[*]}"
    local sudo=
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

# The time a build of this tree stamps on what it makes: the one set, else
# the commit's, else, outside git (a source tarball), the changelog's.
source_date_epoch() {
    if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
        echo "$SOURCE_DATE_EPOCH"
    elif [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
        # A checkout around an unpacked release is not its history.
        git log -1 --format=%ct
    else
        dpkg-parsechangelog -l data/changelog -STimestamp
    fi
}

BUILD_PACKAGES=(cmake make g++ freeglut3-dev libgl1-mesa-dri libcli11-dev libmuparser-dev libboost-math-dev pkg-config libplplot-dev plplot-driver-cairo lib3mf-dev libzip-dev libegl-dev libpng-dev)
TEST_PACKAGES=(libgtest-dev xvfb xdotool imagemagick x11-utils valgrind
               desktop-file-utils appstream lintian man-db groff-base dpkg-dev file admesh iproute2 bash-completion locales python3 python3-mpmath prusa-slicer openscad
               debootstrap)

# Prints the system's binary apt sources as deb-src lines in the one-line
# format, from the one-line .list files and the deb822 .sources files, the
# ones apt itself reads. A key written into a stanza goes to a file in $1.
apt_source_lines() {
    local keys=$1 f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v keys="$keys" -v file="$(basename "$f" .sources)" '
            function flush(   opts, k, n, m, i, j, name, value, suites, uris) {
                if (fields["types"] ~ /(^| )deb( |$)/ && tolower(fields["enabled"]) != "no" && fields["uris"] != "") {
                    opts = ""
                    for (k in fields) {
                        if (k ~ /^(types|uris|suites|components|enabled)$/ || fields[k] == "") continue
                        name = k
                        if (k == "architectures") name = "arch"
                        else if (k == "languages") name = "lang"
                        else if (k == "targets") name = "target"
                        value = fields[k]
                        if (k == "signed-by" && value ~ /BEGIN PGP/) {
                            value = keys "/" file "-" NR ".asc"
                            printf "%s", inline > value
                            close(value)
                        }
                        gsub(/ /, ",", value)
                        opts = opts (opts == "" ? "" : " ") name "=" value
                    }
                    n = split(fields["suites"], suites, " ")
                    m = split(fields["uris"], uris, " ")
                    for (j = 1; j <= m; j++)
                        for (i = 1; i <= n; i++)
                            print "deb-src" (opts == "" ? "" : " [" opts "]") " " uris[j] " " suites[i] " " fields["components"]
                }
                delete fields
                inline = ""
                last = ""
            }
            /^#/ { next }
            /^[[:space:]]*$/ { flush(); next }
            /^[[:space:]]/ {
                # A field that goes on: a list, or a key written in place.
                line = $0
                sub(/^[[:space:]]+/, "", line)
                if (last == "signed-by") {
                    fields[last] = "BEGIN PGP"
                    inline = inline (line == "." ? "" : line) "\n"
                } else fields[last] = fields[last] " " line
                next
            }
            {
                k = tolower(substr($0, 1, index($0, ":") - 1))
                v = substr($0, index($0, ":") + 1)
                gsub(/[[:space:]]+/, " ", v)
                sub(/^ /, "", v)
                sub(/ $/, "", v)
                fields[k] = v
                last = k
            }
            END { flush() }
        ' "$f"
    done
}

# Configures and builds into $1 with the CMake arguments that follow; only
# the target $BUILD_TARGET when that is set.
build_velmora() {
    local dir=$1
    shift
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j"$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"} >/dev/null
}

# Starts an Xvfb of our own on a free display, exports DISPLAY, and stops it
# when the calling script exits.
start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    # -noreset: by default the server resets when its last client leaves,
    # and the reset drops every client still connecting, so a program
    # started as the one before it ends would find no display.
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    trap 'kill $XVFB_PID 2>/dev/null; wait $XVFB_PID 2>/dev/null' EXIT
    # A server that dies closes the fifo and ends the read; one that hangs
    # is the caller's timeout to catch.
    local n=
    read -r n <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$n" ]; then
        echo "velmora: Xvfb did not start" >&2
        exit 1
    fi
    export DISPLAY=":$n"
}
