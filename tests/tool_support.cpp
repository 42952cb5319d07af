#include "tests/tool_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "geometry/catalogue.h"
#include "tool/curve.h"

namespace {

using Function = long double (*)(long double);

struct Known {
    const char* text;
    Function f;
};

// Every curve the tables use, written out apart from the curve reader.
const Known KNOWN[] = {
    {"|x|", [](long double x) { return std::fabs(x); }},
    {"abs(x)", [](long double x) { return std::fabs(x); }},
    {"abs(x)/2", [](long double x) { return std::fabs(x) / 2; }},
    {"x*x", [](long double x) { return x * x; }},
    {"x^2", [](long double x) { return x * x; }},
    {"x*x/2", [](long double x) { return x * x / 2; }},
    {"sqrt(|1-x*x|)", [](long double x) { return std::sqrt(std::fabs(1 - x * x)); }},
    {"sqrt(abs(1-x*x))", [](long double x) { return std::sqrt(std::fabs(1 - x * x)); }},
    {"sqrt(abs(1-x*x))/2", [](long double x) { return std::sqrt(std::fabs(1 - x * x)) / 2; }},
    {"sqrt(|x|)", [](long double x) { return std::sqrt(std::fabs(x)); }},
    {"sqrt(x)", [](long double x) { return std::sqrt(x); }},
    {"sqrt(abs(x))/2", [](long double x) { return std::sqrt(std::fabs(x)) / 2; }},
    {"x*(5-x)/2+1", [](long double x) { return x * (5 - x) / 2 + 1; }},
    {"x/2", [](long double x) { return x / 2; }},
    {"x", [](long double x) { return x; }},
    {"1", [](long double) { return 1.0L; }},
    {"1-x", [](long double x) { return 1 - x; }},
    {"x-x^2", [](long double x) { return x - x * x; }},
    {"sin(x)", [](long double x) { return std::sin(x); }},
    {"sin(x)/2", [](long double x) { return std::sin(x) / 2; }},
};

Function known(const char* text) {
    for (const Known& k : KNOWN)
        if (std::strcmp(k.text, text) == 0) return k.f;
    ADD_FAILURE() << "no closed form for " << text << " among the tests' curves";
    return [](long double) { return 0.0L; };
}

// A step's radius (or height) from the values at the slice's left end,
// middle and right end, as the rules define it.
long double stepOf(const char* rule, long double left, long double middle, long double right) {
    const std::string r = rule;
    if (r == "centered") return (left + right) / 2;
    if (r == "minimum") return std::min(left, right);
    if (r == "left") return left;
    if (r == "right") return right;
    if (r == "midpoint") return middle;
    ADD_FAILURE() << "no solid for the rule " << rule;
    return 0;
}

using Polygon = std::array<std::array<long double, 2>, 4>;

// The integral over the polygon, counter-clockwise, of its coordinate
// `radial`: the shoelace formula weighted by that coordinate.
long double moment(const Polygon& p, int radial) {
    long double m = 0;
    for (size_t k = 0; k < p.size(); k++) {
        const auto &s = p[k], &t = p[(k + 1) % p.size()];
        m += (s[0] * t[1] - t[0] * s[1]) * (s[radial] + t[radial]);
    }
    return m / 6;
}

// Radii and heights of rounding alone on paper (sin pi is 1.2e-16) draw
// nothing; every one that is there is far above this.
const long double NONE = 1e-9L;

}  // namespace

Setting SettingCase::setting() const { return settingOf(f, g, a, b, axis, rule, S); }

std::ostream& operator<<(std::ostream& out, const SettingCase& c) {
    if (*c.what) out << c.what << ": ";
    return out << c.f << (*c.g ? " and " : "") << c.g << " on [" << c.a << ", " << c.b << "] about " << c.axis
               << ", " << c.rule << ", C " << c.C << " S " << c.S;
}

SettingCase viewerCase(const char* profile, const char* rule, int C, int S) {
    return {"", profile, "", -1, 1, "x", rule, C, S};
}

CaseAxis caseAxis(const char* axis) {
    const std::string text = axis;
    if (text == "x" || text == "y") return {text == "y", 0};
    EXPECT_TRUE(text.size() > 2 && text[1] == '=') << axis;
    return {text[0] == 'x', std::strtold(axis + 2, nullptr)};
}

// A cross-section of the solid is an S-gon ring, S sin(2 pi/S) (R^2 - r^2)/2,
// which is S sin(2 pi/S) times the integral of the distance from the axis
// across the region there; along the axis, the solid holds S sin(2 pi/S)
// times the region's first moment about the axis (Pappus's 2 pi d A, the
// S-gon for the circle). Disks and washers have the radius as the second
// coordinate; shells, turned about x = H, the first, |x - H|. Where a shell
// stands along its axis moves nothing.
Drawn drawnReference(const SettingCase& c) {
    const Function f = known(c.f);
    const Function g = *c.g ? known(c.g) : nullptr;
    const CaseAxis axis = caseAxis(c.axis);
    const bool shells = axis.alongY;
    const bool chords = std::strcmp(c.rule, "frustums") == 0;
    auto G = [&](long double x) { return g ? g(x) : 0.0L; };
    // The outer radius, or the height between the curves; the inner radius.
    auto outer = [&](long double x) {
        if (shells) return std::fabs(f(x) - G(x));
        return std::max(std::fabs(f(x) - axis.at), std::fabs(G(x) - axis.at));
    };
    auto inner = [&](long double x) {
        return shells ? 0.0L : std::min(std::fabs(f(x) - axis.at), std::fabs(G(x) - axis.at));
    };
    auto radius = [&](long double x) { return shells ? std::fabs(x - axis.at) : x; };
    const long double a = c.a, h = (static_cast<long double>(c.b) - a) / c.C;
    long double m = 0, largest = 0;
    for (int i = 0; i < c.C; i++) {
        const long double x0 = a + i * h, x1 = i + 1 == c.C ? c.b : a + (i + 1) * h, xm = (x0 + x1) / 2;
        Polygon p;
        if (chords) {
            const long double F0 = outer(x0), F1 = outer(x1), G0 = inner(x0), G1 = inner(x1);
            p = {{{radius(x0), G0}, {radius(x1), G1}, {radius(x1), F1}, {radius(x0), F0}}};
            largest = std::max({largest, F0 - G0, F1 - G1});
        } else {
            const long double R = stepOf(c.rule, outer(x0), outer(xm), outer(x1));
            const long double r = stepOf(c.rule, inner(x0), inner(xm), inner(x1));
            p = {{{radius(x0), r}, {radius(x1), r}, {radius(x1), R}, {radius(x0), R}}};
            largest = std::max(largest, R - r);
        }
        // Left of its axis a shell's polygon runs the other way round.
        m += std::fabs(moment(p, shells ? 0 : 1));
    }
    const long double pi = 3.141592653589793238462643383279502884L;
    return {static_cast<double>(c.S * std::sin(2 * pi / c.S) * m), largest < NONE};
}

bool mayPinch(const SettingCase& c) {
    return std::strcmp(c.rule, "frustums") == 0 && (*c.g || std::strcmp(c.axis, "x") != 0);
}

int modeIndex(const char* name) {
    for (int i = 0; i < ruleCount; i++)
        if (std::strcmp(rules[i].name, name) == 0) return i;
    ADD_FAILURE() << "no mode " << name;
    return 0;
}

Setting settingOf(const char* f, const char* g, double a, double b, const char* axis, const char* mode, int sections) {
    Setting s;
    s.outer = readCurve("--function", f);
    if (*g) s.inner = readCurve("--inner", g);
    s.a = a, s.b = b;
    readAxis(s, "--axis", axis);
    s.rule = modeIndex(mode);
    s.sections = sections;
    return s;
}

Setting viewerSetting(const char* profile, const char* mode, int sections) {
    Setting s = settingOf(profile, "", -1, 1, "x", mode, sections);
    EXPECT_TRUE(viewersSetting(s)) << profile;
    return s;
}

std::string written(const ClosedMesh& solid, Format format, const std::string& name) {
    std::FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    if (f == nullptr) return "";
    EXPECT_TRUE(writeSolid(f, solid, format, name));
    std::string bytes;
    // C requires a repositioning between writing and reading the same stream.
    std::rewind(f);
    char buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

ClosedMesh readObj(const std::string& text) {
    // strtod and strtol rather than streams: the largest solids have
    // millions of lines.
    ClosedMesh solid;
    for (const char* line = text.c_str(); *line;) {
        // A line of another kind is skipped from its start, a parsed one from after its last
        // number.
        char* end = const_cast<char*>(line);
        if (line[0] == 'v' && line[1] == ' ') {
            Vertex v;
            v.x = std::strtod(line + 1, &end);
            v.y = std::strtod(end, &end);
            v.z = std::strtod(end, &end);
            solid.vertices.push_back(v);
        } else if (line[0] == 'f' && line[1] == ' ') {
            // Faces must be three bare numbers: "f 1 2 3" appends 0, 1, 2 to the flat list.
            for (int k = 0; k < 3; k++) {
                const long index = std::strtol(k == 0 ? line + 1 : end, &end, 10);
                solid.triangles.push_back(static_cast<int>(index) - 1);  // 1-based
            }
        }
        const char* next = std::strchr(end, '\n');
        if (next == nullptr) break;
        line = next + 1;
    }
    return solid;
}
