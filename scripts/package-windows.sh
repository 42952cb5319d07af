#!/usr/bin/env bash
# Cross-builds velmora.exe and velmora-solid.exe for 64-bit Windows on
# Debian with MinGW-w64, statically linked, into build-windows/ (or
# $WINDOWS_BUILD_DIR). Debian has no Windows freeglut, muparser or libpng,
# so they are built from Debian's own source packages, once for each
# version; zlib, which libpng needs, Debian has for MinGW.
# velmora-solid.exe has no plot command and writes no 3MF: PLplot and
# lib3mf are not cross-built. Then the installer of both, made with NSIS:
# dist/velmora-VERSION-win64.exe (or in $DIST_DIR), and from the same files
# the MSI, dist/velmora-VERSION-win64.msi, made with wixl.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
need_packages g++-mingw-w64-x86-64-posix mingw-w64-tools cmake dpkg-dev libcli11-dev libboost-math-dev \
    icoutils nsis libz-mingw-w64-dev
top=$(mkdir -p "${WINDOWS_BUILD_DIR:-build-windows}" && cd "${WINDOWS_BUILD_DIR:-build-windows}" && pwd)
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake

# A private apt for the source packages: its own sources list and lists,
# so the system's apt configuration and state stay as they are.
apt_dir=$top/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache" "$apt_dir/keys"
apt_source_lines "$apt_dir/keys" >"$apt_dir/sources.list.new"
if cmp -s "$apt_dir/sources.list.new" "$apt_dir/sources.list"; then
    rm "$apt_dir/sources.list.new"
else
    mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"
fi
apt_options=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache")
# As root apt downloads as _apt, who may not enter the build folder.
[ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
# Fetched again once a day, or when the sources changed.
stamp=$apt_dir/updated
if [ ! -e "$stamp" ] || [ "$apt_dir/sources.list" -nt "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440)" ]; then
    apt-get "${apt_options[@]}" -qq update
    touch "$stamp"
fi

# Builds the CMake project of a Debian source package for Windows, static,
# into build-windows/deps/PACKAGE-VERSION, unless that is there already;
# the CMake options follow. Sets $prefix.
build_source_package() {
    local package=$1 version
    shift
    version=$(apt-get "${apt_options[@]}" -qq source --print-uris "$package" |
              sed -n "s/^'[^']*' ${package}_\(.*\)\.dsc .*/\1/p")
    [ -n "$version" ] || { echo "velmora: no source package $package" >&2; exit 1; }
    prefix=$top/deps/$package-$version
    [ -e "$prefix/.built" ] && return 0
    echo "velmora: building $package $version for Windows"
    local work=$top/deps/build/$package-$version
    rm -rf "$prefix" "$work"
    mkdir -p "$work"
    (cd "$work" && apt-get "${apt_options[@]}" -qq source "$package" >/dev/null)
    local source
    source=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
    # Their own warnings are not ours to read: the log is shown on failure.
    if ! { cmake -S "$source" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
               -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
           cmake --build "$work/build" -j"$(nproc)" &&
           cmake --install "$work/build"; } >"$work/log" 2>&1; then
        cat "$work/log" >&2
        echo "velmora: building $package $version failed" >&2
        exit 1
    fi
    touch "$prefix/.built"
    rm -rf "$work"
    rmdir --ignore-fail-on-non-empty "$top/deps/build"
}

# Off by default on Windows, but without it GL/glut.h is not installed.
build_source_package freeglut -DFREEGLUT_BUILD_STATIC_LIBS=ON -DFREEGLUT_BUILD_SHARED_LIBS=OFF \
    -DFREEGLUT_REPLACE_GLUT=ON -DFREEGLUT_BUILD_DEMOS=OFF
freeglut=$prefix
# Without OpenMP: one thread is plenty here, and no libgomp to link.
build_source_package muparser -DBUILD_SHARED_LIBS=OFF -DENABLE_SAMPLES=OFF -DENABLE_OPENMP=OFF \
    -DENABLE_WIDE_CHAR=OFF -DBUILD_TESTING=OFF
muparser=$prefix
# The static zlib by name: CMake would take the import library of its DLL.
zlib=/usr/x86_64-w64-mingw32/lib/libz.a
build_source_package libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_TOOLS=OFF -DZLIB_LIBRARY="$zlib" -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
libpng=$prefix

# CLI11 and Boost are headers only, the same on every system: the host's,
# from a folder that holds those two alone.
headers=$top/deps/headers
mkdir -p "$headers/include"
ln -sfn /usr/include/CLI "$headers/include/CLI"
ln -sfn /usr/include/boost "$headers/include/boost"

build_velmora "$top" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$freeglut;$muparser;$libpng;$headers" -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF \
    -DVELMORA_PLOT=OFF -DVELMORA_3MF=OFF -DVELMORA_VIEW=ON
ls -l "$top"/*.exe

rm -f "$top"/velmora-*-win64.exe
(cd "$top" && cpack -G NSIS >/dev/null)
dist=${DIST_DIR:-dist}
mkdir -p "$dist"
mv "$top"/velmora-*-win64.exe "$dist"/
ls -l "$dist"/velmora-*-win64.exe

# The MSI, for deployment by Group Policy or an MDM: the same files, from
# the tree cpack staged for the installer above.
need_packages wixl msitools faketime
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
bash scripts/msi-windows.sh "$top/generated/velmora.wxs" "$top/_CPack_Packages/win64/NSIS/velmora-$version-win64" \
    "$top/generated/velmora.ico" "$dist/velmora-$version-win64.msi"
ls -l "$dist/velmora-$version-win64.msi"
