// velmora-solid: the numbers of the disk, washer and shell methods for a
// setting, and the solid a rule draws as a closed mesh for a 3D printer.
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "geometry/catalogue.h"
#include "geometry/closed_mesh.h"
#include "tool/solid.h"
#include "tool/options.h"
#include "tool/report.h"
#include "tool/plot.h"
#include "tool/volumes.h"
#include "tool/writers.h"

namespace {

[[noreturn]] void cannotWrite(const std::string& what, const std::string& reason) {
    std::fprintf(stderr, "velmora-solid: cannot write %s: %s\n", what.c_str(), reason.c_str());
    std::exit(1);
}

int finishStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        cannotWrite("standard output", std::strerror(errno != 0 ? errno : EIO));
    return 0;
}


const char* modeName(const Setting& s) { return rules[s.rule].name; }

int volume(const Options& o) {
    const Setting& s = o.setting;
    // The slices first: a bad value is then named at the leftmost x.
    const Row row{o.cylinders[0], s.sections, computeVolumes(s, o.cylinders[0])};
    std::fputs(volumeText(s, row, settingIntegral(s), o.csv).c_str(), stdout);
    return finishStandardOutput();
}

// In blocks of one section count each, every cylinder count in each.
int table(const Options& o) {
    Setting s = o.setting;
    std::vector<Row> rows;
    for (int S : o.sections) {
        s.sections = S;
        for (int c : o.cylinders) rows.push_back({c, S, computeVolumes(s, c)});
    }
    std::fputs(tableText(s, rows, settingIntegral(s), o.csv).c_str(), stdout);
    return finishStandardOutput();
}

// Once the file is written, the status says so: a summary that cannot be
// printed, even to a closed pipe, does not change it.
int summary(const std::string& line) {
#ifdef SIGPIPE  // none on Windows, where the write just fails
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::fprintf(stderr, "%s\n", line.c_str());
    return 0;
}

int exportSolid(const Options& o) {
    const Setting& s = o.setting;
    const int C = o.cylinders[0];
    ClosedMesh solid = buildSolid(s, C, o.scale, o.layout, o.gap);
    const std::string what = std::string(hasInner(s) ? "" : "of ") + regionName(s) + " with " + std::to_string(C) +
                             (C == 1 ? " cylinder" : " cylinders") + " as " + modeName(s);
    if (solid.triangles.empty())
        badInput("the solid " + what + " is empty: every " + (methodOf(s) == Method::Shells ? "height" : "radius") +
                 " is 0, so there is nothing to write");
    // Mesh files hold 32-bit floats.
    double reach = 0;
    for (const Vertex& v : solid.vertices) reach = std::max({reach, std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    if (!(reach <= FLT_MAX)) {
        char numbers[96];
        std::snprintf(numbers, sizeof numbers, " at --scale %g reaches %.3g mm, past %.3g mm, ", o.scale, reach,
                      static_cast<double>(FLT_MAX));
        badInput("the solid " + what + numbers + "the largest coordinate the 32-bit floats of a mesh file hold");
    }
    // The whole layout's header is the first release's.
    const std::string layout = o.layout == Layout::Whole ? "" : std::string(" ") + layoutNames[static_cast<int>(o.layout)];
    char name[160];
    std::snprintf(name, sizeof name, "velmora-solid %s %s C=%d S=%d scale=%g mm%s", regionName(s).c_str(), modeName(s),
                  C, s.sections, o.scale, layout.c_str());
    if (o.output == "-") {
#ifdef _WIN32
        // The same bytes as a file: text mode would write each \n as \r\n.
        _setmode(_fileno(stdout), _O_BINARY);
#endif
        if (!writeSolid(stdout, solid, o.format, name)) cannotWrite("standard output", std::strerror(errno ? errno : EIO));
        return finishStandardOutput();
    }
    std::string failure =
        writeFileSafely(o.output, [&](std::FILE* out) { return writeSolid(out, solid, o.format, name); }, o.force);
    if (!failure.empty()) cannotWrite(o.output, failure);
    int parts = countParts(solid);
    char line[64];
    std::snprintf(line, sizeof line, ": %zu facets, %d %s, %.6g mm^3", solid.triangles.size() / 3, parts,
                  parts == 1 ? "part" : "parts", signedVolume(solid));
    return summary("wrote " + o.output + line);
}

// |error of the sum| against the cylinders, a curve for each rule. A row
// whose error prints as 0 has no logarithm and is left out.
int plot(const Options& o) {
    Setting s = o.setting;
    std::vector<std::vector<double>> sums;
    for (int m : o.rules) {
        s.rule = m;
        sums.emplace_back();
        for (int c : o.cylinders) sums.back().push_back(computeVolumes(s, c).sum);
    }
    const Integral integral = settingIntegral(s);
    PlotData data;
    data.title = regionName(s, true);
    data.xLabel = "cylinders";
    data.yLabel = "|error of the sum| in %";
    data.orders = {1, 2};
    size_t points = 0;
    for (size_t i = 0; i < o.rules.size(); i++) {
        PlotSeries series{rules[o.rules[i]].name, {}, {}};
        for (size_t row = 0; row < o.cylinders.size(); row++) {
            const double error = std::fabs(errorShown(errorPercent(sums[i][row], integral.value)));
            if (error == 0) continue;
            series.x.push_back(o.cylinders[row]);
            series.y.push_back(error);
        }
        if (series.x.empty()) series.name += ": error 0 at every count";
        points += series.x.size();
        data.series.push_back(series);
    }
    if (points == 0)
        badInput("the error of the sum is 0 at every count for " + regionName(s) +
                 ": a logarithmic axis has nothing to show");
#ifndef VELMORA_NO_PLOT
    std::string failure = writePlot(o.output, data, o.width, o.height, o.force);
#else
    std::string failure = "built without PLplot";  // refused on the command line
#endif
    if (!failure.empty()) cannotWrite(o.output, failure);
    return summary("wrote " + o.output + ": " + std::to_string(data.series.size()) +
                   (data.series.size() == 1 ? " curve, " : " curves, ") + std::to_string(points) + " points");
}

}  // namespace

int main(int argc, char** argv) {
    Options o = parseCommandLine(argc, argv);
    switch (o.command) {
    case Command::Volume: return volume(o);
    case Command::Table: return table(o);
    case Command::Export: return exportSolid(o);
    case Command::Plot: return plot(o);
    }
    return 1;  // no other Command
}
