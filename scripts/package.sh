#!/usr/bin/env bash
# Builds the Debian package, velmora_VERSION_ARCH.deb, into dist/ (or
# $DIST_DIR) from a Release build with Debian's hardening flags.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
need_packages "${BUILD_PACKAGES[@]}" dpkg-dev file
# All of Debian's hardening, bind-now included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# The same sources make the same package: every time in it is the commit's
# in a git checkout, and in an unpacked release, which has no git, that of
# the changelog's top entry, as Debian's own tools take it.
SOURCE_DATE_EPOCH=$(source_date_epoch)
export SOURCE_DATE_EPOCH
# The package's modes are Debian's whatever the builder's umask: cpack
# makes folders of its own in the tree it packs.
umask 022
dir=${PACKAGE_BUILD_DIR:-build-package}
dist=${DIST_DIR:-dist}
mkdir -p "$dir"
# dpkg-buildflags maps the source folder; the build folder, wherever it
# is, goes into the debug information and so into the build ID. No
# precompiled header: GCC's carries its own debug information into every
# object that uses it, which need not come out the same twice.
build_velmora "$dir" -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF \
    -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) -ffile-prefix-map=$(cd "$dir" && pwd)=build" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
rm -f "$dir"/*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
mkdir -p "$dist"
mv "$dir"/*.deb "$dist"/
ls "$dist"/*.deb
