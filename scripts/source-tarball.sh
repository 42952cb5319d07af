#!/usr/bin/env bash
# Packs the sources, exactly the files git ls-files lists, into
# dist/velmora-VERSION.tar.xz (or $DIST_DIR). The same tree gives the same
# bytes: names sorted, one owner, one time (SOURCE_DATE_EPOCH, by default
# the last commit's), modes from git's own two, a single xz thread.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "source-tarball.sh: no version in CMakeLists.txt's project()" >&2; exit 1; }
git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    { echo "source-tarball.sh: not in a git checkout: git ls-files names the sources" >&2; exit 1; }
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
dist=${DIST_DIR:-dist}
mkdir -p "$dist"
name=velmora-$version
out=$dist/$name.tar.xz
# Written beside the target and renamed, so that a failure leaves no half.
git ls-files -z |
    LC_ALL=C tar --create --format=gnu --sort=name --mtime="@$SOURCE_DATE_EPOCH" \
        --owner=0 --group=0 --numeric-owner --mode='u+rw,go=rX' --transform="flags=r;s,^,$name/," \
        --null --verbatim-files-from --files-from=- |
    xz -9 -T1 >"$out.part"
mv "$out.part" "$out"
echo "$out"
