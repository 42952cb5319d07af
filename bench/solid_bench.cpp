// velmora-solid's work against building the viewer's mesh alone, in the
// same iterations: an export at 99 x 99 stepped, and a table over 1..99.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/against_floor.h"
#include "tool/volumes.h"
#include "tool/writers.h"
#include "surface/mesh.h"
#include "surface/closed_mesh.h"
#include "tests/setting.h"

namespace {

// The closed solid built and written as binary STL to a file; the floor is
// one rebuildSurface of the same size. Floor in milliseconds.
void Export(benchmark::State& state) {
    useSetting(2, 1, 99, 99);
    std::FILE* out = std::tmpfile();
    againstFloor(
        state,
        [&] {
            std::rewind(out);
            ClosedMesh solid = buildClosedMesh(20);
            writeSolid(out, solid, Format::BinaryStl, "velmora-solid bench");
        },
        [] {
            rebuildSurface();
            benchmark::ClobberMemory();
        },
        1e3);
    std::fclose(out);
}

// The volumes for every count from 1 to 99 at the default 7 sections; the
// floor is the 99 rebuilds alone. Floor in milliseconds.
void Table(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    againstFloor(
        state,
        [&] {
            for (int C = 1; C <= 99; C++) {
                useSetting(2, mode, C, 7);
                benchmark::DoNotOptimize(computeVolumes());
            }
        },
        [&] {
            for (int C = 1; C <= 99; C++) {
                useSetting(2, mode, C, 7);
                rebuildSurface();
                benchmark::ClobberMemory();
            }
        },
        1e3);
}

BENCHMARK(Export)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(Table)->Arg(0)->Arg(1)->ArgName("mode")->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
