// The view's drawing. The solid is one array of flat triangles, sorted by
// the sector of the turn each lies in, so that revolving into place draws
// a prefix of it; at rest it is replayed from a display list.
#include "tool/view_scene.h"

#define GL_GLEXT_PROTOTYPES
#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "geometry/catalogue.h"
#include "geometry/closed_mesh.h"
#include "geometry/pi.h"
#include "tool/failure.h"
#include "tool/report.h"
#include "tool/solid.h"
#include "tool/view_font.h"
#include "tool/volumes.h"

ViewState view;

namespace {

using BlendFuncSeparate = void(APIENTRY*)(GLenum, GLenum, GLenum, GLenum);

// Windows' opengl32 exports GL 1.1 alone: later functions come from the
// driver, once a context is current. Without this one the picture's
// alpha is the frame's blend of it, which only a transparent one shows.
BlendFuncSeparate blendFuncSeparate() {
#ifdef _WIN32
    static const auto found = reinterpret_cast<BlendFuncSeparate>(
        reinterpret_cast<void*>(wglGetProcAddress("glBlendFuncSeparate")));
    if (found != nullptr) return found;
    return [](GLenum source, GLenum destination, GLenum, GLenum) { glBlendFunc(source, destination); };
#else
    return glBlendFuncSeparate;
#endif
}

// The viewer's colours: red sides, blue flat faces, green curves and axes.
const unsigned char RED[3] = {255, 0, 0}, BLUE[3] = {0, 0, 255};
const float GREEN[4] = {0, 1, 0, 1}, REGION[4] = {0, 1, 0, 0.2f}, BLACK[4] = {0, 0, 0, 1};
// Seen a little from the right, so that an end of the solid shows; shells
// a little from above.
const double START_TURN = -25;
// Where the curves are sampled, and what surrounds the scene.
const int CURVE_POINTS = 400;
const double MARGIN = 1.05;

struct Mesh {
    std::vector<float> positions, normals;  // three a vertex, three vertices a triangle
    std::vector<unsigned char> colours;
    std::vector<int> sectorStart;  // the first vertex of each sector, and the end
};
Mesh mesh;
unsigned meshList = 0;
bool listStale = true;

struct Point {
    double x, y;
};
// The region's edges in the plane z = 0 of the scene: the curves bounding
// it, the lower one the axis for disks; NaN breaks a curve.
std::vector<Point> upper, lower;
bool lowerIsCurve = false;
double centre[3] = {0, 0, 0}, reach = 1;  // the scene's middle and its radius around it
double low[3], high[3];
std::vector<std::string> readout;
std::optional<Integral> integral;

void multiply(const double a[16], const double b[16], double out[16]) {
    double m[16];
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++) {
            m[c * 4 + r] = 0;
            for (int k = 0; k < 4; k++) m[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
        }
    std::copy(m, m + 16, out);
}

void rotation(double degrees, double x, double y, double z, double m[16]) {
    const double n = std::sqrt(x * x + y * y + z * z);
    x /= n, y /= n, z /= n;
    const double a = degrees * PI / 180, c = std::cos(a), s = std::sin(a), t = 1 - c;
    const double r[16] = {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
                          t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
                          t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
                          0,                 0,                 0,                 1};
    std::copy(r, r + 16, m);
}

// Turns on top of the view's turn, about an axis of the screen.
void turnAfter(double degrees, double x, double y, double z) {
    double r[16];
    rotation(degrees, x, y, z, r);
    multiply(r, view.turn, view.turn);
}

bool shells() { return methodOf(view.setting) == Method::Shells; }

// The mesh lies with its axis along x; shells stand about y, as drawn on
// the board, keeping the mesh's handedness. A point goes onto the line
// turned about, `line` (y = K, or x = H for shells); a normal takes 0.
void place(const Vertex& v, float out[3], bool standing, double line) {
    if (standing) {
        out[0] = static_cast<float>(v.y + line), out[1] = static_cast<float>(v.x), out[2] = static_cast<float>(-v.z);
    } else {
        out[0] = static_cast<float>(v.x), out[1] = static_cast<float>(v.y + line), out[2] = static_cast<float>(v.z);
    }
}

void buildMesh() {
    mesh = Mesh{};
    listStale = true;
    const Setting& s = view.setting;
    const int S = s.sections;
    mesh.sectorStart.assign(S + 1, 0);
    if (rules[s.rule].kind == RuleKind::Trapezoid) return;
    const ClosedMesh solid = buildSolid(s, view.shownCylinders, 1, Layout::Whole);
    const size_t n = solid.triangles.size() / 3;
    // Each face into the sector of its middle's angle about the axis.
    std::vector<int> sector(n);
    std::vector<int> count(S, 0);
    for (size_t t = 0; t < n; t++) {
        double y = 0, z = 0;
        for (int k = 0; k < 3; k++) {
            const Vertex& v = solid.vertices[solid.triangles[3 * t + k]];
            y += v.y, z += v.z;
        }
        double angle = std::atan2(z, y);
        if (angle < 0) angle += 2 * PI;
        sector[t] = std::min(S - 1, static_cast<int>(angle / (2 * PI) * S));
        count[sector[t]]++;
    }
    for (int k = 0; k < S; k++) mesh.sectorStart[k + 1] = mesh.sectorStart[k] + 3 * count[k];
    const size_t vertices = 3 * n;
    mesh.positions.resize(3 * vertices);
    mesh.normals.resize(3 * vertices);
    mesh.colours.resize(3 * vertices);
    std::vector<int> next(mesh.sectorStart.begin(), mesh.sectorStart.end() - 1);
    const bool standing = shells();
    for (size_t t = 0; t < n; t++) {
        const Vertex& p0 = solid.vertices[solid.triangles[3 * t]];
        const Vertex& p1 = solid.vertices[solid.triangles[3 * t + 1]];
        const Vertex& p2 = solid.vertices[solid.triangles[3 * t + 2]];
        double nv[3];
        faceNormal(p0, p1, p2, nv);
        const double length = std::sqrt(nv[0] * nv[0] + nv[1] * nv[1] + nv[2] * nv[2]);
        if (!(length > 0)) continue;
        const Vertex normal{nv[0] / length, nv[1] / length, nv[2] / length};
        // A face across the axis is flat: an end or a step's ring.
        const unsigned char* colour = std::abs(normal.x) > 0.999 ? BLUE : RED;
        const int at = next[sector[t]];
        next[sector[t]] += 3;
        const Vertex* corners[3] = {&p0, &p1, &p2};
        for (int k = 0; k < 3; k++) {
            place(*corners[k], &mesh.positions[3 * (at + k)], standing, s.at);
            place(normal, &mesh.normals[3 * (at + k)], standing, 0);
            std::copy(colour, colour + 3, &mesh.colours[3 * (at + k)]);
        }
    }
}

void include(double x, double y, double z) {
    const double p[3] = {x, y, z};
    for (int k = 0; k < 3; k++) low[k] = std::min(low[k], p[k]), high[k] = std::max(high[k], p[k]);
}

// The curves at CURVE_POINTS, and the box the solid and the region fill.
void buildRegion() {
    const Setting& s = view.setting;
    upper.clear(), lower.clear();
    lowerIsCurve = hasInner(s);
    for (int k = 0; k < 3; k++) low[k] = HUGE_VAL, high[k] = -HUGE_VAL;
    double most = 0;
    for (int i = 0; i <= CURVE_POINTS; i++) {
        const double x = i == CURVE_POINTS ? s.b : s.a + (s.b - s.a) * i / CURVE_POINTS;
        double f = NAN, g = NAN;
        try {
            sampleAt(s, x, f, g);
        } catch (const BadInput&) {
            // A pole between the slice ends: the curve breaks there.
        }
        if (!hasInner(s)) g = 0;
        upper.push_back({x, f});
        lower.push_back({x, g});
        if (!std::isfinite(f) || !std::isfinite(g)) continue;
        include(x, f, 0), include(x, g, 0);
        if (shells()) {
            most = std::max(most, std::abs(x - s.at));
            if (!hasInner(s)) include(x, std::abs(f), 0);  // on 0, as high as |f|
        } else {
            most = std::max({most, std::abs(f - s.at), std::abs(g - s.at)});
        }
    }
    if (!(low[0] <= high[0])) low[0] = low[1] = high[0] = high[1] = 0;
    if (shells()) {
        include(s.at - most, low[1], -most), include(s.at + most, high[1], most);
    } else {
        include(low[0], s.at - most, -most), include(high[0], s.at + most, most);
    }
    double r2 = 0;
    for (int k = 0; k < 3; k++) {
        centre[k] = (low[k] + high[k]) / 2;
        r2 += (high[k] - low[k]) * (high[k] - low[k]) / 4;
    }
    reach = r2 > 0 ? MARGIN * std::sqrt(r2) : 1;
}

void buildReadout() {
    const Setting& s = view.setting;
    if (!integral) integral = settingIntegral(s);
    const Volumes v = computeVolumes(s, view.shownCylinders);
    const std::string text = volumeText(s, Row{view.shownCylinders, s.sections, v}, *integral, false);
    readout.clear();
    // The numbers only: the rule's definition is the manual's to give.
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        if (line.rfind("rule ", 0) == 0) break;
        readout.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

const std::vector<std::string> HELP = {
    "c/C cylinders  s/S sections  m/M rule  r revolve  g grow  space spin",
    "l light  f full screen  p save PNG  0 start view  h help  Esc quit",
};

// The text's scale: twice the font from 1200 pixels up, and so on, while
// the readout's lines fit across.
int textScale(int width, int height) {
    size_t widest = 1;
    for (const std::string& line : readout) widest = std::max(widest, line.size());
    const int byHeight = std::max(1, static_cast<int>(std::lround(height / 600.0)));
    const int byWidth = static_cast<int>(width / (GLYPH_WIDTH * (widest + 2)));
    return std::max(1, std::min(byHeight, byWidth));
}

// Lines as they fit across: a line too long goes on below, from `column`.
std::vector<std::string> wrapped(const std::vector<std::string>& text, size_t column, int width, int height) {
    const size_t fit = std::max(20, width / (GLYPH_WIDTH * textScale(width, height)) - 2);
    std::vector<std::string> lines;
    for (std::string line : text) {
        while (line.size() > fit) {
            size_t cut = line.rfind(' ', fit);
            if (cut == std::string::npos || cut <= column) cut = fit;
            if (column == 0) cut = std::min(cut, line.rfind("  ", fit) == std::string::npos ? cut : line.rfind("  ", fit));
            lines.push_back(line.substr(0, cut));
            const size_t rest = line.find_first_not_of(' ', cut);
            line = std::string(column, ' ') + (rest == std::string::npos ? "" : line.substr(rest));
            if (line.size() <= column) break;
        }
        lines.push_back(line);
    }
    return lines;
}

// The readout's go on under the column of the values.
std::vector<std::string> shownReadout(int width, int height) {
    return wrapped(readout, std::string("drawn solid  ").size(), width, height);
}

int readoutHeight(int width, int height) {
    const int k = textScale(width, height);
    return static_cast<int>(shownReadout(width, height).size()) * GLYPH_HEIGHT * k + GLYPH_HEIGHT * k / 2;
}

void drawSolid() {
    if (mesh.positions.empty()) return;
    const int S = view.setting.sections, D = std::clamp(view.drawnSections, 0, S);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
    glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, mesh.colours.data());
    if (D < S || view.once) {
        glDrawArrays(GL_TRIANGLES, 0, mesh.sectorStart[D]);
    } else {
        if (listStale) {
            if (meshList == 0) meshList = glGenLists(1);
            glNewList(meshList, GL_COMPILE);
            glDrawArrays(GL_TRIANGLES, 0, mesh.sectorStart[S]);
            glEndList();
            listStale = false;
        }
        glCallList(meshList);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
}

void strip(const std::vector<Point>& curve) {
    glBegin(GL_LINE_STRIP);
    for (const Point& p : curve) {
        if (!std::isfinite(p.y)) {
            glEnd();
            glBegin(GL_LINE_STRIP);
            continue;
        }
        glVertex3d(p.x, p.y, 0);
    }
    glEnd();
}

// The axes through the origin across the box, the axis of revolution past
// it, dashed; hidden where the solid is in front.
void drawAxes() {
    const double past = 0.15 * reach;
    glLineWidth(2);
    glColor4fv(GREEN);
    glBegin(GL_LINES);
    for (int k = 0; k < 3; k++) {
        double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
        a[k] = std::min(low[k], 0.0) - past, b[k] = std::max(high[k], 0.0) + past;
        glVertex3dv(a), glVertex3dv(b);
    }
    glEnd();
    // Along y at x = H for shells, along x at y = K for the rest.
    const int k = shells() ? 1 : 0;
    double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
    a[1 - k] = b[1 - k] = view.setting.at;
    a[k] = std::min(low[k], 0.0) - 2 * past, b[k] = std::max(high[k], 0.0) + 2 * past;
    glLineWidth(4);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(3, 0x0F0F);
    glBegin(GL_LINES);
    glVertex3dv(a), glVertex3dv(b);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
}

// The region over everything, faint, and the curves bounding it: they lie
// inside the solid, and are what it is made from.
void drawRegion() {
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glColor4fv(REGION);
    glBegin(GL_TRIANGLE_STRIP);
    for (size_t i = 0; i < upper.size(); i++) {
        if (!std::isfinite(upper[i].y) || !std::isfinite(lower[i].y)) {
            glEnd();
            glBegin(GL_TRIANGLE_STRIP);
            continue;
        }
        glVertex3d(lower[i].x, lower[i].y, 0);
        glVertex3d(upper[i].x, upper[i].y, 0);
    }
    glEnd();
    glColor4fv(GREEN);
    glLineWidth(1);
    glBegin(GL_LINES);
    for (size_t i : {size_t{0}, upper.size() - 1})
        if (std::isfinite(upper[i].y) && std::isfinite(lower[i].y))
            glVertex3d(lower[i].x, lower[i].y, 0), glVertex3d(upper[i].x, upper[i].y, 0);
    glEnd();
    glLineWidth(3);
    strip(upper);
    if (lowerIsCurve) strip(lower);
    glLineWidth(1);
    glPopAttrib();
}

}  // namespace

void startView(const Setting& s, int C) {
    view.setting = s;
    view.cylinders = view.shownCylinders = C;
    view.drawnSections = s.sections;
    view.zoom = 1;
    view.lit = view.help = true;
    setStartTurn();
    integral.reset();
    rebuildView();
}

void setStartTurn(double x, double y, double z) {
    // A solid about the vertical looks the same from every side: shells
    // are seen a little from above instead, so that their tops show.
    if (shells())
        rotation(-START_TURN, 1, 0, 0, view.turn);
    else
        rotation(START_TURN, 0, 1, 0, view.turn);
    turnAfter(x, 1, 0, 0);
    turnAfter(y, 0, 1, 0);
    turnAfter(z, 0, 0, 1);
}

void rebuildView() {
    buildReadout();
    buildMesh();
    buildRegion();
}

void setUpViewGL() {
    loadViewFont();
    const float light[4] = {0.3f, 0.5f, 1.0f, 0.0f};
    const float diffuse[4] = {0.8f, 0.8f, 0.8f, 1}, ambient[4] = {0.3f, 0.3f, 0.3f, 1};
    const float specular[4] = {0.3f, 0.3f, 0.3f, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 40);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHT0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // In eye space, fixed while the solid turns.
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glShadeModel(GL_FLAT);
    blendFuncSeparate()(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
}

SceneBox sceneBox(int width, int height) {
    return {0, 0, width, std::max(1, height - readoutHeight(width, height))};
}

void drawView(int width, int height) {
    glClearColor(1, 1, 1, view.transparent ? 0 : 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const SceneBox box = sceneBox(width, height);
    glViewport(box.x, box.y, box.width, box.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double r = reach / view.zoom, aspect = static_cast<double>(box.width) / box.height;
    const double w = aspect >= 1 ? r * aspect : r, h = aspect >= 1 ? r : r / aspect;
    glOrtho(-w, w, -h, h, -2 * reach, 2 * reach);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(view.turn);
    glTranslated(-centre[0], -centre[1], -centre[2]);

    glEnable(GL_DEPTH_TEST);
    if (view.lit) glEnable(GL_LIGHTING);
    drawSolid();
    glDisable(GL_LIGHTING);
    drawAxes();
    drawRegion();

    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4fv(BLACK);
    const int k = textScale(width, height), line = GLYPH_HEIGHT * k;
    const std::vector<std::string> lines = shownReadout(width, height);
    for (size_t i = 0; i < lines.size(); i++)
        drawViewText(lines[i], GLYPH_WIDTH * k, static_cast<int>(i) * line + line / 4, height, k);
    if (view.help) {
        const std::vector<std::string> help = wrapped(HELP, 0, width, height);
        for (size_t i = 0; i < help.size(); i++)
            drawViewText(help[i], GLYPH_WIDTH * k, height - static_cast<int>(help.size() - i) * line - line / 4,
                         height, k);
    }
}

void dragTurn(int width, int height, int x0, int y0, int x1, int y1) {
    const SceneBox box = sceneBox(width, height);
    const double r = box.radius(), cx = box.x + box.width / 2.0, cy = box.y + box.height / 2.0;
    // A point of the window onto the ball, or past its rim onto the
    // hyperbola that meets it smoothly there.
    auto onBall = [&](int x, int y, double p[3]) {
        p[0] = x - cx, p[1] = (height - y) - cy;
        const double d2 = p[0] * p[0] + p[1] * p[1];
        p[2] = d2 < r * r / 2 ? std::sqrt(r * r - d2) : r * r / (2 * std::sqrt(d2));
    };
    double p[3], q[3];
    onBall(x0, y0, p), onBall(x1, y1, q);
    const double axis[3] = {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
    const double np = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    const double nq = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    const double na = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (!(na > 0)) return;
    const double cosine = std::clamp((p[0] * q[0] + p[1] * q[1] + p[2] * q[2]) / (np * nq), -1.0, 1.0);
    turnAfter(std::acos(cosine) * 180 / PI, axis[0], axis[1], axis[2]);
}

void spinBy(double degrees) { turnAfter(degrees, 0, 1, 0); }

std::vector<unsigned char> readFrame(int width, int height) {
    std::vector<unsigned char> up(4 * static_cast<size_t>(width) * height), down(up.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
    const size_t row = 4 * static_cast<size_t>(width);
    for (int y = 0; y < height; y++) std::copy_n(&up[y * row], row, &down[(height - 1 - y) * row]);
    return down;
}
