#!/usr/bin/env bash
# Builds Velmora and runs every test; the ones that need a display start an
# Xvfb of their own.
# BUILD_DIR and CMAKE_ARGS choose another build, e.g. the sanitizer one;
# BUILD_TARGET builds one target of it, and CTEST_ARGS choose the tests,
# e.g. -L solid for velmora-solid's (built by the target solid_tests).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
dir=${BUILD_DIR:-build}
# shellcheck disable=SC2086
build_velmora "$dir" -DVELMORA_TESTS=ON -DVELMORA_WERROR=ON -DVELMORA_BENCH=OFF ${CMAKE_ARGS:-}
# Two more tests than cores: the program tests spend much of their time
# waiting for a window to settle.
# shellcheck disable=SC2086
ctest --test-dir "$dir" --output-on-failure -j"$(($(nproc) + 2))" ${CTEST_ARGS:-}
