// velmora-solid's work against its floor in the same iterations: exports
// (the solid built and written as binary STL to a file) against building
// arrays of the same size and one fwrite of the same bytes, and tables
// against evaluating the function as many times as the table does.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/against_floor.h"
#include "geometry/catalogue.h"
#include "geometry/pi.h"
#include "tool/failure.h"
#include "tool/integral.h"
#include "tool/solid.h"
#include "tool/volumes.h"
#include "tool/writers.h"

namespace {


int modeIndex(const char* name) {
    for (int i = 0; i < ruleCount; i++)
        if (std::strcmp(rules[i].name, name) == 0) return i;
    std::fprintf(stderr, "solid_bench: no mode %s\n", name);
    std::exit(2);
}

Setting makeSetting(const char* function, double a, double b, const char* mode, int S) {
    Setting s;
    s.outer = readCurve("--function", function);
    s.a = a, s.b = b;
    s.rule = modeIndex(mode);
    s.sections = S;
    return s;
}

// A private folder, removed with what is in it at the end: under TMPDIR
// when that is set, else in memory (/dev/shm), since on a disk the
// writeback of one iteration's files lands in the next ones and the same
// run varied threefold.
std::filesystem::path temporaryRoot() {
    const char* tmpdir = std::getenv("TMPDIR");
    if ((tmpdir == nullptr || *tmpdir == '\0') && std::filesystem::is_directory("/dev/shm")) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

struct TempFolder {
    std::string path;
    TempFolder() {
        std::string pattern = (temporaryRoot() / "solid_bench.XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr) {
            std::perror("solid_bench: mkdtemp");
            std::exit(2);
        }
        path = name.data();
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The floor's arrays: allocated, filled in one plain loop each, freed.
void bareArrays(size_t vertices, size_t indices) {
    Vertex* v = static_cast<Vertex*>(std::malloc(vertices * sizeof(Vertex)));
    int* t = static_cast<int*>(std::malloc(indices * sizeof(int)));
    for (size_t i = 0; i < vertices; i++) v[i] = {i * 1.0, 0.5, 0.25};
    for (size_t i = 0; i < indices; i++) t[i] = static_cast<int>(i);
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(t);
    benchmark::ClobberMemory();
    std::free(v);
    std::free(t);
}

// buildSolid and writeFileSafely with writeSolid, as `velmora-solid export
// -o` runs them, into a file of the temporary folder. The floor builds
// arrays as large as the solid's and writes as many bytes as the file has
// with one fwrite, to a file beside it, which it syncs as writeFileSafely
// does. Floor in milliseconds.
void exportAgainstFloor(benchmark::State& state, const Setting& s, int C) {
    const double scale = 20;
    const std::string name = "velmora-solid bench";
    TempFolder folder;
    const std::string path = folder.path + "/solid.stl", floorPath = folder.path + "/floor.stl";

    size_t vertices, indices;
    {
        const ClosedMesh sized = buildSolid(s, C, scale);
        vertices = sized.vertices.size(), indices = sized.triangles.size();
    }
    const size_t facets = indices / 3, bytes = 84 + 50 * facets;
    // The bytes the floor writes, in memory before it starts, as the
    // writer's are before its one fwrite.
    std::vector<unsigned char> file(bytes, 1);

    againstFloor(
        state,
        [&] {
            ClosedMesh solid = buildSolid(s, C, scale);
            try {
                writeFileSafely(path, [&](std::FILE* out) { return writeSolid(out, solid, Format::BinaryStl, name); });
            } catch (const CannotWrite& failure) {
                state.SkipWithError(failure.what());
            }
        },
        [&] {
            bareArrays(vertices, indices);
            std::FILE* out = std::fopen(floorPath.c_str(), "wb");
            if (out == nullptr || std::fwrite(file.data(), 1, bytes, out) != bytes)
                state.SkipWithError("floor: cannot write");
            if (out != nullptr) {
                std::fflush(out);
                fsync(fileno(out));
                std::fclose(out);
            }
        },
        1e3);
    if (std::filesystem::file_size(path) != bytes) state.SkipWithError("the file is not the floor's size");
    state.counters["facets"] = static_cast<double>(facets);
    state.counters["MB"] = bytes / 1e6;
}

// 1000 cylinders x 720 sections of sin x on [0, pi]: the midpoint steps,
// or the frustums.
void Export(benchmark::State& state) {
    const Setting s = makeSetting("sin(x)", 0, PI, state.range(0) ? "midpoint" : "frustums", 720);
    exportAgainstFloor(state, s, 1000);
}

// The viewer's solid at its largest, 99 x 99 centered steps.
void ExportViewerSize(benchmark::State& state) {
    const Setting s = makeSetting("sqrt(|1-x*x|)", -1, 1, "centered", 99);
    exportAgainstFloor(state, s, 99);
}

// The points settingIntegral evaluates f at: the same quadrature on the
// same integrand, recording them; none for the viewer's own solids, whose
// integral is known. Bit for bit the same value, or the run stops.
std::vector<double> integralPoints(const Setting& s) {
    std::vector<double> points;
    if (viewersSetting(s)) return points;
    const Integral mine = *integrate(
        [&](double x) {
            points.push_back(x);
            const double f = valueAt(s.outer, x);
            return PI * f * f;
        },
        s.a, s.b);
    if (mine.value != settingIntegral(s).value) {
        std::fprintf(stderr, "solid_bench: the recorded quadrature is not settingIntegral's\n");
        std::exit(2);
    }
    return points;
}

// A table, as `velmora-solid table` computes it: one settingIntegral, then
// computeVolumes for C = 1..last. Each computeVolumes makes one valuesAt
// call of 2C + 1 points (the slice ends and middles), the integral one
// valueAt per point it asks for. The floor makes those same calls at the
// same kind of points: evenly spaced for the table, the recorded ones for
// the integral. Floor in milliseconds.
void tableAgainstFloor(benchmark::State& state, const Setting& s, int last) {
    const std::vector<double> points = integralPoints(s);
    std::vector<double> at(2 * last + 1), y(2 * last + 1);
    againstFloor(
        state,
        [&] {
            benchmark::DoNotOptimize(settingIntegral(s));
            for (int C = 1; C <= last; C++) benchmark::DoNotOptimize(computeVolumes(s, C));
        },
        [&] {
            for (double x : points) benchmark::DoNotOptimize(valueAt(s.outer, x));
            for (int C = 1; C <= last; C++) {
                const size_t n = 2 * C + 1;
                const double h = (s.b - s.a) / (2 * C);
                for (size_t j = 0; j < n; j++) at[j] = s.a + j * h;
                valuesAt(s.outer, at.data(), y.data(), n);
                benchmark::DoNotOptimize(y.data());
                benchmark::ClobberMemory();
            }
        },
        1e3);
    state.counters["valuesAt_calls"] = last;
    state.counters["valueAt_calls"] = static_cast<double>(points.size());
    state.counters["evaluations"] = static_cast<double>(last) * (last + 2) + points.size();
}

// Your own function over C = 1..1000, midpoint steps.
void Table(benchmark::State& state) {
    tableAgainstFloor(state, makeSetting("sin(x)*exp(-x/3)+x^2", 0, 3, "midpoint", 7), 1000);
}

// The viewer's sqrt(|1-x*x|) over C = 1..99 at 7 sections, frustums or
// centered steps: no quadrature, a cheap function, so this is mostly the
// table's own work.
void TableViewerSize(benchmark::State& state) {
    tableAgainstFloor(state, makeSetting("sqrt(|1-x*x|)", -1, 1, state.range(0) ? "centered" : "frustums", 7), 99);
}

// One row at C = 100000, as a table computes it with its compensated sum,
// against the same samples, reaches and terms summed plainly: what the
// compensation costs.
void TableLongSum(benchmark::State& state) {
    const Setting s = makeSetting("sin(x)*exp(-x/3)+x^2", 0, 3, "midpoint", 7);
    const int C = 100000;
    double plain = 0;
    againstFloor(
        state, [&] { benchmark::DoNotOptimize(computeVolumes(s, C)); },
        [&] {
            const std::vector<double> x = sliceEnds(s, C);
            std::vector<double> at(2 * C + 1), f, g;
            for (int i = 0; i < C; i++) at[2 * i] = x[i], at[2 * i + 1] = (x[i] + x[i + 1]) / 2;
            at[2 * C] = x[C];
            sample(s, at, f, g);
            double sum = 0;
            for (int i = 0; i < C; i++) {
                const SliceValues v{{f[2 * i], f[2 * i + 1], f[2 * i + 2]}, {g[2 * i], g[2 * i + 1], g[2 * i + 2]}};
                const Reach r = sliceReach(s, v).left;
                sum += PI * (r.outer * r.outer - r.inner * r.inner) * (x[i + 1] - x[i]);
            }
            plain = sum;
            benchmark::DoNotOptimize(plain);
        },
        1e3);
}

BENCHMARK(Export)->Arg(1)->Arg(0)->ArgName("midpoint")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(ExportViewerSize)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(Table)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(TableLongSum)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(TableViewerSize)->Arg(0)->Arg(1)->ArgName("centered")->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
