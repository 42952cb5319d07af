#!/usr/bin/env bash
# Cross-builds velmora.exe and velmora-solid.exe for 64-bit Windows on
# Debian with MinGW-w64, statically linked, into build-windows/ (or
# $WINDOWS_BUILD_DIR). Debian has no Windows freeglut, muparser or libpng,
# so they are built from Debian's own source packages, once for each
# version; zlib, which libpng needs, Debian has for MinGW.
# PLplot (its SVG device alone: PNG and PDF come from its cairo devices,
# whose libraries are too many to build here), libzip and lib3mf too.
# Then the installer of both, made with NSIS: dist/velmora-VERSION-win64.exe
# (or in $DIST_DIR), and from the same files the MSI,
# dist/velmora-VERSION-win64.msi, made with wixl. The same commit makes the
# same installer: no time and no path of the build machine goes into it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
need_packages g++-mingw-w64-x86-64-posix mingw-w64-tools cmake dpkg-dev libcli11-dev libboost-math-dev \
    icoutils nsis libz-mingw-w64-dev
# Every time in the installer is the commit's.
SOURCE_DATE_EPOCH=$(source_date_epoch)
export SOURCE_DATE_EPOCH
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

# Unpacks Debian's source package $1 into the current folder. Where the
# archive serves the upstream tarball but not Debian's changes to it, the
# tarball alone, which is Debian's too; the prepare_PACKAGE functions below
# make the few changes the build needs.
unpack_source_package() {
    apt-get "${apt_options[@]}" -qq source "$1" >/dev/null 2>&1 && return 0
    local orig
    orig=$(find . -maxdepth 1 -name "${1}_*.orig.tar.*" | head -n 1)
    [ -n "$orig" ] || { apt-get "${apt_options[@]}" -qq source "$1" >/dev/null; return 1; }
    find . -mindepth 1 -maxdepth 1 -type d -exec rm -rf {} +
    tar -xf "$orig"
}

# Builds the CMake project of a Debian source package for Windows, static,
# into build-windows/deps/PACKAGE-VERSION, unless that is there already,
# built with the same options; the CMake options follow. Sets $prefix. A
# function prepare_PACKAGE, if there is one, gets the source folder first.
build_source_package() {
    local package=$1 version
    shift
    version=$(apt-get "${apt_options[@]}" -qq source --print-uris "$package" |
              sed -n "s/^'[^']*' ${package}_\(.*\)\.dsc .*/\1/p")
    [ -n "$version" ] || { echo "velmora: no source package $package" >&2; exit 1; }
    prefix=$top/deps/$package-$version
    local work=$top/deps/build/$package-$version
    # Neither folder goes into the library:
    # __FILE__ and the like name the package and build instead. The last
    # map that fits is taken.
    local maps="-ffile-prefix-map=$top/deps=deps -ffile-prefix-map=$work/src=$package-$version"
    maps+=" -ffile-prefix-map=$work/build=build"
    # What it was built with, wherever the build folder is: a second build
    # folder may share these.
    local recipe
    recipe=$(printf '%s\n' "$maps" "$@"; declare -f "prepare_$package" || true)
    recipe=${recipe//$top/BUILD}
    [ -e "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$recipe" ] && return 0
    echo "velmora: building $package $version for Windows"
    rm -rf "$prefix" "$work"
    mkdir -p "$work"
    (cd "$work" && unpack_source_package "$package")
    local source
    source=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
    # One name for the source folder, whatever the package calls it.
    mv "$source" "$work/src"
    source=$work/src
    ! declare -F "prepare_$package" >/dev/null || (cd "$source" && "prepare_$package" "$work")
    # Their own warnings are not ours to read: the log is shown on failure.
    # From the work folder, where PLplot's configure leaves its scratch files.
    if ! (cd "$work" &&
          CFLAGS="$maps" CXXFLAGS="$maps" cmake -S "$source" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
              -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
          cmake --build "$work/build" -j"$(nproc)" &&
          cmake --install "$work/build") >"$work/log" 2>&1; then
        cat "$work/log" >&2
        echo "velmora: building $package $version failed" >&2
        exit 1
    fi
    printf '%s\n' "$recipe" >"$prefix/.built"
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

# PLplot's build runs three small generators of its own, which a cross
# build takes from a native build of PLplot: these three alone are enough,
# built for the host and named as that build would export them. Debian's
# tarball lacks the web site's folder that CMakeLists.txt goes into.
plplot_native=$top/deps/build/plplot-native
prepare_plplot() {
    local native=$plplot_native generator
    mkdir -p "$native/lib/qsastime" "$native/include"
    cc -O2 -o "$native/tai-utc-gen" lib/qsastime/tai-utc-gen.c -lm
    cc -O2 -Ilib/qsastime -o "$native/deltaT-gen" lib/qsastime/deltaT-gen.c lib/qsastime/dspline.c -lm
    cc -O2 -Iinclude -o "$native/plhershey-unicode-gen" fonts/plhershey-unicode-gen.c
    for generator in lib/qsastime/tai-utc-gen lib/qsastime/deltaT-gen include/plhershey-unicode-gen; do
        printf 'add_executable(%s IMPORTED)\nset_property(TARGET %s PROPERTY IMPORTED_LOCATION %s)\n' \
            "${generator##*/}" "${generator##*/}" "$native/${generator##*/}" >"$native/$generator.cmake"
    done
    mv "$native/include/plhershey-unicode-gen.cmake" "$native/include/ImportExecutables.cmake"
    sed -i '/^add_subdirectory(www)$/d' CMakeLists.txt
    # PLplot would look for its build tree, and compile in where it was;
    # velmora-solid tells it where its files are.
    sed -i 's/^set(BUILD_DIR .*/set(BUILD_DIR plplot-build)/; s/^set(SOURCE_DIR .*/set(SOURCE_DIR plplot-source)/' \
        cmake/modules/instdirs.cmake
}
# Static, no bindings, no devices but SVG, which needs no other library.
build_source_package plplot -DCMAKE_NATIVE_BINARY_DIR="$plplot_native" \
    -DBUILD_SHARED_LIBS=OFF -DENABLE_DYNDRIVERS=OFF -DDEFAULT_NO_BINDINGS=ON -DDEFAULT_NO_DEVICES=ON -DPLD_svg=ON \
    -DBUILD_TEST=OFF -DBUILD_DOC=OFF -DHAVE_SHAPELIB=OFF -DPL_HAVE_QHULL=OFF -DWITH_CSA=OFF -DWITH_FREETYPE=OFF \
    -DDATA_DIR:STRING=share/plplot -DDRV_DIR:STRING=lib/plplot/drivers -DBIN_DIR:STRING=bin
plplot=$prefix
rm -rf "$plplot_native"
rmdir --ignore-fail-on-non-empty "$top/deps/build" 2>/dev/null || true

build_source_package libzip -DBUILD_SHARED_LIBS=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DENABLE_GNUTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_LIBRARY="$zlib" -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
libzip=$prefix

# lib3mf as Debian builds it, with the system's libzip and zlib, not the
# copies its tarball had; its C interface, which upstream puts in a DLL
# only, static beside the rest, exporting nothing.
prepare_lib3mf() {
    grep -rl 'Libraries/libzip/zip.h\|Libraries/zlib/zlib.h' Source Include | grep -v '^Include/Libraries/' |
        xargs sed -i 's|"Libraries/libzip/zip.h"|<zip.h>|; s|"Libraries/zlib/zlib.h"|<zlib.h>|'
    rm -rf Include/Libraries/libzip Include/Libraries/zlib
    sed -i 's/^add_library(${PROJECT_NAME} SHARED ${SRCS_MAIN_PLATFORM}$/add_library(${PROJECT_NAME} STATIC/
            s/^install(TARGETS ${PROJECT_NAME}$/install(TARGETS ${PROJECT_NAME} ${PROJECT_NAME}_s/
            /^\t${VERSION_FILES_OUTPUTLOCATION}$/d' CMakeLists.txt
    sed -i 's/^#define LIB3MF_DECLSPEC __declspec(dllexport)$/#define LIB3MF_DECLSPEC/' \
        Include/Common/Platform/NMR_COM_Emulation.h
}
build_source_package lib3mf -DUSE_INCLUDED_ZLIB=OFF -DUSE_INCLUDED_LIBZIP=OFF -DLIB3MF_TESTS=OFF \
    -DCMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES="$libzip/include"
lib3mf=$prefix

# CLI11 and Boost are headers only, the same on every system: the host's,
# from a folder that holds those two alone.
headers=$top/deps/headers
mkdir -p "$headers/include"
ln -sfn /usr/include/CLI "$headers/include/CLI"
ln -sfn /usr/include/boost "$headers/include/boost"

# The sources as velmora, the build folder as build, and no link time in
# the programs' headers.
maps="-ffile-prefix-map=$PWD=velmora -ffile-prefix-map=$top=build"
build_velmora "$top" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$freeglut;$muparser;$libpng;$plplot;$libzip;$lib3mf;$headers" \
    -DCMAKE_CXX_FLAGS="$maps" -DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp \
    -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF -DVELMORA_PLOT=ON -DVELMORA_3MF=ON -DVELMORA_VIEW=ON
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
