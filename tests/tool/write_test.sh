#!/usr/bin/env bash
# velmora-solid's files are whole or absent, whatever ends it, and replace
# only what the user may replace: write_test.sh VELMORA_SOLID CASE, or
# write_test.sh --list for the cases.
set -u
. "$(cd "$(dirname "$0")" && pwd)/../check.sh"
. "$(cd "$(dirname "$0")" && pwd)/lib.sh"
start_in_scratch "$@"

# The default solid as every export below writes it, and what an old
# target holds before.
"$TOOL" export -o new.stl 2>/dev/null
printf 'the old target\n' >old.stl

temporary_in() { compgen -G "$1/.velmora-solid-*" >/dev/null; }

# A signal while the file is written: an ASCII STL that takes seconds to
# write, stopped as soon as its temporary file appears, so that the signal
# lands mid-write on a loaded machine too.
# SENT;STATUS_BY;IGNORED: the signals sent, the one the status must show,
# and one ignored beforehand, as nohup leaves SIGHUP.
SIGNAL_ROWS=(
    "INT;INT;"
    "TERM;TERM;"
    "HUP;HUP;"
    "PIPE;PIPE;"
    "HUP TERM;TERM;HUP"
)
case_signals() {
    local row sent by ignored what expected pid status sig deadline
    for row in "${SIGNAL_ROWS[@]}"; do
        IFS=';' read -r sent by ignored <<<"$row"
        what="SIG${sent// /, SIG}" expected=$((128 + $(kill -l "$by")))
        rm -rf held && mkdir held
        cp old.stl held/big.stl
        # A script's background jobs ignore SIGINT, and the program leaves
        # an ignored signal ignored: each starts at its default here.
        env --default-signal=INT,TERM,HUP,PIPE ${ignored:+--ignore-signal=$ignored} \
            "$TOOL" export --cylinders 1000 --sections 720 --ascii -o held/big.stl 2>/dev/null &
        pid=$!
        deadline=$((SECONDS + 60))
        until temporary_in held || ! kill -0 "$pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; do
            sleep 0.01
        done
        kill -STOP "$pid" 2>/dev/null
        check "$what: sent while the file is written" temporary_in held
        for sig in $sent; do kill "-$sig" "$pid"; done
        kill -CONT "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        status=$?
        check "$what: status $expected, SIG$by's (was $status)" [ "$status" -eq "$expected" ]
        check "$what: no temporary file left: $(ls -A held | tr '\n' ' ')" [ "$(ls -A held)" = big.stl ]
        check "$what: the old target byte for byte" cmp -s old.stl held/big.stl
    done
}

# Each name a folder takes, however long: the temporary name is short.
case_long_names() {
    local name status
    mkdir names
    name=$(printf '%*s' 251 '' | tr ' ' n).stl
    (cd names && "$TOOL" export -o "$name" 2>../err.txt)
    status=$?
    check "a name of 255 bytes: status 0 (was $status): $(head -c 100 err.txt)" [ "$status" -eq 0 ]
    check "a name of 255 bytes: the file is whole" cmp -s new.stl "names/$name"
    check "a name of 255 bytes: nothing beside it" [ "$(ls -A names)" = "$name" ]
    rm -f "names/$name"
    (cd names && "$TOOL" export -o "n$name" 2>../err.txt)
    status=$?
    check "a name of 256 bytes: status 1 (was $status)" [ "$status" -eq 1 ]
    check "a name of 256 bytes: File name too long" grep -q ': File name too long$' err.txt
    check "a name of 256 bytes: nothing left" [ -z "$(ls -A names)" ]
}

# OLD_MODE;UMASK;MODE: an existing target keeps its mode, a new file takes
# the umask's.
MODE_ROWS=(
    "600;022;600"
    "640;077;640"
    "666;022;666"
    "new;077;600"
)
case_modes() {
    local row old mask mode
    for row in "${MODE_ROWS[@]}"; do
        IFS=';' read -r old mask mode <<<"$row"
        rm -f a.stl
        [ "$old" = new ] || { cp old.stl a.stl && chmod "$old" a.stl; }
        (umask "$mask" && "$TOOL" export -o a.stl 2>/dev/null)
        check "mode $old under umask $mask: written" cmp -s new.stl a.stl
        check "mode $old under umask $mask: the file is mode $mode (was $(stat -c %a a.stl))" \
            [ "$(stat -c %a a.stl)" = "$mode" ]
    done
}

# Written through, as cp does: the link stays, the file it names is
# replaced in its own folder.
case_symlinks() {
    local status
    mkdir real links
    cp old.stl real/solid.stl
    chmod 640 real/solid.stl
    ln -s ../real/solid.stl links/solid.stl
    "$TOOL" export -o links/solid.stl 2>err.txt
    status=$?
    check "a link into another folder: status 0 (was $status): $(head -c 200 err.txt)" [ "$status" -eq 0 ]
    check "the link stays, naming what it named" [ "$(readlink links/solid.stl)" = ../real/solid.stl ]
    check "the file it names is written" cmp -s new.stl real/solid.stl
    check "and keeps its mode" [ "$(stat -c %a real/solid.stl)" = 640 ]
    check "no temporary file in either folder" [ "$(ls -A links)$(ls -A real)" = solid.stlsolid.stl ]
    ln -s missing.stl links/dangling.stl
    "$TOOL" export -o links/dangling.stl 2>err.txt
    status=$?
    check "a dangling link: status 1 (was $status)" [ "$status" -eq 1 ]
    check "a dangling link: the reason: $(cat err.txt)" grep -q 'links/dangling.stl: not writing through dangling symlink$' err.txt
    check "a dangling link: it stays" [ "$(readlink links/dangling.stl)" = missing.stl ]
    check "a dangling link: and nothing is made" [ "$(ls -A links | tr '\n' ' ')" = "dangling.stl solid.stl " ]
}

# exported NAME STATUS WHO ARGS...: export as WHO (me, or nobody run with
# setpriv), its status checked; the message is in err.txt.
exported() {
    local name=$1 expected=$2 who=$3 status
    shift 3
    if [ "$who" = me ]; then
        "$TOOL" export "$@" 2>err.txt
    else
        setpriv --reuid=65534 --regid=65534 --clear-groups "$WORK/bin/velmora-solid" export "$@" 2>err.txt
    fi
    status=$?
    check "$name: status $expected (was $status): $(head -c 200 err.txt)" [ "$status" -eq "$expected" ]
}

# A file marked read-only stays, for root too, unless --force replaces it.
case_read_only() {
    cp old.stl ro.stl
    chmod 444 ro.stl
    exported "a 0444 file" 1 me -o ro.stl
    check "a 0444 file: the reason names --force" grep -q 'cannot write ro.stl: Permission denied: .*read-only.*--force replaces it' err.txt
    check "a 0444 file: unchanged" cmp -s old.stl ro.stl
    check "a 0444 file: nothing beside it" not temporary_in .
    exported "a 0444 file with --force" 0 me --force -o ro.stl
    check "a 0444 file with --force: replaced" cmp -s new.stl ro.stl
    check "a 0444 file with --force: still 0444" [ "$(stat -c %a ro.stl)" = 444 ]
    if [ "$(id -u)" -ne 0 ]; then
        echo "# not root: the files of another user are skipped"
        return 0
    fi
    # Root's files, mode 0644, in folders that user 65534 may write; the
    # second sticky, where only an owner may rename over a file.
    mkdir -m 0777 open
    mkdir -m 1777 sticky
    cp old.stl open/theirs.stl
    cp old.stl sticky/theirs.stl
    chmod 711 "$WORK"
    mkdir -m 0755 bin
    cp "$TOOL" bin/velmora-solid
    exported "another user's file" 1 nobody -o open/theirs.stl
    check "another user's file: Permission denied" grep -q 'cannot write open/theirs.stl: Permission denied' err.txt
    check "another user's file: unchanged" cmp -s old.stl open/theirs.stl
    exported "another user's file with --force, in a folder the user may write" 0 nobody --force -o open/theirs.stl
    check "another user's file with --force: replaced" cmp -s new.stl open/theirs.stl
    check "another user's file with --force: mode 0644" [ "$(stat -c %a open/theirs.stl)" = 644 ]
    # Refused before anything is written, saying why --force cannot help:
    # writable or not, with --force or not.
    cp old.stl sticky/open.stl
    chmod 666 sticky/open.stl
    local sticky_reason="cannot write sticky/[a-z]*.stl: Permission denied: the folder is sticky (mode 1777), .*only \
the file's owner, the folder's owner or root may replace a file, so --force cannot help\$"
    exported "another user's file in a sticky folder" 1 nobody -o sticky/theirs.stl
    check "in a sticky folder: why --force cannot help: $(cat err.txt)" grep -q "$sticky_reason" err.txt
    check "in a sticky folder: --force is not offered" not grep -q 'force replaces' err.txt
    exported "another user's file with --force, in a sticky folder" 1 nobody --force -o sticky/theirs.stl
    check "in a sticky folder with --force: the same reason: $(cat err.txt)" grep -q "$sticky_reason" err.txt
    exported "another user's 0666 file in a sticky folder" 1 nobody -o sticky/open.stl
    check "a 0666 file in a sticky folder: the same reason: $(cat err.txt)" grep -q "$sticky_reason" err.txt
    check "in a sticky folder: unchanged" cmp -s old.stl sticky/theirs.stl
    check "in a sticky folder: nothing beside them" [ "$(ls -A sticky | tr '\n' ' ')" = "open.stl theirs.stl " ]
    # Root replacing a user's file leaves it the user's.
    cp old.stl mine.stl
    chown 65534:65534 mine.stl
    chmod 600 mine.stl
    exported "root over a user's file" 0 me -o mine.stl
    check "root over a user's file: still theirs, mode 0600" [ "$(stat -c %u:%g:%a mine.stl)" = 65534:65534:600 ]
}

# The summary goes to standard error, and once the file is written nothing
# that happens to either stream changes the status.
# WHAT;ARGUMENTS AND REDIRECTIONS;STATUS
STREAM_ROWS=(
    "standard output closed;-o a.stl >&- 2>err.txt;0"
    "standard output full;-o a.stl >/dev/full 2>err.txt;0"
    "standard error full;-o a.stl 2>/dev/full;0"
    "standard error a pipe no one reads;-o a.stl 2>&4;0"
    "-o - to a full standard output;-o - >/dev/full 2>/dev/null;1"
)
case_streams() {
    local row what args expected status
    "$TOOL" export -o a.stl >out.txt 2>err.txt
    check "export to a file: nothing on standard output" [ ! -s out.txt ]
    check "and the summary on standard error" grep -q '^wrote a.stl: ' err.txt
    # Its only reader closed: a write to 4 raises SIGPIPE.
    mkfifo pipe
    exec 3<>pipe 4>pipe 3<&-
    for row in "${STREAM_ROWS[@]}"; do
        IFS=';' read -r what args expected <<<"$row"
        rm -f a.stl
        # SIGPIPE at its default, as a terminal's shell starts it.
        eval "env --default-signal=PIPE \"\$TOOL\" export $args"
        status=$?
        check "$what: status $expected (was $status)" [ "$status" -eq "$expected" ]
        [ "$expected" -ne 0 ] || check "$what: the file is written" cmp -s new.stl a.stl
    done
    exec 4>&-
}

# An export that writes for seconds: nearly 1 GB of ASCII STL.
BIG=(export --function "sin(x)" --interval 0,pi --mode midpoint --cylinders 1000 --sections 720 --ascii)

# timed VAR COMMAND...: runs it; its seconds in VAR, its status in STATUS.
timed() {
    local var=$1 t0
    shift
    t0=$EPOCHREALTIME
    "$@"
    STATUS=$?
    printf -v "$var" '%s' "$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }')"
}

# ends_early WHAT FAILED: FAILED seconds for the export that failed, which
# must end within 0.2 s of its first failed write. That write comes as the
# writing starts, after as long as a refused target takes; a loaded
# machine stretches both, and each run differently, so the bound grows to
# half the writing time, which an export to /dev/null shows. A write that
# goes on past its failure takes all of it.
ends_early() {
    local what=$1 failed=$2 refused whole
    rm -f ro.stl && cp old.stl ro.stl && chmod 444 ro.stl
    timed refused "$TOOL" "${BIG[@]}" -o ro.stl 2>/dev/null
    timed whole "$TOOL" "${BIG[@]}" -o - >/dev/null 2>&1
    check "$what: ends within 0.2 s of the failure, or half the writing: ${failed} s against a refusal's \
${refused} s and ${whole} s to /dev/null" \
        awk -v f="$failed" -v r="$refused" -v w="$whole" \
        'BEGIN { stop = f - r; bound = (w - r) / 2; exit !(stop < 0.2 || stop < bound) }'
}

# A full disk ends the export at its first failed write, with the reason
# and no partial file.
case_full_disk_early() {
    local failed
    if [ "$(id -u)" -ne 0 ] || ! { mkdir full && mount -t tmpfs -o size=1m tmpfs full; } 2>/dev/null; then
        echo "# not root, or no tmpfs may be mounted here: the full disk's timing is skipped"
        return 0
    fi
    cp old.stl full/kept.stl
    timed failed "$TOOL" "${BIG[@]}" -o full/kept.stl 2>err.txt
    check "a full disk: status 1 (was $STATUS)" [ "$STATUS" -eq 1 ]
    check "a full disk: the reason: $(cat err.txt)" \
        [ "$(cat err.txt)" = "velmora-solid: cannot write full/kept.stl: No space left on device" ]
    check "a full disk: the old file is untouched" cmp -s old.stl full/kept.stl
    check "a full disk: no partial file" [ "$(ls -A full)" = kept.stl ]
    umount full
    ends_early "a full disk" "$failed"
}

# A pipe whose reader is gone, with SIGPIPE ignored: the first write fails
# with EPIPE, and that ends the export.
case_closed_pipe_early() {
    local failed
    mkfifo pipe
    exec 3<>pipe 4>pipe 3<&-
    timed failed env --ignore-signal=PIPE "$TOOL" "${BIG[@]}" -o - 2>err.txt >&4
    exec 4>&-
    check "a closed pipe: status 1 (was $STATUS)" [ "$STATUS" -eq 1 ]
    check "a closed pipe: the reason: $(cat err.txt)" \
        [ "$(cat err.txt)" = "velmora-solid: cannot write standard output: Broken pipe" ]
    ends_early "a closed pipe" "$failed"
}

# Plots go through the same writing.
case_plot() {  # built with plot
    # fontconfig and libltdl, which PLplot's cairo devices load, leak at exit.
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
    local status
    cp old.stl ro.svg
    chmod 444 ro.svg
    "$TOOL" plot --cylinders 1-20 -o ro.svg 2>err.txt
    status=$?
    check "plot over a 0444 file: status 1 (was $status)" [ "$status" -eq 1 ]
    check "plot over a 0444 file: the reason names --force" grep -q 'cannot write ro.svg: .*--force replaces it' err.txt
    check "plot over a 0444 file: unchanged" cmp -s old.stl ro.svg
    "$TOOL" plot --cylinders 1-20 --force -o ro.svg 2>err.txt
    status=$?
    check "plot --force over a 0444 file: status 0 (was $status)" [ "$status" -eq 0 ]
    check "plot --force over a 0444 file: an SVG" grep -q '<svg' ro.svg
    check "plot --force over a 0444 file: still 0444" [ "$(stat -c %a ro.svg)" = 444 ]
}

run_case "$CASE"
summary
