#!/usr/bin/env bash
# Regenerates docs/error-plot.png, the README's picture of the error of each
# of the viewer's rules against the cylinders, for the ball sqrt(|1-x*x|).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
need_packages "${BUILD_PACKAGES[@]}"
BUILD_TARGET=velmora-solid build_velmora build
build/velmora-solid plot --function 'sqrt(|1-x*x|)' --size 800x600 -o docs/error-plot.png
