#include "tests/tool_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "geometry/catalogue.h"
#include "tool/curve.h"

Setting SettingCase::setting() const { return settingOf(f, g, a, b, axis, rule, S); }

std::ostream& operator<<(std::ostream& out, const SettingCase& c) {
    if (*c.what) out << c.what << ": ";
    return out << c.f << (*c.g ? " and " : "") << c.g << " on [" << c.a << ", " << c.b << "] about "
               << (c.axis == Axis::X ? "x, " : "y, ") << c.rule << ", C " << c.C << " S " << c.S;
}

SettingCase viewerCase(const char* profile, const char* rule, int C, int S) {
    return {"", profile, "", -1, 1, Axis::X, rule, C, S};
}

int modeIndex(const char* name) {
    for (int i = 0; i < ruleCount; i++)
        if (std::strcmp(rules[i].name, name) == 0) return i;
    ADD_FAILURE() << "no mode " << name;
    return 0;
}

Setting settingOf(const char* f, const char* g, double a, double b, Axis axis, const char* mode, int sections) {
    Setting s;
    EXPECT_EQ(readCurve("--function", f, s.outer), "");
    if (*g) {
        EXPECT_EQ(readCurve("--inner", g, s.inner), "");
    }
    s.a = a, s.b = b, s.axis = axis;
    s.rule = modeIndex(mode);
    s.sections = sections;
    return s;
}

Setting viewerSetting(const char* profile, const char* mode, int sections) {
    Setting s = settingOf(profile, "", -1, 1, Axis::X, mode, sections);
    EXPECT_TRUE(viewersSetting(s)) << profile;
    return s;
}

std::string written(const ClosedMesh& solid, Format format, const std::string& name) {
    std::FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    if (f == nullptr) return "";
    EXPECT_TRUE(writeSolid(f, solid, format, name));
    std::string bytes;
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
        char* end = const_cast<char*>(line);
        if (line[0] == 'v' && line[1] == ' ') {
            Vertex v;
            v.x = std::strtod(line + 1, &end);
            v.y = std::strtod(end, &end);
            v.z = std::strtod(end, &end);
            solid.vertices.push_back(v);
        } else if (line[0] == 'f' && line[1] == ' ') {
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
