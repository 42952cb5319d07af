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
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tool/failure.h"
#include "tool/formats.h"
#include "tool/memory_stream.h"
#include "tool/plplot_files.h"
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

// Every size follows the text's height, in pixels: TEXT_AT_800 at 800 x
// 600 and in proportion to the picture, so a picture keeps its look at any
// size, but never below LEAST_TEXT, under which a screen shows a blur. Only
// a picture too small for its parts at that height gets smaller text, so
// that the plot area keeps LEAST_AREA of each side.
const double TEXT_AT_800 = 13, LEAST_TEXT = 8, LEAST_AREA = 0.45;
// In text heights: the margin at the picture's edges; the room of a line of
// text; from the frame, the tick labels' gap and the middle of the x axis's
// labels, its name and the title; the legend's padding, samples, gaps,
// columns and rows.
const double EDGE = 0.8, LINE = 1.3, TICK_GAP = 0.5, X_LABELS_AT = 1.5, X_NAME_AT = 3.3, TITLE_AT = 2.1;
const double PAD = 0.7, SAMPLE = 3.2, SAMPLE_GAP = 0.8, COLUMN_GAP = 1.5, ROW = 1.7;
// Ticks' lengths in text heights.
const double MAJOR_TICK = 0.5, MINOR_TICK = 0.3;
// Line widths in text heights, with the least a screen shows whole.
const double CURVE_WIDTH = 0.22, REFERENCE_WIDTH = 0.16, FRAME_WIDTH = 0.08;
PLFLT widthOf(double share, double text, double least) { return std::max(least, share * text); }
// The reference slopes' dashes, short and long, mark then space in text
// heights: PLplot's own styles keep their millimetres at any size, and
// thick lines turn them into dots.
const double DASHES[2][2] = {{0.7, 0.5}, {1.8, 0.7}};

// PLplot's text takes # as its escape.
std::string plain(const std::string& text) {
    std::string escaped;
    for (char c : text) escaped += c == '#' ? std::string("##") : std::string(1, c);
    return escaped;
}

// A tick label: its place in decades and its text, in PLplot's escapes.
struct Label {
    PLFLT at;
    std::string text;
    bool decade;
};

// digits x 10^exponent, digits not ending in 0, as a decimal.
std::string decimal(long long digits, int exponent) {
    std::string s = std::to_string(digits);
    if (exponent >= 0) return s + std::string(static_cast<size_t>(exponent), '0');
    const size_t decimals = static_cast<size_t>(-exponent);
    if (s.size() <= decimals) s.insert(0, decimals - s.size() + 1, '0');
    s.insert(s.end() - static_cast<std::ptrdiff_t>(decimals), '.');
    return s;
}

// An axis's labels, all in one form: decimals where each is short as one,
// from 0.001 to 99999, otherwise powers of ten.
std::vector<Label> labelled(std::vector<std::pair<long long, int>> values) {
    std::vector<Label> labels;
    bool plainForm = true;
    for (auto& [digits, exponent] : values) {
        while (digits % 10 == 0) digits /= 10, exponent++;
        const int lead = exponent + static_cast<int>(std::to_string(digits).size()) - 1;
        plainForm = plainForm && lead >= -3 && lead <= 4;
    }
    for (const auto& [digits, exponent] : values) {
        const int length = static_cast<int>(std::to_string(digits).size());
        const int lead = exponent + length - 1;
        std::string text = decimal(digits, exponent);
        if (!plainForm) {
            const std::string power = "10#u" + std::to_string(lead);
            text = digits == 1 ? power : decimal(digits, 1 - length) + "\xc3\x97" + power;
        }
        labels.push_back({std::log10(static_cast<double>(digits)) + exponent, text, digits == 1});
    }
    return labels;
}

// The ways to label a logarithmic axis over [lo, hi], in decades, sparsest
// first: the decades; then 1, 2 and 5 in each; then every digit; then ever
// finer steps of 1, 2 or 5 times a power of ten. They stop at the first that
// gives three labels, so that a short axis still reads.
std::vector<std::vector<Label>> labelChoices(double lo, double hi) {
    const double slack = 1e-9 * std::max(1.0, hi - lo);
    std::vector<std::vector<Label>> choices;
    const std::vector<std::vector<int>> leads = {{1}, {1, 2, 5}, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
    for (const auto& lead : leads) {
        std::vector<std::pair<long long, int>> values;
        for (int k = static_cast<int>(std::floor(lo)); k <= static_cast<int>(std::ceil(hi)); k++)
            for (int m : lead) {
                const double at = std::log10(m) + k;
                if (at >= lo - slack && at <= hi + slack) values.push_back({m, k});
            }
        choices.push_back(labelled(values));
        if (values.size() >= 3) return choices;
    }
    const double a = std::pow(10.0, lo), b = std::pow(10.0, hi);
    for (int e = static_cast<int>(std::floor(lo)) - 1; e >= static_cast<int>(std::floor(lo)) - 12; e--)
        for (int s : {5, 2, 1}) {
            const double step = s * std::pow(10.0, e);
            std::vector<std::pair<long long, int>> values;
            for (double n = std::ceil(a / step - 1e-9); n * step <= b * (1 + 1e-12); n++)
                values.push_back({static_cast<long long>(n) * s, e});
            if (values.size() >= 3) {
                choices.push_back(labelled(values));
                return choices;
            }
        }
    return choices;
}

// The last of an axis's choices, or the densest before it whose labels
// stand `room` pixels apart; decades closer than that keep every k-th.
std::vector<Label> labelsFor(const std::vector<std::vector<Label>>& choices, double perDecade, double room) {
    size_t i = choices.size() - 1;
    auto crowded = [&](const std::vector<Label>& labels) {
        for (size_t j = 1; j < labels.size(); j++)
            if ((labels[j].at - labels[j - 1].at) * perDecade < room) return true;
        return false;
    };
    while (i > 0 && crowded(choices[i]) && !choices[i - 1].empty()) i--;
    if (i > 0 || !crowded(choices[0])) return choices[i];
    const long every = std::lround(std::ceil(room / perDecade - 1e-9));
    std::vector<Label> kept;
    for (const Label& label : choices[0])
        if (std::lround(label.at) % every == 0) kept.push_back(label);
    if (kept.empty()) kept.push_back(choices[0].front());
    return kept;
}

// An axis's ticks, in decades: long ones at its labels and at every
// decade, short ones at each digit between, where they stand apart.
struct Ticks {
    std::vector<PLFLT> major, minor;
};

Ticks ticksFor(const std::vector<Label>& labels, double lo, double hi, double perDecade, double apart) {
    Ticks ticks;
    for (const Label& label : labels) ticks.major.push_back(label.at);
    const double slack = 1e-9 * std::max(1.0, hi - lo);
    const bool minor = std::log10(10.0 / 9.0) * perDecade >= apart;
    for (int k = static_cast<int>(std::floor(lo)); k <= static_cast<int>(std::ceil(hi)); k++)
        for (int m = 1; m <= 9; m++) {
            const double at = std::log10(m) + k;
            auto near = [&](PLFLT tick) { return std::fabs(tick - at) < slack; };
            if (at < lo - slack || at > hi + slack || std::any_of(ticks.major.begin(), ticks.major.end(), near))
                continue;
            if (m == 1) ticks.major.push_back(at);
            else if (minor) ticks.minor.push_back(at);
        }
    return ticks;
}

// The widths, in pixels, of the widest of each kind of text at a text
// height.
struct Widths {
    double text, names, xLabels, yLabels, title;
};

// The picture's parts, in pixels from its bottom left corner.
struct Layout {
    double text;
    double left, right, bottom, top;  // the plot area
    double yNameAt;                   // in text heights from the frame
    double titleAt;                   // its middle, a share of the plot area's width
    double legendLeft, legendTop, legendWidth, legendHeight;
    double entry;                     // a sample and its name, in a row of `columns`
    size_t columns;
};

// Everything PLplot is handed, ready before it starts, so that leaving it
// by longjmp skips no destructor.
struct Drawing {
    const char* device;
    const char* measuringDevice;  // draws text as wide as `device`, at less cost
    PLINT width, height;
    PLFLT xmin, xmax, ymin, ymax;            // the window, in decades
    std::vector<std::vector<PLFLT>> x, y;    // log10 of each curve's points
    std::vector<std::vector<PLFLT>> refX, refY;
    std::string title, xLabel, yLabel;
    std::vector<std::string> names;          // of the legend, curves then slopes
    std::vector<const char*> texts;
    std::vector<PLINT> lineColours, dashes;  // dashes: -1 for a solid line
    std::vector<std::vector<Label>> xChoices, yChoices;
    // What is measured: the legend's names and each axis's labels, and
    // pllegend's arrays for them.
    std::vector<std::vector<const char*>> measured;
    std::vector<PLINT> noOptions, inkColours;
    // Once measured and laid out:
    Layout layout;
    std::vector<Label> xLabels, yLabels;
    Ticks xTicks, yTicks;
    std::vector<PLFLT> boxX, boxY;           // the legend's box
    std::vector<PLFLT> sampleX, sampleY;     // each sample's ends, two by two
    std::vector<PLFLT> textX, textY;         // each name's start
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

Drawing prepare(const PlotData& data, const char* device, const char* measuringDevice, int width, int height) {
    Drawing d;
    d.device = device;
    d.measuringDevice = measuringDevice;
    d.width = width;
    d.height = height;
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
        d.dashes.push_back(-1);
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
        d.dashes.push_back(static_cast<PLINT>(k % 2));
    }
    for (const std::string& name : d.names) d.texts.push_back(name.c_str());
    d.xChoices = labelChoices(d.xmin, d.xmax);
    d.yChoices = labelChoices(d.ymin, d.ymax);

    d.measured.assign(3, {});
    d.measured[0] = d.texts;
    for (int axis = 0; axis < 2; axis++)
        for (const auto& choice : axis == 0 ? d.xChoices : d.yChoices)
            for (const Label& label : choice) d.measured[1 + axis].push_back(label.text.c_str());
    size_t most = 1;
    for (const auto& texts : d.measured) most = std::max(most, texts.size());
    d.noOptions.assign(most, PL_LEGEND_NONE);
    d.inkColours.assign(most, INK);
    return d;
}

// The parts at the text height `widths` were measured at, the legend right
// of the plot area or below it. All of it shrinks with the text where the
// plot area would keep too little of the picture, or the title or the
// legend would not fit.
Layout layOut(const Drawing& d, const Widths& widths, bool below) {
    const double text = widths.text;
    const double w = d.width, h = d.height;
    const size_t entries = d.texts.size();
    // In text heights from here on.
    const double names = widths.names / widths.text, yLabels = widths.yLabels / widths.text;
    const double xLabels = widths.xLabels / widths.text, title = widths.title / widths.text;
    const double entry = SAMPLE + SAMPLE_GAP + names;
    const double left = EDGE + LINE + 2 * TICK_GAP + yLabels;
    const double overhang = std::max(LINE, xLabels / 2 + TICK_GAP);  // of the last x label
    // Below the plot area the legend takes as many columns as the picture's
    // width holds.
    size_t columns = 1;
    if (below) {
        const double room = w / text - 2 * EDGE - 2 * PAD;
        columns = static_cast<size_t>(std::clamp(std::floor((room + COLUMN_GAP) / (entry + COLUMN_GAP)), 1.0,
                                                 static_cast<double>(std::max<size_t>(entries, 1))));
    }
    const double rows = std::ceil(static_cast<double>(entries) / static_cast<double>(columns));
    const double legendWidth = 2 * PAD + columns * entry + (columns - 1) * COLUMN_GAP;
    const double legendHeight = 2 * PAD + ROW * rows;
    const double right = (below ? overhang : overhang + legendWidth) + EDGE;
    const double top = TITLE_AT + LINE / 2 + EDGE;
    const double xName = X_NAME_AT + LINE / 2, bottom = xName + EDGE + (below ? LINE / 2 + legendHeight : 0);
    double scale = std::min({text, (1 - LEAST_AREA) * w / (left + right), (1 - LEAST_AREA) * h / (top + bottom),
                             w / (title + 2 * EDGE), w / (legendWidth + 2 * EDGE), h / (legendHeight + 2 * EDGE)});
    Layout l;
    l.text = scale;
    l.left = left * scale, l.right = w - right * scale;
    l.bottom = bottom * scale, l.top = h - top * scale;
    l.yNameAt = yLabels + 2 * TICK_GAP + LINE / 2;
    // Over the plot area's middle, unless it would run off the picture.
    const double half = (title / 2 + EDGE) * scale;
    l.titleAt = (std::clamp((l.left + l.right) / 2, half, std::max(half, w - half)) - l.left) / (l.right - l.left);
    l.legendWidth = legendWidth * scale, l.legendHeight = legendHeight * scale;
    l.entry = entry * scale;
    l.columns = columns;
    if (below) {
        const double middle = (l.left + l.right - l.legendWidth) / 2;
        l.legendLeft = std::clamp(middle, EDGE * scale, w - (EDGE + legendWidth) * scale);
        l.legendTop = l.bottom - (xName + LINE / 2) * scale;
    } else {
        l.legendLeft = w - (EDGE + legendWidth) * scale;
        l.legendTop = l.top;
    }
    return l;
}

// The legend goes where the text can be larger, then right of the plot
// area unless below it leaves a clearly larger one, as for long names.
// Then the labels that fit that area, and the legend's entries, row by row.
void place(Drawing& d, const Widths& widths) {
    const Layout right = layOut(d, widths, false), below = layOut(d, widths, true);
    auto area = [](const Layout& l) { return (l.right - l.left) * (l.top - l.bottom); };
    Layout& l = d.layout;
    l = (below.text != right.text ? below.text > right.text : area(below) > 1.2 * area(right)) ? below : right;
    const double t = l.text, ratio = t / widths.text;
    const double xPerDecade = (l.right - l.left) / (d.xmax - d.xmin);
    const double yPerDecade = (l.top - l.bottom) / (d.ymax - d.ymin);
    d.xLabels = labelsFor(d.xChoices, xPerDecade, widths.xLabels * ratio + t);
    d.yLabels = labelsFor(d.yChoices, yPerDecade, 1.6 * t);
    d.xTicks = ticksFor(d.xLabels, d.xmin, d.xmax, xPerDecade, std::max(3.0, MINOR_TICK * t));
    d.yTicks = ticksFor(d.yLabels, d.ymin, d.ymax, yPerDecade, std::max(3.0, MINOR_TICK * t));
    const double x0 = l.legendLeft, x1 = x0 + l.legendWidth, y1 = l.legendTop, y0 = y1 - l.legendHeight;
    d.boxX = {x0, x1, x1, x0, x0};
    d.boxY = {y0, y0, y1, y1, y0};
    for (size_t i = 0; i < d.texts.size(); i++) {
        const double row = static_cast<double>(i / l.columns), column = static_cast<double>(i % l.columns);
        const double x = x0 + PAD * t + column * (l.entry + COLUMN_GAP * t), y = y1 - (PAD + ROW * (row + 0.5)) * t;
        d.sampleX.insert(d.sampleX.end(), {x, x + SAMPLE * t});
        d.sampleY.insert(d.sampleY.end(), {y, y});
        d.textX.push_back(x + (SAMPLE + SAMPLE_GAP) * t);
        d.textY.push_back(y);
    }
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

PLINT failed;  // PLplot keeps its address

// Drawn::Aborted with PLplot's message, trimmed, when it failed.
Drawn outcome(char* message) {
    if (failed == 0) return Drawn::Whole;
    size_t end = std::strlen(message);
    while (end > 0 && std::isspace(static_cast<unsigned char>(message[end - 1]))) message[--end] = '\0';
    return Drawn::Aborted;
}

// A page of the picture's size on `device`, into `stream`, and the size of
// a pixel there in PLplot's millimetres.
PLFLT begin(const Drawing& d, const char* device, std::FILE* stream, char* message) {
    plsError(&failed, message);
    plsdev(device);
    plsfile(stream);
    plspage(0, 0, d.width, d.height, 0, 0);
    plscmap0(RED, GREEN, BLUE, COLOURS);
    plinit();
    pladv(0);
    PLFLT xmin, xmax, ymin, ymax;
    plgspa(&xmin, &xmax, &ymin, &ymax);
    return (xmax - xmin) / d.width;
}

// How wide, in pixels, pllegend lays out the widest of `n` texts, as the
// stream's device draws them: it is the one call in PLplot's interface
// that measures text and tells.
PLFLT legendWidth(const Drawing& d, PLINT n, const char* const* texts) {
    PLFLT width, height;
    const PLINT position = PL_POSITION_SUBPAGE | PL_POSITION_LEFT | PL_POSITION_TOP | PL_POSITION_INSIDE;
    pllegend(&width, &height, 0, position, 0, 0, 0, PAGE, INK, 1, 0, 0, n, d.noOptions.data(), 0, 1, 1, 0,
             d.inkColours.data(), texts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr, nullptr, nullptr);
    return width * d.width;
}

// The texts' widths, from a page of their own that is thrown away. PLplot
// says nothing itself: its errors are kept by plsError and plsexit, in
// `message`, not printed.
Drawn measure(const Drawing& d, Widths& widths, char* message) {
    failed = 0;
    message[0] = '\0';
    if (setjmp(plplotExit) != 0) {
        std::snprintf(message, MESSAGE_SIZE, "%s", exitMessage);
        return Drawn::Exited;
    }
    plsexit(onPlplotExit);
    MemoryStream stream;
    if (!openMemoryStream(stream)) {
        std::snprintf(message, MESSAGE_SIZE, "%s", std::strerror(errno));
        failed = 1;
        return Drawn::Aborted;
    }
    PLINT scratch;
    plmkstrm(&scratch);
    const PLFLT mm = begin(d, d.measuringDevice, stream.file, message);
    widths.text = std::max(LEAST_TEXT, TEXT_AT_800 * std::min(d.width / 800.0, d.height / 600.0));
    plschr(widths.text * mm, 1.0);
    plvpor(0, 1, 0, 1);  // pllegend restores the viewport it finds
    plwind(0, 1, 0, 1);
    // Its margins first: the cairo devices measure an empty text as long as
    // the one before.
    static const char* const nothing[] = {""};
    const PLFLT margins = legendWidth(d, 1, nothing);
    double* each[] = {&widths.names, &widths.xLabels, &widths.yLabels};
    for (size_t i = 0; i < d.measured.size(); i++) {
        const PLINT n = static_cast<PLINT>(d.measured[i].size());
        *each[i] = n == 0 ? 0 : legendWidth(d, n, d.measured[i].data()) - margins;
    }
    const char* const title[] = {d.title.c_str()};
    widths.title = d.title.empty() ? 0 : legendWidth(d, 1, title) - margins;
    plend1();  // closes the stream
    plsstrm(0);
    dropMemoryStream(stream);
    return outcome(message);
}

// Dash `k` of the reference slopes at text height `t`, or a solid line.
void dash(PLINT k, double t, PLFLT mm) {
    if (k < 0) {
        plstyl(0, nullptr, nullptr);
        return;
    }
    const PLINT mark = static_cast<PLINT>(std::lround(DASHES[k][0] * t * mm * 1000));
    const PLINT space = static_cast<PLINT>(std::lround(DASHES[k][1] * t * mm * 1000));
    plstyl(1, &mark, &space);
}

// Every PLplot call of the picture, into `stream`, which PLplot closes at
// its end, but not when it exits.
Drawn draw(std::FILE* stream, const Drawing& d, char* message) {
    failed = 0;
    message[0] = '\0';
    if (setjmp(plplotExit) != 0) {
        std::snprintf(message, MESSAGE_SIZE, "%s", exitMessage);
        return Drawn::Exited;
    }
    plsexit(onPlplotExit);
    const Layout& l = d.layout;
    const double t = l.text;
    const PLFLT mm = begin(d, d.device, stream, message);
    plschr(t * mm, 1.0);
    plssym(2 * t * mm, 1.0);
    plvpor(l.left / d.width, l.right / d.width, l.bottom / d.height, l.top / d.height);
    plwind(d.xmin, d.xmax, d.ymin, d.ymax);
    const PLFLT frame = widthOf(FRAME_WIDTH, t, 1);
    plwidth(frame);
    // PLplot's own ticks on a logarithmic axis shorter than a decade stand
    // at fractions of a decade, nowhere a reader can name.
    plcol0(GRID);
    for (PLFLT at : d.xTicks.major) pljoin(at, d.ymin, at, d.ymax);
    for (PLFLT at : d.yTicks.major) pljoin(d.xmin, at, d.xmax, at);
    plcol0(INK);
    plbox("bc", 0, 0, "bc", 0, 0);
    const PLFLT perX = (d.xmax - d.xmin) / (l.right - l.left), perY = (d.ymax - d.ymin) / (l.top - l.bottom);
    for (int minor = 0; minor < 2; minor++) {
        const PLFLT length = (minor ? MINOR_TICK : MAJOR_TICK) * t;
        for (PLFLT at : minor ? d.xTicks.minor : d.xTicks.major) {
            pljoin(at, d.ymin, at, d.ymin + length * perY);
            pljoin(at, d.ymax, at, d.ymax - length * perY);
        }
        for (PLFLT at : minor ? d.yTicks.minor : d.yTicks.major) {
            pljoin(d.xmin, at, d.xmin + length * perX, at);
            pljoin(d.xmax, at, d.xmax - length * perX, at);
        }
    }
    plmtex("t", TITLE_AT, l.titleAt, 0.5, d.title.c_str());
    plmtex("b", X_NAME_AT, 0.5, 0.5, d.xLabel.c_str());
    plmtex("l", l.yNameAt, 0.5, 0.5, d.yLabel.c_str());
    for (const Label& label : d.xLabels)
        plmtex("b", X_LABELS_AT, (label.at - d.xmin) / (d.xmax - d.xmin), 0.5, label.text.c_str());
    for (const Label& label : d.yLabels)
        plmtex("lv", TICK_GAP, (label.at - d.ymin) / (d.ymax - d.ymin), 1.0, label.text.c_str());
    // The slopes are guides: the curves go over them.
    plwidth(widthOf(REFERENCE_WIDTH, t, 1.2));
    plcol0(REFERENCE);
    for (size_t k = 0; k < d.refX.size(); k++) {
        dash(static_cast<PLINT>(k % 2), t, mm);
        plline(2, d.refX[k].data(), d.refY[k].data());
    }
    dash(-1, t, mm);
    plwidth(widthOf(CURVE_WIDTH, t, 1.5));
    for (size_t i = 0; i < d.x.size(); i++) {
        plcol0(curveColour(i));
        PLINT n = static_cast<PLINT>(d.x[i].size());
        if (n > 1) plline(n, d.x[i].data(), d.y[i].data());
        if (n == 1) plpoin(1, d.x[i].data(), d.y[i].data(), 17);  // a lone point has no line
    }
    // The legend, outside the plot area, on the whole page in pixels.
    plvpor(0, 1, 0, 1);
    plwind(0, d.width, 0, d.height);
    plcol0(PAGE);
    plfill(4, d.boxX.data(), d.boxY.data());
    plcol0(INK);
    plwidth(frame);
    plline(5, d.boxX.data(), d.boxY.data());
    for (size_t i = 0; i < d.texts.size(); i++) {
        plcol0(d.lineColours[i]);
        dash(d.dashes[i], t, mm);
        plwidth(d.dashes[i] < 0 ? widthOf(CURVE_WIDTH, t, 1.5) : widthOf(REFERENCE_WIDTH, t, 1.2));
        plline(2, &d.sampleX[2 * i], &d.sampleY[2 * i]);
        plcol0(INK);
        plptex(d.textX[i], d.textY[i], 1, 0, 0, d.texts[i]);
    }
    plend();
    return outcome(message);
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

// Debian ships PLplot's cairo devices apart from the library, in a
// package that velmora's recommends and a user may have left out.
std::string missingDevice(const std::string& device) {
    std::string why = "PLplot has no " + device + " device";
    if (device.size() > 5 && device.compare(device.size() - 5, 5, "cairo") == 0)
        why += ": it comes with PLplot's cairo driver, on Debian the package plplot-driver-cairo";
    return why;
}

}  // namespace

void writePlot(const std::string& path, const PlotData& data, int width, int height, bool force) {
    const char* device = plotDevice(path);
    if (device == nullptr) throw CannotWrite(path, "not an SVG, PNG or PDF file name");
    if (!hasDevice(device)) throw CannotWrite(path, missingDevice(device));
    findPlplotFiles();
    // PDF sets text as PNG does, without a picture to fill and compress.
    const char* measuring = std::strcmp(device, "pngcairo") == 0 && hasDevice("pdfcairo") ? "pdfcairo" : device;
    Drawing drawing = prepare(data, device, measuring, width, height);
    char message[MESSAGE_SIZE];
    Widths widths{};
    const Drawn measured = measure(drawing, widths, message);
    if (measured != Drawn::Whole) throw CannotWrite(path, std::string("PLplot: ") + message);
    place(drawing, widths);
    MemoryStream stream;
    if (!openMemoryStream(stream)) throw CannotWrite(path, std::strerror(errno));
    const Drawn drawn = draw(stream.file, drawing, message);
    // Left by an exit, PLplot may still hold the stream: it and its bytes
    // stay, for the process ends soon after.
    if (drawn == Drawn::Exited) throw CannotWrite(path, std::string("PLplot: ") + message);
    std::string bytes;
    const bool taken = takeBytes(stream, bytes);
    const int error = errno;
    dropMemoryStream(stream);
    if (drawn == Drawn::Aborted) throw CannotWrite(path, std::string("PLplot: ") + message);
    if (!taken) throw CannotWrite(path, std::strerror(error));
    writeFileSafely(path, [&](std::FILE* out) {
        // fflush: writeFileSafely syncs the descriptor
        return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    }, force);
}
