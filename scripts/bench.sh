#!/usr/bin/env bash
# Builds an optimised Velmora and runs the benchmarks: the viewer's on a
# private Xvfb display (600 x 400, Mesa's llvmpipe), velmora-solid's pinned
# to one core (BENCH_CPU, 0 by default), whose figures it writes into the
# README's table. `bench.sh solid` runs velmora-solid's alone.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
need_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev xvfb xdotool imagemagick x11-utils openscad python3 time
build_velmora build-bench -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
CPU=${BENCH_CPU:-0}
echo "== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"

if [ "${1:-}" != solid ]; then
    start_xvfb
    echo "== the viewer's functions (median of 5 runs)"
    build-bench/bench/viewer_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_counters_tabular=true 2>&1 | grep -E '_median|^Benchmark' || true
    echo "== velmora-solid view: a turn's frame against a bare replay of its mesh (median of 5 runs)"
    build-bench/bench/view_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_counters_tabular=true 2>&1 | grep -E '_median|^Benchmark' || true
    echo "== start-up to the first frame shown"
    build-bench/bench/startup_bench build-bench/velmora build-bench/bench/bare_window 2>&1 |
        grep -E '_median|^Benchmark' || true
    echo "== the real program"
    bash bench/measure_program.sh build-bench/velmora build-bench/bench/bare_window
fi

figures=build-bench/figures
rm -rf "$figures" && mkdir -p "$figures"
echo "== velmora-solid against its floors (median of 5 runs, on CPU $CPU)"
taskset -c "$CPU" build-bench/bench/solid_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_counters_tabular=true --benchmark_out="$figures/solid_bench.json" --benchmark_out_format=json 2>&1 |
    grep -E '_median|^Benchmark' || true
echo "== velmora-solid plot over 1-100000 cylinders, four shell rules, on one core (3 runs)"
plot_dir=$(mktemp -d)
for run in 1 2 3; do
    /usr/bin/time -f "%e s" -a -o "$figures/plot.txt" taskset -c "$CPU" build-bench/velmora-solid plot \
        --function "x-x^2" --interval 0,1 --axis y --mode left,right,midpoint,trapezoid --cylinders 1-100000 \
        -o "$plot_dir/plot.svg" 2>/dev/null
done
rm -rf "$plot_dir"
cat "$figures/plot.txt"
echo "== velmora-solid picture at 1600x1200 of 1000 x 720, no display, llvmpipe on one core (3 runs)"
picture_dir=$(mktemp -d)
for run in 1 2 3; do
    env -u DISPLAY LP_NUM_THREADS=1 /usr/bin/time -f "%e s" taskset -c "$CPU" build-bench/velmora-solid picture \
        --function "sqrt(|1-x*x|)" --cylinders 1000 --sections 720 -o "$picture_dir/picture.png" 2>&1 | grep ' s$'
done
rm -rf "$picture_dir"
echo "== the same staircase by velmora-solid and OpenSCAD (median of 3 runs)"
bash bench/openscad_compare.sh build-bench/velmora-solid "$CPU" | tee "$figures/openscad.txt"

commit=$(git rev-parse --short HEAD)
git diff --quiet HEAD -- . ':!README.md' || commit="$commit with uncommitted changes"
python3 scripts/solid_figures.py README.md "$figures/solid_bench.json" "$figures/plot.txt" \
    "$figures/openscad.txt" "$commit"
echo "== README.md: velmora-solid's table rewritten"
