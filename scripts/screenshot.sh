#!/usr/bin/env bash
# Regenerates docs/velmora.png, the README's picture of the start-up window.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
need_packages "${BUILD_PACKAGES[@]}" xvfb xdotool imagemagick
BUILD_TARGET=velmora build_velmora build
start_xvfb
build/velmora &
pid=$!
window=$(timeout 20 xdotool search --sync --name '^Velmora$' | head -n 1)
sleep 1
import -window "$window" docs/velmora.png
kill "$pid"
echo "wrote docs/velmora.png"
