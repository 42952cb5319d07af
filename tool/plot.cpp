// The PLplot side of velmora-solid's pictures. PLplot draws into memory and
// the file is written from there like every other output, so each device
// goes through the same temporary file and rename, and PLplot itself
// touches no file.
#include "tool/plot.h"

#include <plplot.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "tool/failure.h"
#include "tool/formats.h"
#include "tool/safe_write.h"

namespace {

// cmap0: the page, the axes and text, the grid, the reference slopes, then
// the curves' colours. They are Okabe and Ito's, which a colour-blind reader
// tells apart, darkened where they were paler than 3:1 on white, as a
// projector washes colours out further; their sky blue, which darkened that
// far would pass for the blue, gives way to Tol's indigo, not to black,
// which a curve running along the frame would vanish into.
const PLINT PAGE = 0, INK = 1, GRID = 2, REFERENCE = 3, FIRST_CURVE = 4;
const PLINT RED[] = {255, 0, 225, 90, 0, 213, 0, 184, 172, 51, 140};
const PLINT GREEN[] = {255, 0, 225, 90, 114, 94, 142, 109, 119, 34, 86};
const PLINT BLUE[] = {255, 0, 225, 90, 178, 0, 104, 150, 0, 136, 75};
const PLINT COLOURS = sizeof RED / sizeof RED[0], CURVE_COLOURS = COLOURS - FIRST_CURVE;
PLINT curveColour(size_t i) { return FIRST_CURVE + static_cast<PLINT>(i % CURVE_COLOURS); }
// PLplot's line styles: 1 is solid, 2 and 3 dashed short and long.
PLINT referenceStyle(size_t i) { return 2 + static_cast<PLINT>(i % 2); }

// PLplot's text takes # as its escape.
std::string plain(const std::string& text) {
    std::string escaped;
    for (char c : text) escaped += c == '#' ? std::string("##") : std::string(1, c);
    return escaped;
}

// Everything PLplot is handed, ready before it starts, so that leaving it
// by longjmp skips no destructor.
struct Drawing {
    const char* device;
    PLINT width, height;
    PLFLT textScale;
    PLFLT xmin, xmax, ymin, ymax;            // the window, in decades
    std::vector<std::vector<PLFLT>> x, y;    // log10 of each curve's points
    std::vector<std::vector<PLFLT>> refX, refY;
    std::string title, xLabel, yLabel;
    std::vector<std::string> names;          // of the legend, curves then slopes
    std::vector<const char*> texts;
    std::vector<PLINT> options, textColours, lineColours, lineStyles;
    std::vector<PLFLT> lineWidths;
};


// Where the line of slope -p crosses x = 1, in decades: half a decade below
// the curve nearest to it in slope, judged on the right half (from x =
// `middle`), where the rules have settled; else through the middle of all
// the points. Each point says where a line of slope -p through it would
// cross, so the nearest curve is the one whose points say it most alike.
double slopeLevel(const Drawing& d, int p, double middle) {
    double best = HUGE_VAL, level = 0, all = 0;
    size_t points = 0;
    for (size_t i = 0; i < d.x.size(); i++) {
        double sum = 0, squares = 0;
        size_t n = 0;
        for (size_t j = 0; j < d.x[i].size(); j++) {
            const double r = d.y[i][j] + p * d.x[i][j];
            all += r, points++;
            if (d.x[i][j] < middle) continue;
            sum += r, squares += r * r, n++;
        }
        if (n < 2) continue;
        const double mean = sum / n, spread = squares / n - mean * mean;
        if (spread < best) best = spread, level = mean - 0.5;
    }
    return best < HUGE_VAL ? level : all / static_cast<double>(points);
}

Drawing prepare(const PlotData& data, const char* device, int width, int height) {
    Drawing d;
    d.device = device;
    d.width = width;
    d.height = height;
    // The text keeps its share of the picture at any size, down to half its
    // size at 800 x 600. PLplot's own text grows with width + height.
    d.textScale = std::max(0.5, std::min(width / 800.0, height / 600.0)) * 1400.0 / (width + height);
    d.title = plain(data.title);
    d.xLabel = plain(data.xLabel);
    d.yLabel = plain(data.yLabel);
    double lxMin = HUGE_VAL, lxMax = -HUGE_VAL, lyMin = HUGE_VAL, lyMax = -HUGE_VAL;
    for (const PlotSeries& s : data.series) {
        d.x.emplace_back();
        d.y.emplace_back();
        for (size_t i = 0; i < s.x.size(); i++) {
            d.x.back().push_back(std::log10(s.x[i]));
            d.y.back().push_back(std::log10(s.y[i]));
            lxMin = std::min(lxMin, d.x.back().back()), lxMax = std::max(lxMax, d.x.back().back());
            lyMin = std::min(lyMin, d.y.back().back()), lyMax = std::max(lyMax, d.y.back().back());
        }
    }
    if (lxMin > lxMax) lxMin = 0, lxMax = 1, lyMin = -1, lyMax = 0;  // no points: an empty frame
    if (lxMin == lxMax) lxMin -= 0.5, lxMax += 0.5;
    const double pad = 0.02 * (lxMax - lxMin);
    d.xmin = lxMin - pad, d.xmax = lxMax + pad;
    // Whole decades up the side, one more past a point that would lie on
    // the frame, as -100 % does at 10^2.
    const double yPad = 0.02 * (lyMax - lyMin);
    d.ymin = std::floor(lyMin - yPad), d.ymax = std::ceil(lyMax + yPad);
    if (d.ymin == d.ymax) d.ymin -= 1, d.ymax += 1;

    for (size_t i = 0; i < data.series.size(); i++) {
        d.names.push_back(plain(data.series[i].name));
        d.lineColours.push_back(curveColour(i));
        d.lineStyles.push_back(1);
        d.lineWidths.push_back(2);
    }
    size_t points = 0;
    for (const auto& x : d.x) points += x.size();
    for (size_t k = 0; k < data.orders.size() && points > 0; k++) {
        const int p = data.orders[k];
        const double level = slopeLevel(d, p, (lxMin + lxMax) / 2);
        d.refX.push_back({d.xmin, d.xmax});
        d.refY.push_back({level - p * d.xmin, level - p * d.xmax});
        d.ymin = std::min(d.ymin, std::floor(d.refY.back()[1]));  // its right end shows
        d.names.push_back("order " + std::to_string(p));
        d.lineColours.push_back(REFERENCE);
        d.lineStyles.push_back(referenceStyle(k));
        d.lineWidths.push_back(1.5);
    }
    for (const std::string& name : d.names) d.texts.push_back(name.c_str());
    d.options.assign(d.names.size(), PL_LEGEND_LINE);
    d.textColours.assign(d.names.size(), INK);
    return d;
}

// PLplot's last word before it would print and exit, and the way back.
const size_t MESSAGE_SIZE = 1024;
std::jmp_buf plplotExit;
char exitMessage[MESSAGE_SIZE];
int onPlplotExit(const char* message) {
    std::snprintf(exitMessage, sizeof exitMessage, "%s", message);
    std::longjmp(plplotExit, 1);
}

enum class Drawn { Whole, Aborted, Exited };

// Every PLplot call, into `stream`, which PLplot closes at its end, but not
// when it exits. PLplot says nothing itself: its errors are kept by plsError
// and plsexit, in `message`, not printed.
Drawn draw(std::FILE* stream, const Drawing& d, char* message) {
    static PLINT failed;  // PLplot keeps its address
    failed = 0;
    message[0] = '\0';
    if (setjmp(plplotExit) != 0) {
        std::snprintf(message, MESSAGE_SIZE, "%s", exitMessage);
        return Drawn::Exited;
    }
    plsexit(onPlplotExit);
    plsError(&failed, message);
    plsdev(d.device);
    plsfile(stream);
    plspage(0, 0, d.width, d.height, 0, 0);
    plscmap0(RED, GREEN, BLUE, COLOURS);
    plinit();
    plschr(0, d.textScale);
    pladv(0);
    plvsta();
    plwind(d.xmin, d.xmax, d.ymin, d.ymax);
    plcol0(GRID);
    plbox("g", 0, 0, "g", 0, 0);
    plcol0(INK);
    plbox("bcnstl", 0, 0, "bcnstlv", 0, 0);
    pllab(d.xLabel.c_str(), d.yLabel.c_str(), d.title.c_str());
    for (size_t i = 0; i < d.x.size(); i++) {
        plcol0(curveColour(i));
        plwidth(2);
        PLINT n = static_cast<PLINT>(d.x[i].size());
        if (n > 1) plline(n, d.x[i].data(), d.y[i].data());
        if (n == 1) plpoin(1, d.x[i].data(), d.y[i].data(), 17);  // a lone point has no line
    }
    for (size_t k = 0; k < d.refX.size(); k++) {
        plcol0(REFERENCE);
        plwidth(1.5);
        pllsty(referenceStyle(k));
        plline(2, d.refX[k].data(), d.refY[k].data());
    }
    pllsty(1);
    plwidth(1);
    PLFLT legendWidth, legendHeight;
    const PLINT entries = static_cast<PLINT>(d.texts.size());
    pllegend(&legendWidth, &legendHeight, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
             PL_POSITION_BOTTOM | PL_POSITION_LEFT | PL_POSITION_INSIDE, 0.02, 0.02, 0.08, PAGE, INK, 1, 0, 0,
             entries, d.options.data(), 1.0, 1.0, 2.0, 0.0, d.textColours.data(), d.texts.data(), nullptr,
             nullptr, nullptr, nullptr, d.lineColours.data(), d.lineStyles.data(), d.lineWidths.data(), nullptr,
             nullptr, nullptr, nullptr);
    plend();
    if (failed == 0) return Drawn::Whole;
    size_t end = std::strlen(message);
    while (end > 0 && std::isspace(static_cast<unsigned char>(message[end - 1]))) message[--end] = '\0';
    return Drawn::Aborted;
}

// Asked for a device it lacks, PLplot would list its devices and wait for
// a choice on standard input.
bool hasDevice(const char* device) {
    const char* menus[128];
    const char* names[128];
    const char** menu = menus;
    const char** name = names;
    int count = 128;
    plgDevs(&menu, &name, &count);
    for (int i = 0; i < count; i++)
        if (std::strcmp(name[i], device) == 0) return true;
    return false;
}

}  // namespace

void writePlot(const std::string& path, const PlotData& data, int width, int height, bool force) {
    const char* device = plotDevice(path);
    if (device == nullptr) throw CannotWrite(path, "not an SVG, PNG or PDF file name");
    if (!hasDevice(device)) throw CannotWrite(path, std::string("PLplot has no ") + device + " device");
    const Drawing drawing = prepare(data, device, width, height);
    char* bytes = nullptr;
    size_t size = 0;
    std::FILE* stream = open_memstream(&bytes, &size);
    if (stream == nullptr) throw CannotWrite(path, std::strerror(errno));
    char message[MESSAGE_SIZE];
    const Drawn drawn = draw(stream, drawing, message);
    // Left by an exit, PLplot may still hold the stream: it and its bytes
    // stay, for the process ends soon after.
    if (drawn == Drawn::Exited) throw CannotWrite(path, std::string("PLplot: ") + message);
    const std::unique_ptr<char, void (*)(void*)> owned(bytes, std::free);
    if (drawn == Drawn::Aborted) throw CannotWrite(path, std::string("PLplot: ") + message);
    writeFileSafely(path, [&](std::FILE* out) {
        // fflush: writeFileSafely syncs the descriptor
        return std::fwrite(bytes, 1, size, out) == size && std::fflush(out) == 0;
    }, force);
}
