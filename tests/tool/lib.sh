# Shared by velmora-solid's shell tests, after check.sh.

# start_in_scratch "$@": answers --list, takes the tool's path (TOOL) and the
# case (CASE), and moves into a scratch folder (WORK) that goes at exit,
# write-protected parts and all.
start_in_scratch() {
    list_cases "$@"
    TOOL=$(realpath "$1")
    CASE=$2
    WORK=$(mktemp -d)
    trap 'chmod -R u+w "$WORK"; rm -rf "$WORK"' EXIT
    cd "$WORK" || exit 1
}

# full_disk FILE COMMAND...: COMMAND writes full/FILE, over an old one, on a
# file system with no room left (a small tmpfs, where the program may mount
# one). It must fail with status 1 and the reason, keep the old file and
# leave nothing beside it.
full_disk() {
    local file=$1
    shift
    if ! unshare -rm true 2>/dev/null; then
        echo "# no user namespaces here: the full-disk case is skipped"
        return 0
    fi
    rm -rf full && mkdir full
    unshare -rm sh -c 'mount -t tmpfs -o size=8k tmpfs full && echo old >"full/$0" &&
        "$@" 2>full.err; echo $? >status; cat "full/$0" >kept.txt; ls -A full >left.txt' "$file" "$@"
    check "a full disk: status 1" [ "$(cat status)" = 1 ]
    check "a full disk: the reason: $(cat full.err)" grep -q 'No space left on device' full.err
    check "a full disk: the old file is untouched" [ "$(cat kept.txt)" = old ]
    check "a full disk: and no partial file is left" [ "$(cat left.txt)" = "$file" ]
}

# The files as a slicer's tool sees them: admesh checks every facet.
admesh_clean() {  # admesh_clean FILE PARTS
    local report
    report=$(admesh "$1" 2>&1)
    local field
    for field in "Degenerate facets" "Edges fixed" "Facets removed" "Facets added" "Facets reversed" \
        "Backwards edges" "Normals fixed" "Total disconnected facets"; do
        check "admesh $1: $field 0" grep -qE "^$field +: +0( |$)" <<<"$report"
    done
    check "admesh $1: $2 parts" grep -qE "^Number of parts +: +$2 " <<<"$report"
}
