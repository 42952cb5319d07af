// velmora-solid: the disk method's numbers for the viewer's settings, and
// the solid it draws as a closed mesh for a 3D printer.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/viewer_state.h"
#include "tool/options.h"
#include "tool/volumes.h"
#include "tool/writers.h"
#include "surface/catalogue.h"
#include "surface/closed_mesh.h"

namespace {

// The settings as the viewer would hold them after its buttons were pressed.
void applySetting(const Options& o, int cylinders) {
    viewerState.profile = static_cast<int16_t>(o.profile);
    viewerState.cylinderMode = static_cast<int16_t>(o.mode);
    viewerState.cylinders = viewerState.targetCylinders = static_cast<int16_t>(cylinders);
    viewerState.sections = static_cast<int16_t>(o.sections);
    viewerState.drawnSections = o.sections;
}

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

void printCsvRow(const Options& o, int cylinders, const Volumes& v) {
    std::printf("%s,%s,%d,%d,%.17g,%.17g,%.17g,%.17g,%.17g\n", profiles[o.profile].name, cylinderModes[o.mode].name,
                cylinders, o.sections, v.diskSum, v.drawnSolid, v.integral, errorPercent(v.diskSum, v.integral),
                errorPercent(v.drawnSolid, v.integral));
}

const char* const CSV_HEADER =
    "function,mode,cylinders,sections,disk_sum,drawn_solid,integral,disk_sum_error_percent,"
    "drawn_solid_error_percent\n";

int volume(const Options& o) {
    applySetting(o, o.cylinders[0]);
    Volumes v = computeVolumes();
    if (o.csv) {
        std::fputs(CSV_HEADER, stdout);
        printCsvRow(o, o.cylinders[0], v);
    } else {
        std::printf("function     %s\nmode         %s\ncylinders    %d\nsections     %d\n", profiles[o.profile].name,
                    cylinderModes[o.mode].name, o.cylinders[0], o.sections);
        std::printf("disk sum     %-20.12g %+.10g %% from the integral\n", v.diskSum,
                    errorPercent(v.diskSum, v.integral));
        std::printf("drawn solid  %-20.12g %+.10g %% from the integral\n", v.drawnSolid,
                    errorPercent(v.drawnSolid, v.integral));
        std::printf("integral     %.12g\n", v.integral);
    }
    return finishStandardOutput();
}

int table(const Options& o) {
    if (o.csv) {
        std::fputs(CSV_HEADER, stdout);
    } else {
        std::printf("%s, %s, %d sections; the integral is %.12g\n", profiles[o.profile].name,
                    cylinderModes[o.mode].name, o.sections, exactIntegral(o.profile));
        std::printf("%3s %20s %20s %20s %20s\n", "C", "disk sum", "drawn solid", "disk sum error %",
                    "drawn solid error %");
    }
    for (int c : o.cylinders) {
        applySetting(o, c);
        Volumes v = computeVolumes();
        if (o.csv)
            printCsvRow(o, c, v);
        else
            std::printf("%3d %20.12g %20.12g %20.10g %20.10g\n", c, v.diskSum, v.drawnSolid,
                        errorPercent(v.diskSum, v.integral), errorPercent(v.drawnSolid, v.integral));
    }
    return finishStandardOutput();
}

int exportSolid(const Options& o) {
    const int C = o.cylinders[0];
    applySetting(o, C);
    ClosedMesh solid = buildClosedMesh(o.scale);
    if (solid.triangles.empty())
        badInput("the solid of " + std::string(profiles[o.profile].name) + " with " + std::to_string(C) +
                 (C == 1 ? " cylinder" : " cylinders") + " as " + cylinderModes[o.mode].name +
                 " is empty: every radius is 0, so there is nothing to write");
    char name[80];
    std::snprintf(name, sizeof name, "velmora-solid %s %s C=%d S=%d scale=%g mm", profiles[o.profile].name,
                  cylinderModes[o.mode].name, C, o.sections, o.scale);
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

}  // namespace

int main(int argc, char** argv) {
    Options o = parseCommandLine(argc, argv);
    switch (o.command) {
    case Command::Volume: return volume(o);
    case Command::Table: return table(o);
    case Command::Export: return exportSolid(o);
    }
    return 1;  // no other Command
}
