// The commands: what each takes, its checks and its run.
#include "tool/commands.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "geometry/catalogue.h"
#include "geometry/closed_mesh.h"
#include "tool/bed.h"
#include "tool/failure.h"
#include "tool/formats.h"
#include "tool/plot.h"
#include "tool/report.h"
#include "tool/solid.h"
#include "tool/text.h"
#include "tool/view.h"
#include "tool/volumes.h"
#include "tool/writers.h"

namespace {

// Bytes still in the buffer can fail as late as this flush, and ferror catches a write that failed
// earlier. errno is cleared first so that a stale value is not given as the reason; where none is
// set, EIO stands in.
int finishStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw CannotWrite("standard output", std::strerror(errno != 0 ? errno : EIO));
    return 0;
}

// Once the file is written, the status says so: a summary that cannot be
// printed, even to a closed pipe, does not change it.
int summary(const std::string& line) {
#ifdef SIGPIPE  // none on Windows, where the write just fails
    // With the default action, writing to a closed pipe would kill the process and so change the
    // status after the file is already written.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::fprintf(stderr, "%s\n", line.c_str());
    return 0;
}

// Both the slices and the integral are computed before fputs runs, so a refusal from either leaves
// standard output empty.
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
    // Each count's slices summed once, whatever the sections.
    std::vector<Volumes> sums;
    // sums[i] belongs to o.cylinders[i], and the loop below relies on that. Cylinders 10,20 with
    // sections 6,8 take two calls of computeVolumes and give four rows: 10/6, 20/6, 10/8, 20/8.
    for (int c : o.cylinders) sums.push_back(computeVolumes(s, c));
    std::vector<Row> rows;
    for (int S : o.sections)
        for (size_t i = 0; i < o.cylinders.size(); i++) rows.push_back({o.cylinders[i], S, withSections(sums[i], S)});
    std::fputs(tableText(s, rows, settingIntegral(s), o.csv).c_str(), stdout);
    return finishStandardOutput();
}

// Besides refusing, this settles o.format, which exportSolid hands to writeSolid, so it has to run
// first.
void checkExport(Options& o) {
    if (rules[o.setting.rule].kind == RuleKind::Trapezoid)
        throw BadInput("--mode trapezoid: the trapezoid rule draws no solid; export frustums, whose volume is the "
                       "solid the same chords sweep");
    const std::string endings = endingsOf(*o.command);
    if (o.output.empty()) throw BadInput("export needs -o FILE: a file name ending in " + endings + " for standard output");
    // "-" has no ending to look up, so it is given the STL row: binary, or ASCII with --ascii.
    const FileKind* kind = o.output == "-" ? &solidKinds[0] : kindOf(o.output, solidKinds);
    if (kind == nullptr) throw BadInput("-o " + inQuotes(o.output) + ": expected a file name ending in " + endings);
    // The table has one row for STL, marked binary; --ascii picks the other form here and is
    // refused for the other kinds.
    if (kind->format == Format::BinaryStl) {
        o.format = o.ascii ? Format::AsciiStl : Format::BinaryStl;
    } else if (o.ascii) {
        throw BadInput("--ascii " + inQuotes(o.output) + ": ASCII goes with " + solidKinds[0].name + " files (" +
                       solidKinds[0].ending + "), not " + kind->name);
    } else {
        o.format = kind->format;
    }
#ifdef VELMORA_NO_3MF
    if (o.format == Format::ThreeMf)
        throw BadInput("-o " + inQuotes(o.output) +
                       ": this build of velmora-solid writes no 3MF; it was built without lib3mf");
#endif
    // Only a gap that was typed is refused, so o.gave is asked instead of looking at the value of
    // o.gap.
    if (o.gave("--gap") && o.layout == Layout::Whole)
        throw BadInput(printed("--gap %g: the gap lies between parts laid out to print; it goes with --layout "
                               "upright or halves, not whole",
                               o.gap));
    // With 6 sections, ring vertex 0 faces vertex 3 across the axis; with 5 it faces the middle of
    // the edge between vertices 2 and 3, where there is no vertex to cut through.
    if (o.layout == Layout::Halves && o.setting.sections % 2 != 0)
        throw BadInput("--layout halves: " + std::to_string(o.setting.sections) +
                       " sections is odd; the cut through the axis passes through two ring vertices only with an "
                       "even number of sections");
}

// A slicer's first layer holds nothing of a part that rests on a point or
// along a line: the file is written all the same, as asked.
std::string footWarning(const ClosedMesh& solid, const Options& o) {
    // The text begins with "; " because it is joined to the end of exportSolid's summary; it is
    // empty when there is nothing to warn of.
    if (everyPartHasAFoot(solid)) return "";
    return std::string("; ") + (o.layout == Layout::Whole ? "laid on the bed, a part" : "a part") +
           " rests on a point or along a line, and the first layer holds nothing of it: --layout halves" +
           (o.setting.sections % 2 != 0 ? " with an even --sections" : "") + " prints";
}

// Everything that can refuse the solid comes before the first byte is written, so a refusal sends
// nothing to standard output and never reaches writeFileSafely.
int exportSolid(const Options& o) {
    const Setting& s = o.setting;
    const int C = o.cylinders[0];
    const ClosedMesh solid = buildSolid(s, C, o.scale, o.layout, o.gap);
    checkPrintable(solid, solidName(s, C), methodOf(s), o.scale);
    // The result is dropped on purpose: the call is here for the exception it throws.
    settingIntegral(s);  // a solid whose volume does not converge is refused here too
    const std::string header = solidHeader(s, C, o.scale, o.layout);
    if (o.output == "-") {
#ifdef _WIN32
        // The same bytes as a file: text mode would write each \n as \r\n.
        _setmode(_fileno(stdout), _O_BINARY);
#endif
        if (!writeSolid(stdout, solid, o.format, header))
            throw CannotWrite("standard output", std::strerror(errno ? errno : EIO));
        // No summary follows on this path; it is printed only when a named file was written.
        return finishStandardOutput();
    }
    writeFileSafely(o.output, [&](std::FILE* out) { return writeSolid(out, solid, o.format, header); }, o.force);
    const size_t parts = solid.parts.size();
    // The triangles list has three entries a facet, so 36 entries are reported as 12 facets.
    return summary("wrote " + o.output + ": " + std::to_string(solid.triangles.size() / 3) + " facets, " +
                   std::to_string(parts) + (parts == 1 ? " part, " : " parts, ") +
                   printed("%.6g mm^3", signedVolume(solid)) + footWarning(solid, o));
}

#ifdef VELMORA_PLOT_SVG_ONLY
const char* const SVG_ONLY =
    "this build of velmora-solid writes SVG only: PNG and PDF need PLplot's cairo devices, which it was built without";
const char* const PLOT_HELP = "each rule's error, log-log, in SVG only (this build has no PNG or PDF)";
#else
const char* const PLOT_HELP = "each rule's error, log-log";
#endif

void checkPlot(Options& o) {
#ifdef VELMORA_NO_PLOT
    throw BadInput("plot: this build of velmora-solid has no plot command; it was built without PLplot");
#endif
#ifdef VELMORA_PLOT_SVG_ONLY
    const std::string endings = pictureKinds[0].ending;
#else
    const std::string endings = endingsOf(*o.command);
#endif
    if (o.output.empty()) throw BadInput("plot needs -o FILE: a file name ending in " + endings);
    if (o.output == "-")
        throw BadInput("-o -: plot writes a file, not standard output; name one ending in " + endings);
    const FileKind* kind = kindOf(o.output, pictureKinds);
    if (kind == nullptr) throw BadInput("-o " + inQuotes(o.output) + ": expected a file name ending in " + endings);
#ifdef VELMORA_PLOT_SVG_ONLY
    // kindOf still searches all three picture kinds in this build, so a .png name gets the message
    // about the build and not the one about an unknown ending.
    if (kind != &pictureKinds[0]) throw BadInput("-o " + inQuotes(o.output) + ": " + SVG_ONLY);
#endif
}

// A log axis shows no more than this many counts apart; a longer list is
// thinned to as many, spaced evenly in log C, both ends kept.
const size_t PLOTTED_COUNTS = 1000;

// A short list comes back as it was given, in its own order and with any repeats; a thinned one
// comes back ascending and without repeats. The logarithms need counts of at least 1.
std::vector<int> plotted(const std::vector<int>& counts) {
    if (counts.size() <= PLOTTED_COUNTS) return counts;
    std::vector<int> sorted = counts, kept;
    std::sort(sorted.begin(), sorted.end());
    const double low = std::log(sorted.front()), high = std::log(sorted.back());
    for (size_t k = 0; k < PLOTTED_COUNTS; k++) {
        // The product is formed first, in double, so the division by 999 is not an integer one.
        // From 1 to 100000 each target is about 1.0116 times the last, so the first 31 targets all
        // pick 1 and the thinned list ends up shorter than 1000.
        const double wanted = std::exp(low + (high - low) * k / (PLOTTED_COUNTS - 1));
        // The listed count nearest to it, in log C.
        auto at = std::lower_bound(sorted.begin(), sorted.end(), wanted);
        // In log C the midpoint of two neighbours is their geometric mean, so squares are
        // compared: between 10 and 40 it is 20, and a target of 19 goes to 10 since 361 < 400. The
        // cast keeps the product of two large counts from overflowing int. Rounding in exp can put
        // the last target just above the largest count, which is the end() case.
        if (at == sorted.end() || (at != sorted.begin() && wanted * wanted < *(at - 1) * static_cast<double>(*at))) at--;
        // Targets only rise, so a repeated pick can only equal the last one kept.
        if (kept.empty() || kept.back() != *at) kept.push_back(*at);
    }
    return kept;
}

// |error of the sum| against the cylinders, a curve for each rule.
int plot(const Options& o) {
    // sums[r][i] is the result for o.rules[r] at counts[i]. s is a copy because its rule changes
    // on each pass; after the loop it holds the last rule, and errorPlot and settingIntegral
    // receive it so.
    Setting s = o.setting;
    const std::vector<int> counts = plotted(o.cylinders);
    std::vector<std::vector<Volumes>> sums;
    for (int m : o.rules) {
        s.rule = m;
        sums.emplace_back();
        for (int c : counts) sums.back().push_back(computeVolumes(s, c));
    }
    const PlotData data = errorPlot(s, o.rules, counts, sums, settingIntegral(s));
    size_t points = 0;
    // Points are counted in the series errorPlot returned, not as rules times counts, so the
    // summary tells what the plot data holds.
    for (const PlotSeries& series : data.series) points += series.x.size();
#ifndef VELMORA_NO_PLOT
    writePlot(o.output, data, o.width, o.height, o.force);
#endif
    return summary("wrote " + o.output + ": " + std::to_string(data.series.size()) +
                   (data.series.size() == 1 ? " curve, " : " curves, ") + std::to_string(points) + " points");
}

void checkView(Options&) {
#ifdef VELMORA_NO_VIEW
    throw BadInput("view: this build of velmora-solid has no view command; it was built without freeglut");
#endif
}

// A picture is a PNG file, nothing else.
const char* const PICTURE_ENDING = ".png";

bool endsInPng(const std::string& path) {
    const size_t n = std::strlen(PICTURE_ENDING);
    // A bare ".png" is refused, as it has no name before the ending; "a.png" passes.
    if (path.size() <= n) return false;
    std::string end = path.substr(path.size() - n);
    // tolower is undefined for negative values, which a plain char may hold for non-ASCII bytes,
    // hence the cast to unsigned char.
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == PICTURE_ENDING;
}

void checkPicture(Options& o) {
#ifdef VELMORA_NO_VIEW
    throw BadInput("picture: this build of velmora-solid has no picture command; it was built without EGL and libpng");
#endif
    if (o.output.empty()) throw BadInput(std::string("picture needs -o FILE: a file name ending in ") + PICTURE_ENDING);
    if (o.output == "-")
        throw BadInput(std::string("-o -: picture writes a file, not standard output; name one ending in ") +
                       PICTURE_ENDING);
    if (!endsInPng(o.output))
        throw BadInput("-o " + inQuotes(o.output) + ": expected a file name ending in " + PICTURE_ENDING);
    // A slide's picture: twice the window's side.
    if (!o.gave("--size")) o.width = 1600, o.height = 1200;
}

int view(const Options& o) {
#ifdef VELMORA_NO_VIEW
    (void)o;
    // checkView refuses the command in such a build before it runs; 2 is also the status of bad
    // input.
    return 2;
#else
    return runView(o);
#endif
}

int picture(const Options& o) {
#ifdef VELMORA_NO_VIEW
    (void)o;
    return 2;
#else
    return runPicture(o);
#endif
}

// Every command takes the setting, and some options of its own.
std::vector<std::string> settingAnd(std::initializer_list<const char*> own) {
    // These are the long names as o.gave is asked for them, dashes included.
    std::vector<std::string> names = {"--function", "--inner", "--interval", "--axis", "--mode", "--cylinders", "--sections"};
    names.insert(names.end(), own.begin(), own.end());
    return names;
}

}  // namespace

// The values follow Command's fields by position, so a new field there has to be placed in every
// row here. The commands that work on the solid stop at 1000 cylinders, those that only sum
// volumes at 100000.
const std::vector<Command> commands = {
    {"volume", "the volumes for one setting", settingAnd({"--csv"}), 100000, nullptr, false, false, nullptr, false,
     nullptr, volume},
    {"table", "the same, a row per count", settingAnd({"--csv"}), 100000, "1-99", true, false, nullptr, false, nullptr,
     table},
    {"export", "the solid as STL, OBJ or 3MF",
     settingAnd({"--output", "--scale", "--layout", "--gap", "--force", "--ascii"}), 1000, nullptr, false, false,
     &solidKinds, true, checkExport, exportSolid},
    {"plot", PLOT_HELP, settingAnd({"--output", "--force", "--size"}), 100000, "1-1000", false, true,
     &pictureKinds, false, checkPlot, plot},
    {"view", "a window to turn the solid in", settingAnd({"--size"}), 1000, nullptr, false, false, nullptr, false,
     checkView, view},
    {"picture", "the view as a PNG file",
     settingAnd({"--output", "--force", "--size", "--turn", "--transparent"}), 1000, nullptr, false, false, nullptr,
     false, checkPicture, picture},
};

std::string endingsOf(const Command& c) {
    // This test must come before the null check: picture's row has no table in `writes`, since
    // that field points to exactly three kinds and a picture has one.
    if (c.run == picture) return PICTURE_ENDING;
    if (c.writes == nullptr) return "";
    return endingsOf(*c.writes) + (c.toStandardOutput ? ", or -" : "");
}
