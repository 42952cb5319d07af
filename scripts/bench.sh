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
echo "== velmora-solid plot over 1-100000 cylinders, four shell rules, on one core (3 runs)"
plot_dir=$(mktemp -d)
for run in 1 2 3; do
    /usr/bin/time -f "%e s" taskset -c 0 build-bench/velmora-solid plot --function "x-x^2" --interval 0,1 --axis y \
        --mode left,right,midpoint,trapezoid --cylinders 1-100000 -o "$plot_dir/plot.svg" 2>&1 | grep -v '^wrote'
done
rm -rf "$plot_dir"
echo "== start-up to the first frame shown"
build-bench/bench/startup_bench build-bench/velmora build-bench/bench/bare_window 2>&1 |
    grep -E '_median|^Benchmark' || true
echo "== the real program"
bash bench/measure_program.sh build-bench/velmora build-bench/bench/bare_window
