#!/usr/bin/env bash
# Builds an optimised Velmora and runs the benchmarks on a private Xvfb
# display (600 x 400, Mesa's llvmpipe). The README's table quotes them.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
need_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev xvfb xdotool imagemagick x11-utils
build_velmora build-bench -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
start_xvfb
echo "== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "== the viewer's functions (median of 5 runs)"
build-bench/bench/viewer_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_counters_tabular=true 2>&1 | grep -E '_median|^Benchmark' || true
echo "== velmora-solid against its floors (median of 5 runs)"
build-bench/bench/solid_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_counters_tabular=true 2>&1 | grep -E '_median|^Benchmark' || true
echo "== start-up to the first frame shown"
build-bench/bench/startup_bench build-bench/velmora build-bench/bench/bare_window 2>&1 |
    grep -E '_median|^Benchmark' || true
echo "== the real program"
bash bench/measure_program.sh build-bench/velmora build-bench/bench/bare_window
