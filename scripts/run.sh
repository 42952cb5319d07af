#!/usr/bin/env bash
# Builds Velmora and opens it on your display.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
need_packages "${BUILD_PACKAGES[@]}"
BUILD_TARGET=velmora build_velmora build
if [ -z "${DISPLAY:-}" ]; then
    echo "velmora: built build/velmora, but there is no display to open it on (DISPLAY is not set)." >&2
    echo "velmora: run it from a desktop session, or under Xvfb: xvfb-run build/velmora" >&2
    exit 1
fi
exec build/velmora "$@"
