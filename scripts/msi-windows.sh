#!/usr/bin/env bash
# Builds the MSI from the source cmake/msi.cmake writes and the install tree
# cpack staged for the NSIS installer, so that both install the same files:
#   scripts/msi-windows.sh WXS STAGED_TREE ICON OUTPUT.msi
# Built twice from the same tree it is the same bytes: the files and the
# database carry SOURCE_DATE_EPOCH (else as scripts/lib.sh dates a build)
# as their time,
# and the package code is a hash of what the MSI holds.
set -euo pipefail
wxs=$(realpath "$1") stage=$(realpath "$2") icon=$(realpath "$3") out=$(realpath "$4")
cd "$(dirname "$0")/.."
. scripts/lib.sh
epoch=$(source_date_epoch)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# wixl takes sources relative to where it runs; the cabinet keeps each
# file's time.
cp -r "$stage" "$work/stage"
find "$work/stage" -exec touch -h -d "@$epoch" {} +
cp "$wxs" "$work/velmora.wxs"
cp "$icon" "$work/velmora.ico"

xml() { sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g; s/"/\&quot;/g' <<<"$1"; }
id() { printf '%s_%s' "$1" "$(printf '%s' "$2" | md5sum | cut -c1-24)"; }
# Each folder of the tree, FOLDER relative to it: its files, each a
# component of its own, then its folders.
files() {  # files FOLDER
    local dir=$1 path name
    while IFS= read -r -d '' path; do
        name=${path##*/}
        if [ -d "$path" ]; then
            echo "<Directory Id=\"$(id d "${path#stage/}")\" Name=\"$(xml "$name")\">"
            files "$path"
            echo "</Directory>"
        else
            echo "<Component Id=\"$(id c "${path#stage/}")\" Guid=\"*\" Win64=\"yes\">"
            echo "  <File Id=\"$(id f "${path#stage/}")\" Source=\"$(xml "$path")\" KeyPath=\"yes\"/>"
            echo "</Component>"
            echo "${path#stage/}" >>"$work/components"
        fi
    done < <(find "$dir" -mindepth 1 -maxdepth 1 -print0 | LC_ALL=C sort -z)
}
{
    echo '<?xml version="1.0" encoding="utf-8"?>'
    echo '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi"><Fragment><DirectoryRef Id="INSTALLDIR">'
    (cd "$work" && files stage)
    echo '</DirectoryRef><ComponentGroup Id="VelmoraFiles">'
    while IFS= read -r path; do echo "<ComponentRef Id=\"$(id c "$path")\"/>"; done <"$work/components"
    echo '</ComponentGroup></Fragment></Wix>'
} >"$work/files.wxs"

# wixl takes its times from the clock alone, faketime gives it one.
(cd "$work" && faketime -f "@$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" wixl -a x64 -o velmora.msi velmora.wxs files.wxs)
# wixl draws the package code at random: a name-based UUID of the database
# instead, whose contents differ from one package to the next.
h=$(cd "$work" && { cat velmora.wxs files.wxs; find stage -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum; } | sha1sum)
code=$(printf '%s-%s-5%s-%x%s-%s' "${h:0:8}" "${h:8:4}" "${h:13:3}" $(( (16#${h:16:1} & 3) | 8 )) "${h:17:3}" "${h:20:12}" | tr a-f A-F)
subject=$(sed -n 's/.*Description="\([^"]*\)".*/\1/p' "$work/velmora.wxs")
author=$(sed -n 's/.*Manufacturer="\([^"]*\)".*/\1/p' "$work/velmora.wxs")
msibuild "$work/velmora.msi" -s "$subject" "$author" "x64;1033" "{$code}"
mv "$work/velmora.msi" "$out"
