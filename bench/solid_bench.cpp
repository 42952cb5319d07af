// velmora-solid's work against its floor in the same iterations: exports,
// as the command runs them, against building the same solid and writing
// its bytes at once, and tables against evaluating the function as many
// times as the table does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#ifndef VELMORA_NO_3MF
#include <Common/NMR_Local.h>
#include <Common/NMR_Types.h>
#include <Model/COM/NMR_DLLInterfaces.h>
#endif

#include "bench/against_floor.h"
#include "geometry/catalogue.h"
#include "geometry/pi.h"
#include "tool/command_line.h"
#include "tool/commands.h"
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

// The command's words as a user types them, read and run as main runs
// them, the summary included (to /dev/null, where it costs its write).
struct UserCommand {
    std::vector<std::string> words;
    Options options;
    explicit UserCommand(std::vector<std::string> w) : words(std::move(w)) {
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        options = readCommandLine(static_cast<int>(argv.size()), argv.data());
    }
    int run() const {
        std::fflush(stderr);
        const int saved = dup(2), quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 2);
        close(quiet);
        int status = 1;
        try {
            status = options.command->run(options);
        } catch (const CannotWrite&) {
        }
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        return status;
    }
};

std::vector<unsigned char> fileBytes(const std::string& path) {
    std::vector<unsigned char> bytes(std::filesystem::file_size(path));
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr || std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) bytes.clear();
    if (in != nullptr) std::fclose(in);
    return bytes;
}

// The numbers of a text file and the text between them, so that a floor
// can format the same bytes with to_chars.
struct TextPieces {
    std::vector<unsigned char> file;
    struct Piece {
        size_t text, length;  // the text before the number, in `file`
        double value;
        bool integer;
    };
    std::vector<Piece> pieces;
    size_t tail = 0;  // the text after the last number

    explicit TextPieces(std::vector<unsigned char> bytes) : file(std::move(bytes)) {
        const char* all = reinterpret_cast<const char*>(file.data());
        size_t text = 0, at = 0;
        while (at < file.size()) {
            size_t end = at;
            while (end < file.size() && all[end] != ' ' && all[end] != '\n') end++;
            // A word that to_chars gives back exactly is a number.
            double value = 0;
            long long whole = 0;
            char again[32];
            const auto [p, e] = std::from_chars(all + at, all + end, value);
            const auto [q, f] = std::from_chars(all + at, all + end, whole);
            const bool integer = f == std::errc() && q == all + end;
            if (end > at && e == std::errc() && p == all + end && end - at < sizeof again) {
                const char* made = integer ? std::to_chars(again, again + sizeof again, whole).ptr
                                           : std::to_chars(again, again + sizeof again, value,
                                                           std::chars_format::general, 17).ptr;
                if (std::string_view(again, made - again) == std::string_view(all + at, end - at)) {
                    pieces.push_back({text, at - text, integer ? static_cast<double>(whole) : value, integer});
                    text = end;
                }
            }
            at = end + 1;
        }
        tail = text;
    }

    // Formatted into `into`, as large as the file: the file's size.
    size_t format(char* into) const {
        const char* all = reinterpret_cast<const char*>(file.data());
        char* at = into;
        for (const Piece& p : pieces) {
            std::memcpy(at, all + p.text, p.length);
            at += p.length;
            at = p.integer ? std::to_chars(at, at + 32, static_cast<long long>(p.value)).ptr
                           : std::to_chars(at, at + 32, p.value, std::chars_format::general, 17).ptr;
        }
        std::memcpy(at, all + tail, file.size() - tail);
        return at - into + (file.size() - tail);
    }
};

bool writeSynced(const std::string& path, const void* data, size_t size) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    bool ok = std::fwrite(data, 1, size, out) == size && std::fflush(out) == 0 && fsync(fileno(out)) == 0;
    return std::fclose(out) == 0 && ok;
}

#ifndef VELMORA_NO_3MF
// lib3mf by itself: one mesh object of the solid, packed into memory.
struct Package {
    std::vector<unsigned char> bytes;
    size_t at = 0;
};
NMR::nfUint32 LIB3MF_CDECL packageWrite(NMR::nfByte* data, NMR::nfUint32 count, void* user) {
    Package& p = *static_cast<Package*>(user);
    if (p.bytes.size() < p.at + count) p.bytes.resize(std::max(p.at + count, 2 * p.bytes.size()));
    std::memcpy(p.bytes.data() + p.at, data, count);
    p.at += count;
    return 0;
}
NMR::nfUint32 LIB3MF_CDECL packageSeek(NMR::nfUint64 position, void* user) {
    static_cast<Package*>(user)->at = position;
    return 0;
}
size_t lib3mfAlone(const ClosedMesh& solid, Package& package) {
    using namespace NMR;
    std::vector<MODELMESHVERTEX> vertices(solid.vertices.size());
    for (size_t i = 0; i < vertices.size(); i++) {
        vertices[i].m_fPosition[0] = static_cast<float>(solid.vertices[i].x);
        vertices[i].m_fPosition[1] = static_cast<float>(solid.vertices[i].y);
        vertices[i].m_fPosition[2] = static_cast<float>(solid.vertices[i].z);
    }
    std::vector<MODELMESHTRIANGLE> triangles(solid.triangles.size() / 3);
    for (size_t t = 0; t < triangles.size(); t++)
        for (int k = 0; k < 3; k++) triangles[t].m_nIndices[k] = static_cast<DWORD>(solid.triangles[3 * t + k]);
    PLib3MFModel* model = nullptr;
    PLib3MFModelMeshObject* mesh = nullptr;
    PLib3MFModelBuildItem* item = nullptr;
    PLib3MFModelWriter* writer = nullptr;
    package.at = 0;
    size_t size = 0;
    if (lib3mf_createmodel(&model) == LIB3MF_OK && lib3mf_model_setunit(model, MODELUNIT_MILLIMETER) == LIB3MF_OK &&
        lib3mf_model_addmeshobject(model, &mesh) == LIB3MF_OK &&
        lib3mf_meshobject_setgeometry(mesh, vertices.data(), static_cast<DWORD>(vertices.size()), triangles.data(),
                                      static_cast<DWORD>(triangles.size())) == LIB3MF_OK &&
        lib3mf_model_addbuilditem(model, mesh, nullptr, &item) == LIB3MF_OK &&
        lib3mf_model_querywriter(model, "3mf", &writer) == LIB3MF_OK &&
        lib3mf_writer_writetocallback(writer, reinterpret_cast<void*>(&packageWrite),
                                      reinterpret_cast<void*>(&packageSeek), &package) == LIB3MF_OK)
        size = package.at;
    for (PLib3MFBase* handle : {writer, item, mesh, model})
        if (handle != nullptr) lib3mf_release(handle);
    return size;
}
#endif

// `velmora-solid export ... -o FILE` in the temporary folder against its
// floor in the same iterations: the same triangles built by buildSolid and
// the file's bytes written with one fwrite and synced, as writeFileSafely
// syncs. The bytes are ready in memory for binary STL; formatted from the
// same numbers with to_chars for ASCII STL and OBJ; packed by lib3mf alone,
// from one mesh, for 3MF. Floor in milliseconds.
void exportAgainstFloor(benchmark::State& state, std::vector<std::string> setting, const char* ending, bool ascii) {
    TempFolder folder;
    const std::string path = folder.path + "/solid" + ending, floorPath = folder.path + "/floor" + ending;
    std::vector<std::string> words = {"velmora-solid", "export"};
    words.insert(words.end(), setting.begin(), setting.end());
    if (ascii) words.push_back("--ascii");
    words.insert(words.end(), {"-o", path});
    const UserCommand command(words);
    const Options& o = command.options;
    const auto build = [&] { return buildSolid(o.setting, o.cylinders[0], o.scale, o.layout, o.gap); };

    if (command.run() != 0) {
        state.SkipWithError("the export failed");
        return;
    }
    std::vector<unsigned char> bytes = fileBytes(path);
    const Format format = o.format;
    TextPieces text(format == Format::AsciiStl || format == Format::Obj ? bytes : std::vector<unsigned char>{});
    std::vector<char> formatted(format == Format::AsciiStl || format == Format::Obj ? bytes.size() : 0, 1);
    if (!formatted.empty() && (text.format(formatted.data()) != bytes.size() ||
                               std::memcmp(formatted.data(), bytes.data(), bytes.size()) != 0)) {
        state.SkipWithError("the floor's text is not the file's");
        return;
    }
#ifndef VELMORA_NO_3MF
    Package package;
    package.bytes.resize(2 * bytes.size());
#endif
    const size_t facets = build().triangles.size() / 3;

    againstFloor(
        state,
        [&] {
            if (command.run() != 0) state.SkipWithError("the export failed");
        },
        [&] {
            const ClosedMesh solid = build();
            benchmark::DoNotOptimize(solid.triangles.data());
            bool ok = true;
            switch (format) {
            case Format::BinaryStl: ok = writeSynced(floorPath, bytes.data(), bytes.size()); break;
            case Format::AsciiStl:
            case Format::Obj: {
                const size_t size = text.format(formatted.data());
                ok = writeSynced(floorPath, formatted.data(), size);
                break;
            }
            case Format::ThreeMf:
#ifndef VELMORA_NO_3MF
            {
                const size_t size = lib3mfAlone(solid, package);
                ok = size > 0 && writeSynced(floorPath, package.bytes.data(), size);
            }
#endif
                break;
            }
            if (!ok) state.SkipWithError("floor: cannot write");
        },
        1e3);
    state.counters["facets"] = static_cast<double>(facets);
    state.counters["MB"] = bytes.size() / 1e6;
}

// 1000 cylinders x 720 sections of sin x on [0, pi], midpoint steps (or
// frustums), in each format.
const std::vector<std::string> SIN = {"--function", "sin(x)", "--interval", "0,pi", "--cylinders", "1000",
                                      "--sections", "720", "--mode"};

void Export(benchmark::State& state) {
    std::vector<std::string> setting = SIN;
    setting.push_back(state.range(0) ? "midpoint" : "frustums");
    exportAgainstFloor(state, setting, ".stl", false);
}
void ExportAscii(benchmark::State& state) {
    std::vector<std::string> setting = SIN;
    setting.push_back("midpoint");
    exportAgainstFloor(state, setting, ".stl", true);
}
void ExportObj(benchmark::State& state) {
    std::vector<std::string> setting = SIN;
    setting.push_back("midpoint");
    exportAgainstFloor(state, setting, ".obj", false);
}
void Export3mf(benchmark::State& state) {
    std::vector<std::string> setting = SIN;
    setting.push_back("midpoint");
    exportAgainstFloor(state, setting, ".3mf", false);
}

// The viewer's solid at its largest: the default |x| as 99 x 99 centered
// steps, in each format (0 binary STL, 1 ASCII STL, 2 OBJ, 3 3MF).
void ExportViewerSize(benchmark::State& state) {
    const char* endings[] = {".stl", ".stl", ".obj", ".3mf"};
    exportAgainstFloor(state, {"--mode", "centered", "--cylinders", "99", "--sections", "99"},
                       endings[state.range(0)], state.range(0) == 1);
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
BENCHMARK(ExportAscii)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(ExportObj)->Unit(benchmark::kMillisecond)->UseManualTime();
#ifndef VELMORA_NO_3MF
BENCHMARK(Export3mf)->Unit(benchmark::kMillisecond)->UseManualTime();
#endif
BENCHMARK(ExportViewerSize)->DenseRange(0, 3)->ArgName("format")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(Table)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(TableLongSum)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(TableViewerSize)->Arg(0)->Arg(1)->ArgName("centered")->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
