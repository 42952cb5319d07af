#include "tool/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "geometry/catalogue.h"
#include "tool/failure.h"
#include "tool/text.h"

int digitsAllowed(double value, double accuracy) {
    if (value == 0 || !(accuracy > 0)) return SUM_DIGITS;
    // The digit at 10^k is true while 10^k is above the accuracy.
    const int first = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int last = static_cast<int>(std::ceil(std::log10(accuracy)));
    return std::clamp(first - last + 1, 1, SUM_DIGITS);
}

std::string fixed(double value, int digits) {
    if (value == 0) return "0";
    // Round to the significant digits first, so that 9.99 at 2 digits
    // counts its decimals from 10.
    const double rounded = std::atof(printed("%.*e", digits - 1, value).c_str());
    const int first = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    const int decimals = std::max(0, digits - 1 - first);
    return printed("%.*f", decimals, rounded);
}

std::vector<std::string> aligned(const std::vector<std::string>& rows) {
    // Characters left of the point, and from the point on.
    size_t left = 0, right = 0;
    for (const std::string& r : rows) {
        if (r.empty()) continue;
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

double errorShown(double errorPercent) { return std::fabs(errorPercent) < ZERO_ERROR ? 0 : errorPercent; }

double errorAccuracy(double value, double exact) {
    const double ratio = std::fabs(value / exact);
    return ZERO_ERROR * std::max(1.0, ratio);
}

namespace {

// What the rule sums: "disk sum", "washer sum" or "shell sum".
std::string sumName(const Setting& s) {
    std::string method = methodName(methodOf(s));
    return method.substr(0, method.size() - 1) + " sum";
}

bool drawn(const Volumes& v) { return !std::isnan(v.drawnVolume); }

// "4 pi/3 = 4.18879020479" where the closed form is known, else the
// quadrature's value, as many digits as its estimated error leaves true.
std::string integralText(const Setting& s, const Integral& i) {
    if (i.error == 0 && viewersSetting(s))
        return std::string(profiles[s.outer.builtIn].volumeText) + " = " + fixed(i.value, SUM_DIGITS);
    return fixed(i.value, digitsAllowed(i.value, i.error)) + ", by quadrature with an estimated error of " +
           fixed(i.error, 2);
}

// A column of errors in per cent: as many digits in every row as its least
// accurate entry allows, 0 for noise, a sign on the others.
std::vector<std::string> errorColumn(const std::vector<double>& values, const std::vector<double>& errors,
                                     const Integral& integral, const std::vector<bool>& shown) {
    int digits = SUM_DIGITS;
    for (size_t i = 0; i < errors.size(); i++)
        if (shown[i] && errorShown(errors[i]) != 0)
            digits = std::min(digits, digitsAllowed(errors[i], errorAccuracy(values[i], integral.value)));
    std::vector<std::string> column;
    for (size_t i = 0; i < errors.size(); i++) {
        const double e = errorShown(errors[i]);
        column.push_back(!shown[i] ? "" : e == 0 ? "0" : (e > 0 ? "+" : "") + fixed(e, digits));
    }
    return aligned(column);
}

// The order of convergence between neighbouring rows of one block, from the
// sum's errors: p = ln(|e0| / |e1|) / ln(C1 / C0); NaN where there is none.
std::vector<double> orders(const std::vector<Row>& rows, const std::vector<double>& errors, std::vector<double>& off,
                           const Integral& integral) {
    std::vector<double> p(rows.size(), NAN);
    off.assign(rows.size(), 0);
    for (size_t i = 1; i < rows.size(); i++) {
        const Row &a = rows[i - 1], &b = rows[i];
        const double e0 = errorShown(errors[i - 1]), e1 = errorShown(errors[i]);
        if (a.sections != b.sections || b.cylinders <= a.cylinders || e0 == 0 || e1 == 0) continue;
        const double steps = std::log(static_cast<double>(b.cylinders) / a.cylinders);
        p[i] = std::log(std::fabs(e0 / e1)) / steps;
        // Each error is right to its accuracy; so much is p.
        off[i] = (errorAccuracy(a.volumes.sum, integral.value) / std::fabs(e0) +
                  errorAccuracy(b.volumes.sum, integral.value) / std::fabs(e1)) /
                 steps;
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

std::string full(double x) { return std::isnan(x) ? "" : printed("%.17g", x); }

// The first nine columns are those of the first release, for the sheets
// and scripts that read them; disk_sum holds the rule's sum whatever the
// method. A rule that draws no solid leaves its columns empty.
const char* const CSV_HEADER =
    "function,mode,cylinders,sections,disk_sum,drawn_solid,integral,disk_sum_error_percent,"
    "drawn_solid_error_percent,inner,axis,interval_a,interval_b,integral_error";

std::string csvRow(const Setting& s, const Row& r, const Integral& i) {
    const Volumes& v = r.volumes;
    return csvField(s.outer.text) + "," + rules[s.rule].name + "," + std::to_string(r.cylinders) + "," +
           std::to_string(r.sections) + "," + full(v.sum) + "," + full(v.drawnVolume) + "," + full(i.value) + "," +
           full(errorShown(errorPercent(v.sum, i.value))) + "," +
           full(drawn(v) ? errorShown(errorPercent(v.drawnVolume, i.value)) : NAN) + "," + csvField(s.inner.text) +
           "," + (s.axis == Axis::X ? "x" : "y") + "," + full(s.a) + "," + full(s.b) + "," + full(i.error);
}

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
    if (full) return text + ", " + methodName(methodOf(s));
    return methodOf(s) == Method::Shells ? text + ", shells about y" : text;
}

std::string volumeText(const Setting& s, const Row& row, const Integral& integral, bool csv) {
    if (csv) return std::string(CSV_HEADER) + "\n" + csvRow(s, row, integral) + "\n";
    const Volumes& v = row.volumes;
    std::string text = "function     " + s.outer.text + "\n";
    if (hasInner(s)) text += "inner        " + s.inner.text + "\n";
    if (s.a != -1 || s.b != 1) text += "interval     [" + printed("%.12g", s.a) + ", " + printed("%.12g", s.b) + "]\n";
    if (s.axis == Axis::Y) text += "axis         y\n";
    text += "mode         " + std::string(rules[s.rule].name) + "\ncylinders    " +
            std::to_string(row.cylinders) + "\nsections     " + std::to_string(row.sections) + "\n";
    const std::vector<std::string> values =
        aligned({fixed(v.sum, SUM_DIGITS), drawn(v) ? fixed(v.drawnVolume, SUM_DIGITS) : "", fixed(integral.value, SUM_DIGITS)});
    const std::vector<std::string> errors =
        errorColumn({v.sum, v.drawnVolume}, {errorPercent(v.sum, integral.value), errorPercent(v.drawnVolume, integral.value)},
                    integral, {true, drawn(v)});
    // One value a line: the points line up, and nothing trails them.
    auto trimmed = [](std::string t) { return t.erase(t.find_last_not_of(' ') + 1); };
    text += printed("%-13s", sumName(s).c_str()) + values[0] + "  " + trimmed(errors[0]) + " % from the integral\n";
    if (drawn(v))
        text += "drawn solid  " + values[1] + "  " + trimmed(errors[1]) + " % from the integral\n";
    else
        text += "drawn solid  none: the " + std::string(rules[s.rule].name) + " rule draws no solid\n";
    text += "integral     " + integralText(s, integral) + "\n";
    text += "rule         " + wrapped(rules[s.rule].definition, 13, 13);
    if (methodOf(s) != Method::Disks) text += std::string(13, ' ') + wrapped(methodRule(methodOf(s)), 13, 13);
    return text;
}

std::string tableText(const Setting& s, const std::vector<Row>& rows, const Integral& integral, bool csv) {
    std::vector<double> sums, solids, sumErrors, solidErrors;
    std::vector<bool> all(rows.size(), true), drawnRows;
    for (const Row& r : rows) {
        sums.push_back(r.volumes.sum);
        solids.push_back(r.volumes.drawnVolume);
        sumErrors.push_back(errorPercent(r.volumes.sum, integral.value));
        solidErrors.push_back(errorPercent(r.volumes.drawnVolume, integral.value));
        drawnRows.push_back(drawn(r.volumes));
    }
    std::vector<double> off;
    const std::vector<double> p = orders(rows, sumErrors, off, integral);

    if (csv) {
        std::string text = std::string(CSV_HEADER) + ",order\n";
        for (size_t i = 0; i < rows.size(); i++) text += csvRow(s, rows[i], integral) + "," + full(p[i]) + "\n";
        return text;
    }
    int orderDigits = SUM_DIGITS;
    for (size_t i = 0; i < rows.size(); i++)
        if (!std::isnan(p[i])) orderDigits = std::min(orderDigits, digitsAllowed(p[i], off[i]));
    std::vector<std::string> C, S, sum, solid, order;
    bool severalSections = false;
    for (size_t i = 0; i < rows.size(); i++) {
        C.push_back(std::to_string(rows[i].cylinders));
        S.push_back(std::to_string(rows[i].sections));
        severalSections = severalSections || rows[i].sections != rows[0].sections;
        sum.push_back(fixed(sums[i], SUM_DIGITS));
        solid.push_back(drawnRows[i] ? fixed(solids[i], SUM_DIGITS) : "-");
        order.push_back(std::isnan(p[i]) ? "" : fixed(p[i], orderDigits));
    }
    const std::string name = sumName(s);
    std::vector<std::vector<std::string>> columns = {
        aligned(C), aligned(S), aligned(sum), aligned(solid), errorColumn(sums, sumErrors, integral, all),
        errorColumn(solids, solidErrors, integral, drawnRows), aligned(order)};
    const std::vector<std::string> heads = {"C", "S", name, "drawn solid", name + " error %", "drawn solid error %",
                                            "order"};
    // Only a list of section counts gets a column of them.
    std::vector<size_t> shown = {0, 2, 3, 4, 5, 6};
    if (severalSections) shown.insert(shown.begin() + 1, 1);

    std::string sections;
    for (size_t i = 0; i < rows.size(); i++)
        if (i == 0 || rows[i].sections != rows[i - 1].sections)
            sections += (sections.empty() ? "" : ", ") + std::to_string(rows[i].sections);
    std::string text = regionName(s) + ", " + rules[s.rule].name + ", " + sections +
                       " sections; the integral is " + integralText(s, integral) + "\n";
    return text + laidOut(heads, columns, shown);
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
                   const std::vector<std::vector<double>>& sums, const Integral& integral) {
    PlotData data;
    data.title = regionName(s, true);
    data.xLabel = "cylinders";
    data.yLabel = "|error of the sum| in %";
    data.orders = {1, 2};
    size_t points = 0;
    for (size_t i = 0; i < rules.size(); i++) {
        PlotSeries series{::rules[rules[i]].name, {}, {}};
        for (size_t row = 0; row < counts.size(); row++) {
            const double error = std::fabs(errorShown(errorPercent(sums[i][row], integral.value)));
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
