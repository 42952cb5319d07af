// velmora-solid: the numbers of the disk, washer and shell methods for a
// setting, and the solid a rule draws as a closed mesh for a 3D printer.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "surface/catalogue.h"
#include "surface/closed_mesh.h"
#include "tool/model.h"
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

std::string number(const char* format, double x) {
    char text[40];
    std::snprintf(text, sizeof text, format, x);
    return text;
}

const char* modeName(const Setting& s) { return cylinderModes[s.mode].name; }

// "|x|" for the viewer's own solids; else the region, its interval and,
// for shells, the axis: "between 1 and x on [0, 1]".
std::string region(const Setting& s) {
    if (viewersSolid(s)) return s.outer.text;
    std::string text = hasInner(s) ? "between " + s.outer.text + " and " + s.inner.text : s.outer.text;
    text += " on [" + number("%.12g", s.a) + ", " + number("%.12g", s.b) + "]";
    return methodOf(s) == Method::Shells ? text + ", shells about y" : text;
}

// What the rule sums: "disk sum", "washer sum" or "shell sum".
std::string sumName(const Setting& s) {
    std::string method = methodName(methodOf(s));
    return method.substr(0, method.size() - 1) + " sum";
}

std::string integralText(const Integral& i) {
    std::string text = number("%.12g", i.value);
    return i.error > 0 ? text + " (estimated error " + number("%.2g", i.error) + ")" : text;
}

// A field as RFC 4180 has it: quoted, with its quotes doubled, when it
// holds a comma, a quote or a line end.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The first nine columns are those of the first release, for the sheets
// and scripts that read them; disk_sum holds the rule's sum whatever the
// method. A rule that draws no solid leaves its columns empty.
const char* const CSV_HEADER =
    "function,mode,cylinders,sections,disk_sum,drawn_solid,integral,disk_sum_error_percent,"
    "drawn_solid_error_percent,inner,axis,interval_a,interval_b,integral_error\n";

void printCsvRow(const Setting& s, int cylinders, const Volumes& v, const Integral& i) {
    const bool drawn = !std::isnan(v.drawnSolid);
    std::printf("%s,%s,%d,%d,%.17g,%s,%.17g,%.17g,%s,%s,%s,%.17g,%.17g,%.17g\n", csvField(s.outer.text).c_str(),
                modeName(s), cylinders, s.sections, v.sum, drawn ? number("%.17g", v.drawnSolid).c_str() : "",
                i.value, errorPercent(v.sum, i.value),
                drawn ? number("%.17g", errorPercent(v.drawnSolid, i.value)).c_str() : "",
                csvField(s.inner.text).c_str(), s.axis == Axis::X ? "x" : "y", s.a, s.b, i.error);
}

int volume(const Options& o) {
    const Setting& s = o.setting;
    // The slices first: a bad value is then named at the leftmost x.
    const Volumes v = computeVolumes(s, o.cylinders[0]);
    const Integral integral = settingIntegral(s);
    if (o.csv) {
        std::fputs(CSV_HEADER, stdout);
        printCsvRow(s, o.cylinders[0], v, integral);
        return finishStandardOutput();
    }
    std::printf("function     %s\n", s.outer.text.c_str());
    if (hasInner(s)) std::printf("inner        %s\n", s.inner.text.c_str());
    if (s.a != -1 || s.b != 1) std::printf("interval     [%.12g, %.12g]\n", s.a, s.b);
    if (s.axis == Axis::Y) std::printf("axis         y\n");
    std::printf("mode         %s\ncylinders    %d\nsections     %d\n", modeName(s), o.cylinders[0], s.sections);
    std::printf("%-13s%-20.12g %+.10g %% from the integral\n", sumName(s).c_str(), v.sum,
                errorPercent(v.sum, integral.value));
    if (std::isnan(v.drawnSolid))
        std::printf("drawn solid  none: the %s rule draws no solid\n", modeName(s));
    else
        std::printf("drawn solid  %-20.12g %+.10g %% from the integral\n", v.drawnSolid,
                    errorPercent(v.drawnSolid, integral.value));
    std::printf("integral     %s\n", integralText(integral).c_str());
    return finishStandardOutput();
}

int table(const Options& o) {
    const Setting& s = o.setting;
    std::vector<Volumes> rows;
    for (int c : o.cylinders) rows.push_back(computeVolumes(s, c));
    const Integral integral = settingIntegral(s);
    // Counts up to 999 fit the first column; larger ones widen it.
    int width = 3;
    for (int c : o.cylinders) width = std::max(width, static_cast<int>(std::to_string(c).size()));
    if (o.csv) {
        std::fputs(CSV_HEADER, stdout);
    } else {
        std::printf("%s, %s, %d sections; the integral is %s\n", region(s).c_str(), modeName(s), s.sections,
                    integralText(integral).c_str());
        std::printf("%*s %20s %20s %20s %20s\n", width, "C", sumName(s).c_str(), "drawn solid",
                    (sumName(s) + " error %").c_str(), "drawn solid error %");
    }
    for (size_t row = 0; row < rows.size(); row++) {
        const int c = o.cylinders[row];
        const Volumes& v = rows[row];
        if (o.csv)
            printCsvRow(s, c, v, integral);
        else if (std::isnan(v.drawnSolid))
            std::printf("%*d %20.12g %20s %20.10g %20s\n", width, c, v.sum, "-", errorPercent(v.sum, integral.value),
                        "-");
        else
            std::printf("%*d %20.12g %20.12g %20.10g %20.10g\n", width, c, v.sum, v.drawnSolid,
                        errorPercent(v.sum, integral.value), errorPercent(v.drawnSolid, integral.value));
    }
    return finishStandardOutput();
}

int exportSolid(const Options& o) {
    const Setting& s = o.setting;
    const int C = o.cylinders[0];
    ClosedMesh solid = buildModel(s, C, o.scale);
    if (solid.triangles.empty())
        badInput("the solid of " + region(s) + " with " + std::to_string(C) + (C == 1 ? " cylinder" : " cylinders") +
                 " as " + modeName(s) + " is empty: every " +
                 (methodOf(s) == Method::Shells ? "height" : "radius") + " is 0, so there is nothing to write");
    char name[80];
    std::snprintf(name, sizeof name, "velmora-solid %s %s C=%d S=%d scale=%g mm", region(s).c_str(), modeName(s), C,
                  s.sections, o.scale);
    if (o.output == "-") {
        if (!writeSolid(stdout, solid, o.format, name)) cannotWrite("standard output", std::strerror(errno ? errno : EIO));
        return finishStandardOutput();
    }
    std::string failure =
        writeFileSafely(o.output, [&](std::FILE* out) { return writeSolid(out, solid, o.format, name); });
    if (!failure.empty()) cannotWrite(o.output, failure);
    int parts = countParts(solid);
    std::printf("wrote %s: %zu facets, %d %s, %.6g mm^3\n", o.output.c_str(), solid.triangles.size() / 3, parts,
                parts == 1 ? "part" : "parts", signedVolume(solid));
    return finishStandardOutput();
}

// |error of the sum| against the cylinders, a curve for each rule. A row
// whose error prints as 0 has no logarithm and is left out.
int plot(const Options& o) {
    Setting s = o.setting;
    std::vector<std::vector<double>> sums;
    for (int m : o.modes) {
        s.mode = m;
        sums.emplace_back();
        for (int c : o.cylinders) sums.back().push_back(computeVolumes(s, c).sum);
    }
    const Integral integral = settingIntegral(s);
    PlotData data;
    data.title = (hasInner(s) ? "between " + s.outer.text + " and " + s.inner.text : s.outer.text) + " on [" +
                 number("%.12g", s.a) + ", " + number("%.12g", s.b) + "], " + methodName(methodOf(s));
    data.xLabel = "cylinders";
    data.yLabel = "|error of the sum| in %";
    data.orders = {1, 2};
    size_t points = 0;
    for (size_t i = 0; i < o.modes.size(); i++) {
        PlotSeries series{cylinderModes[o.modes[i]].name, {}, {}};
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
        badInput("the error of the sum is 0 at every count for " + region(s) +
                 ": a logarithmic axis has nothing to show");
    std::string failure = writePlot(o.output, data, o.width, o.height);
    if (!failure.empty()) cannotWrite(o.output, failure);
    std::printf("wrote %s: %zu %s, %zu points\n", o.output.c_str(), data.series.size(),
                data.series.size() == 1 ? "curve" : "curves", points);
    return finishStandardOutput();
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
