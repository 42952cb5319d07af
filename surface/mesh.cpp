// The two mesh builders. Both free and reallocate the arrays on every build;
// the face order they lay out is what the scene list indexes by.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/viewer_state.h"
#include "surface/mesh.h"
#include "surface/profile.h"

namespace {

// The full turn is this constant, a hair (8e-10 rad) more than 2*pi, rather
// than 2*pi itself: the picture is drawn with exactly these angles.
const double FULL_TURN = 6.283185308;

void* allocateOrExit(std::size_t bytes) {
    void* p = std::malloc(bytes);
    if (p == nullptr) std::exit(-1);
    return p;
}

void replaceVertices(int count) {
    std::free(viewerState.vertices);
    viewerState.vertices = static_cast<Vertex*>(allocateOrExit(count * sizeof(Vertex)));
}

void replaceFaces(int count) {
    viewerState.faceCount = static_cast<int16_t>(count);
    std::free(viewerState.faces);
    viewerState.faces = static_cast<Face*>(allocateOrExit(count * sizeof(Face)));
}

// k' = (k + 1) mod S without a division: this runs for every face.
int nextSection(int k, int S) { return k + 1 == S ? 0 : k + 1; }

void setFace(int n, int p, int q, int r, float red, float green, float blue) {
    Face& f = viewerState.faces[n];
    f.indices[0] = static_cast<int16_t>(p);
    f.indices[1] = static_cast<int16_t>(q);
    f.indices[2] = static_cast<int16_t>(r);
    setFaceColor(f.color, red, green, blue);
}

}  // namespace

// (p2 - p1) x (p0 - p1), which is (p1 - p0) x (p2 - p0); not unit length.
void faceNormal(const Vertex& p0, const Vertex& p1, const Vertex& p2, double n[3]) {
    // Every coordinate is read before n is written: otherwise the compiler
    // must assume n may alias a point and reload, a third of the pass.
    const double ax = p0.x - p1.x, ay = p0.y - p1.y, az = p0.z - p1.z;
    const double bx = p2.x - p1.x, by = p2.y - p1.y, bz = p2.z - p1.z;
    n[0] = by * az - bz * ay;
    n[1] = bz * ax - bx * az;
    n[2] = bx * ay - by * ax;
}

void setFaceColor(float color[3], float r, float g, float b) {
    color[0] = r;
    color[1] = g;
    color[2] = b;
}

void computeFaceNormals() {
    const Vertex* v = viewerState.vertices;
    for (int i = 0; i < viewerState.faceCount; i++) {
        Face& f = viewerState.faces[i];
        faceNormal(v[f.indices[0]], v[f.indices[1]], v[f.indices[2]], f.normal);
    }
}

std::vector<double> ringPositions(int C, bool stepped) {
    const double dx = 2.0 / C;
    std::vector<double> x(C + 1);
    if (stepped) {
        x[0] = -1;
        for (int j = 1; j <= C; j++) x[j] = x[j - 1] + dx;
    } else {
        // Counted back from the right end, so the last ring is at exactly 1.
        for (int j = 0; j <= C; j++) x[j] = 1 - (C - j) * dx;
    }
    return x;
}

RingAngles ringAngles(int S, bool stepped) {
    const double da = FULL_TURN / S;
    // Every ring turns through the same angles: each sine and cosine once.
    RingAngles a{std::vector<double>(S), std::vector<double>(S)};
    double sum = 0;
    for (int k = 0; k < S; k++, sum += da) {
        const double angle = stepped ? sum : k * da;
        a.cos[k] = std::cos(angle);
        a.sin[k] = std::sin(angle);
    }
    return a;
}

void buildFrustumSurface() {
    const int C = viewerState.cylinders, S = viewerState.sections;
    const std::vector<double> x = ringPositions(C, false);
    const RingAngles a = ringAngles(S, false);

    replaceVertices((C + 1) * S);
    for (int j = 0; j <= C; j++) {
        const double r = profileValue(x[j]);
        Vertex* ring = viewerState.vertices + ringStart(j);
        for (int k = 0; k < S; k++) ring[k] = {x[j], r * a.cos[k], r * a.sin[k]};
    }

    replaceFaces(2 * C * S);
    for (int i = 0; i < C; i++) {
        int b = ringStart(i), t = ringStart(i + 1);
        for (int k = 0; k < S; k++) {
            int k1 = nextSection(k, S), n = 2 * (i * S + k);
            setFace(n, b + k, b + k1, t + k, 1, 0, 0);
            setFace(n + 1, t + k, b + k1, t + k1, 1, 0, 0);
        }
    }
    computeFaceNormals();
}

void buildSteppedSurface() {
    const int C = viewerState.cylinders, S = viewerState.sections;
    const double dx = 2.0 / C;
    const std::vector<double> x = ringPositions(C, true);
    const RingAngles a = ringAngles(S, true);

    replaceVertices(2 * C * S + C + 1);
    Vertex* v = viewerState.vertices;
    for (int j = 0; j <= C; j++) v[j] = {j * dx - 1, 0, 0};
    for (int i = 0; i < C; i++) {
        const double r = ringRadius(x[i], x[i + 1]);
        Vertex *left = v + ringStart(2 * i), *right = v + ringStart(2 * i + 1);
        for (int k = 0; k < S; k++) left[k] = {x[i], r * a.cos[k], r * a.sin[k]};
        for (int k = 0; k < S; k++) right[k] = {x[i + 1], r * a.cos[k], r * a.sin[k]};
    }

    replaceFaces(2 * C * S + (C + 1) * S);
    for (int i = 0; i < C; i++) {
        const int L = ringStart(2 * i), R = ringStart(2 * i + 1);
        for (int k = 0; k < S; k++) {
            int k1 = nextSection(k, S), n = 2 * (i * S + k);
            setFace(n, L + k, L + k1, R + k, 1, 0, 0);
            setFace(n + 1, R + k, L + k1, R + k1, 1, 0, 0);
        }
    }
    // Each step disk takes the larger radius of the two cylinders it joins
    // (cylinder i's on a tie), so it covers the whole step. Point i on the
    // axis is its centre.
    auto xAt = [&](int n) { return n * dx - 1; };
    for (int i = 0; i < C; i++) {
        bool rightEndOfPrevious =
            i > 0 && ringRadius(xAt(i), xAt(i + 1)) < ringRadius(xAt(i - 1), xAt(i));
        const int n = 2 * C * S + i * S, R = i > 0 ? ringStart(2 * i - 1) : 0, L = ringStart(2 * i);
        for (int k = 0; k < S; k++) {
            int k1 = nextSection(k, S);
            if (rightEndOfPrevious)
                setFace(n + k, i, R + k, R + k1, 0, 0, 1);
            else
                setFace(n + k, i, L + k1, L + k, 0, 0, 1);
        }
    }
    const int last = ringStart(2 * C - 1);
    for (int k = 0; k < S; k++) setFace(2 * C * S + C * S + k, C, last + k, last + nextSection(k, S), 0, 0, 1);
    computeFaceNormals();
}

int ringStart(int j) {
    const int C = viewerState.cylinders, S = viewerState.sections;
    return steppedSurface() ? C + 1 + j * S : j * S;
}

void rebuildSurface() {
    if (steppedSurface())
        buildSteppedSurface();
    else
        buildFrustumSurface();
}
