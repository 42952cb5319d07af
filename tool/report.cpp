#include "tool/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "geometry/catalogue.h"
#include "tool/failure.h"
#include "tool/text.h"

std::string shown(double value, double accuracy, bool sign) {
    if (std::isnan(value)) return "nan";
    // An accuracy is an estimate: a digit within 5% of it counts, so that
    // 1.00001e-10 keeps the digit at 1e-10.
    const double unit = accuracy / 1.05;
    if (value == 0 || std::fabs(value) < accuracy) return "0";
    const int first = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int last = unit > 0 ? static_cast<int>(std::ceil(std::log10(unit))) : first - SUM_DIGITS + 1;
    int digits = std::clamp(first - last + 1, 1, SUM_DIGITS);
    // Round to the significant digits first, so that 9.99 at 2 digits
    // counts its decimals from 10, where a carry adds a digit.
    double rounded = std::atof(printed("%.*e", digits - 1, value).c_str());
    const int top = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    if (top > first && digits < SUM_DIGITS) digits++;
    const std::string plus = sign && rounded > 0 ? "+" : "";
    const int decimals = std::max(0, digits - 1 - top);
    if (std::fabs(rounded) < FIXED_BELOW && decimals <= FIXED_DECIMALS)
        return plus + printed("%.*f", decimals, rounded);
    return plus + printed("%.*e", digits - 1, rounded);
}

// The same test as shown's for "0", without the text.
double known(double value, double accuracy) { return std::fabs(value) < accuracy ? 0 : value; }

// Pads every entry to the same width with the points in one column: "10" and "9.25" become "10   "
// and " 9.25". An empty entry becomes blanks of the full width.
std::vector<std::string> aligned(const std::vector<std::string>& rows) {
    // Characters left of the point, and from the point on.
    size_t left = 0, right = 0;
    for (const std::string& r : rows) {
        if (r.empty()) continue;
        // Without a point, find gives npos and min turns it into the length, so a whole number
        // lines up as if its point followed its last digit.
        size_t point = std::min(r.find('.'), r.size());
        left = std::max(left, point);
        right = std::max(right, r.size() - point);
    }
    std::vector<std::string> out;
    for (const std::string& r : rows) {
        if (r.empty()) {
            out.push_back(std::string(left + right, ' '));
            continue;
        }
        size_t point = std::min(r.find('.'), r.size());
        out.push_back(std::string(left - point, ' ') + r + std::string(right - (r.size() - point), ' '));
    }
    return out;
}

double errorAccuracy(double value, double accuracy, const Integral& integral) {
    const double ratio = std::fabs(value / integral.value);
    const double off = 100 * (accuracy + ratio * integral.error) / std::fabs(integral.value);
    return std::max(ERROR_FLOOR * std::max(1.0, ratio), off);
}

namespace {

// What the rule sums: "disk sum", "washer sum" or "shell sum".
std::string sumName(const Setting& s) {
    std::string method = methodName(methodOf(s));
    // Drops the plural's last letter, so "disks" gives "disk sum".
    return method.substr(0, method.size() - 1) + " sum";
}

bool drawn(const Volumes& v) { return !std::isnan(v.drawnVolume); }

// "4 pi/3 = 4.18879020479" where the closed form is known, else the
// quadrature's value, as many digits as its estimated error leaves true.
std::string integralText(const Setting& s, const Integral& i) {
    if (i.error == 0 && viewersSetting(s))
        return std::string(profiles[s.outer.builtIn].volumeText) + " = " + shown(i.value, 0);
    // The estimate to two digits.
    const double twoDigits = i.error > 0 ? std::pow(10.0, std::floor(std::log10(i.error)) - 1) : 0;
    return shown(i.value, i.error) + ", by quadrature with an estimated error of " + shown(i.error, twoDigits);
}

// A row's numbers, each with how far it may be off: what the text and the
// CSV print.
struct Figures {
    double sum, sumOff, drawn, drawnOff;  // drawn is NaN for a rule that draws none
    double sumError, sumErrorOff, drawnError, drawnErrorOff;  // in per cent of the integral
};

Figures figuresOf(const Row& r, const Integral& i) {
    const Volumes& v = r.volumes;
    Figures f{v.sum, v.accuracy, v.drawnVolume, v.accuracy * polygonShare(r.sections), 0, 0, NAN, 0};
    f.sumError = errorPercent(f.sum, i.value);
    f.sumErrorOff = errorAccuracy(f.sum, f.sumOff, i);
    if (drawn(v)) {
        f.drawnError = errorPercent(f.drawn, i.value);
        f.drawnErrorOff = errorAccuracy(f.drawn, f.drawnOff, i);
    }
    return f;
}

// The order of convergence between neighbouring rows of one block, from the
// sum's errors: p = ln(|e0| / |e1|) / ln(C1 / C0); NaN where there is none.
// `off`: how far each may be off, from its two errors' accuracies.
std::vector<double> orders(const std::vector<Row>& rows, const std::vector<Figures>& figures, std::vector<double>& off) {
    std::vector<double> p(rows.size(), NAN);
    off.assign(rows.size(), 0);
    for (size_t i = 1; i < rows.size(); i++) {
        const Row &a = rows[i - 1], &b = rows[i];
        const Figures &f0 = figures[i - 1], &f1 = figures[i];
        const double e0 = known(f0.sumError, f0.sumErrorOff), e1 = known(f1.sumError, f1.sumErrorOff);
        if (a.sections != b.sections || b.cylinders <= a.cylinders || e0 == 0 || e1 == 0) continue;
        const double steps = std::log(static_cast<double>(b.cylinders) / a.cylinders);
        p[i] = std::log(std::fabs(e0 / e1)) / steps;
        off[i] = (f0.sumErrorOff / std::fabs(e0) + f1.sumErrorOff / std::fabs(e1)) / steps;
    }
    return p;
}

// A field as RFC 4180 has it: quoted, with its quotes doubled, when it
// holds a comma, a quote or a line end.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// 17 significant digits are enough to read back the same double. NaN becomes an empty field, which
// is how missing solids and orders appear in the CSV.
std::string full(double x) { return std::isnan(x) ? "" : printed("%.17g", x); }

// The first nine columns are those of the first release, for the sheets
// and scripts that read them; disk_sum holds the rule's sum whatever the
// method. A rule that draws no solid leaves its columns empty.
const char* const CSV_HEADER =
    "function,mode,cylinders,sections,disk_sum,drawn_solid,integral,disk_sum_error_percent,"
    "drawn_solid_error_percent,inner,axis,interval_a,interval_b,integral_error";

// A value that prints as 0 is 0 here too; the rest to every digit a
// double holds.
std::string csvRow(const Setting& s, const Row& r, const Integral& i) {
    const Figures f = figuresOf(r, i);
    return csvField(s.outer.text) + "," + rules[s.rule].name + "," + std::to_string(r.cylinders) + "," +
           std::to_string(r.sections) + "," + full(known(f.sum, f.sumOff)) + "," + full(known(f.drawn, f.drawnOff)) +
           "," + full(i.value) + "," + full(known(f.sumError, f.sumErrorOff)) + "," +
           full(known(f.drawnError, f.drawnErrorOff)) + "," + csvField(s.inner.text) + "," +
           csvField(s.axisText) + "," + full(s.a) + "," + full(s.b) + "," + full(i.error);
}

// Text already wider than `width` is returned as it is; the comparison keeps the unsigned
// subtraction from wrapping round.
std::string padLeft(const std::string& text, size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// The columns `shown`, each under its head, right-aligned two spaces apart.
std::string laidOut(const std::vector<std::string>& heads, const std::vector<std::vector<std::string>>& columns,
                    const std::vector<size_t>& shown) {
    std::vector<size_t> widths;
    for (size_t c : shown) {
        size_t w = heads[c].size();
        for (const std::string& cell : columns[c]) w = std::max(w, cell.size());
        widths.push_back(w);
    }
    std::string line, text;
    for (size_t k = 0; k < shown.size(); k++) line += (k ? "  " : "") + padLeft(heads[shown[k]], widths[k]);
    text += line + "\n";
    for (size_t i = 0; i < columns[0].size(); i++) {
        line.clear();
        for (size_t k = 0; k < shown.size(); k++) line += (k ? "  " : "") + padLeft(columns[shown[k]][i], widths[k]);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line + "\n";
    }
    return text;
}

}  // namespace

std::string regionName(const Setting& s, bool full) {
    if (viewersSetting(s) && !full) return s.outer.text;
    std::string text = hasInner(s) ? "between " + s.outer.text + " and " + s.inner.text : s.outer.text;
    text += " on [" + printed("%.12g", s.a) + ", " + printed("%.12g", s.b) + "]";
    // The x and the y axis as the first release named them; any other line
    // by its equation.
    const std::string axis = axisName(s), method = methodName(methodOf(s));
    if (full) return text + ", " + method + (s.at != 0 ? " about " + axis : "");
    if (s.at == 0) return methodOf(s) == Method::Shells ? text + ", shells about y" : text;
    return text + ", " + (methodOf(s) == Method::Shells ? "shells " : "") + "about " + axis;
}

std::string volumeText(const Setting& s, const Row& row, const Integral& integral, bool csv) {
    if (csv) return std::string(CSV_HEADER) + "\n" + csvRow(s, row, integral) + "\n";
    const Volumes& v = row.volumes;
    std::string text = "function     " + s.outer.text + "\n";
    if (hasInner(s)) text += "inner        " + s.inner.text + "\n";
    if (s.a != -1 || s.b != 1) text += "interval     [" + printed("%.12g", s.a) + ", " + printed("%.12g", s.b) + "]\n";
    if (!axisName(s).empty()) text += "axis         " + axisName(s) + "\n";
    text += "mode         " + std::string(rules[s.rule].name) + "\ncylinders    " +
            std::to_string(row.cylinders) + "\nsections     " + std::to_string(row.sections) + "\n";
    const Figures f = figuresOf(row, integral);
    const std::vector<std::string> values =
        aligned({shown(f.sum, f.sumOff), drawn(v) ? shown(f.drawn, f.drawnOff) : "", shown(integral.value, integral.error)});
    const std::vector<std::string> errors =
        aligned({shown(f.sumError, f.sumErrorOff, true), drawn(v) ? shown(f.drawnError, f.drawnErrorOff, true) : ""});
    // One value a line: the points line up, and nothing trails them.
    auto trimmed = [](std::string t) { return t.erase(t.find_last_not_of(' ') + 1); };
    text += printed("%-13s", sumName(s).c_str()) + values[0] + "  " + trimmed(errors[0]) + " % from the integral\n";
    if (drawn(v))
        text += "drawn solid  " + values[1] + "  " + trimmed(errors[1]) + " % from the integral\n";
    else
        text += "drawn solid  none: the " + std::string(rules[s.rule].name) + " rule draws no solid\n";
    text += "integral     " + integralText(s, integral) + "\n";
    text += "rule         " + wrapped(ruleFormula(s.rule, methodOf(s)), 13, 13);
    text += std::string(13, ' ') + wrapped(methodSymbols(methodOf(s)), 13, 13);
    return text;
}

std::string tableText(const Setting& s, const std::vector<Row>& rows, const Integral& integral, bool csv) {
    std::vector<Figures> figures;
    for (const Row& r : rows) figures.push_back(figuresOf(r, integral));
    std::vector<double> off;
    const std::vector<double> p = orders(rows, figures, off);

    if (csv) {
        std::string text = std::string(CSV_HEADER) + ",order\n";
        for (size_t i = 0; i < rows.size(); i++) text += csvRow(s, rows[i], integral) + "," + full(p[i]) + "\n";
        return text;
    }
    std::vector<std::string> C, S, sum, solid, sumError, solidError, order;
    bool severalSections = false;
    for (size_t i = 0; i < rows.size(); i++) {
        const Figures& f = figures[i];
        const bool draws = drawn(rows[i].volumes);
        C.push_back(std::to_string(rows[i].cylinders));
        S.push_back(std::to_string(rows[i].sections));
        severalSections = severalSections || rows[i].sections != rows[0].sections;
        sum.push_back(shown(f.sum, f.sumOff));
        solid.push_back(draws ? shown(f.drawn, f.drawnOff) : "-");
        sumError.push_back(shown(f.sumError, f.sumErrorOff, true));
        solidError.push_back(draws ? shown(f.drawnError, f.drawnErrorOff, true) : "");
        order.push_back(std::isnan(p[i]) ? "" : shown(p[i], off[i]));
    }
    const std::string name = sumName(s);
    const std::vector<std::vector<std::string>> columns = {aligned(C),        aligned(S),          aligned(sum),
                                                           aligned(solid),    aligned(sumError),   aligned(solidError),
                                                           aligned(order)};
    const std::vector<std::string> heads = {"C", "S", name, "drawn solid", name + " error %", "drawn solid error %",
                                            "order"};
    // Only a list of section counts gets a column of them.
    std::vector<size_t> shownColumns = {0, 2, 3, 4, 5, 6};
    if (severalSections) shownColumns.insert(shownColumns.begin() + 1, 1);

    std::string sections;
    for (size_t i = 0; i < rows.size(); i++)
        if (i == 0 || rows[i].sections != rows[i - 1].sections)
            sections += (sections.empty() ? "" : ", ") + std::to_string(rows[i].sections);
    const std::string heading = regionName(s) + ", " + rules[s.rule].name + ", " + sections +
                                " sections; the integral is " + integralText(s, integral);
    return wrapped(heading, 0, 2, LINE_WIDTH) + laidOut(heads, columns, shownColumns);
}

std::string solidName(const Setting& s, int C) {
    return std::string(hasInner(s) ? "" : "of ") + regionName(s) + " with " + std::to_string(C) +
           (C == 1 ? " cylinder" : " cylinders") + " as " + rules[s.rule].name;
}

std::string solidHeader(const Setting& s, int C, double scale, Layout layout) {
    const std::string lies = layout == Layout::Whole ? "" : std::string(" ") + layouts[static_cast<int>(layout)].name;
    return printed("velmora-solid %s %s C=%d S=%d scale=%g mm%s", regionName(s).c_str(), rules[s.rule].name, C,
                   s.sections, scale, lies.c_str());
}

PlotData errorPlot(const Setting& s, const std::vector<int>& rules, const std::vector<int>& counts,
                   const std::vector<std::vector<Volumes>>& sums, const Integral& integral) {
    PlotData data;
    data.title = regionName(s, true);
    data.xLabel = "cylinders";
    data.yLabel = "|error of the sum| in %";
    data.orders = {1, 2};
    size_t points = 0;
    for (size_t i = 0; i < rules.size(); i++) {
        PlotSeries series{::rules[rules[i]].name, {}, {}};
        for (size_t row = 0; row < counts.size(); row++) {
            const Volumes& v = sums[i][row];
            const double error = std::fabs(known(errorPercent(v.sum, integral.value), errorAccuracy(v.sum, v.accuracy, integral)));
            if (error == 0) continue;
            series.x.push_back(counts[row]);
            series.y.push_back(error);
        }
        if (series.x.empty()) series.name += ": error 0 at every count";
        points += series.x.size();
        data.series.push_back(series);
    }
    if (points == 0)
        throw BadInput("the error of the sum is 0 at every count for " + regionName(s) +
                       ": a logarithmic axis has nothing to show");
    return data;
}
