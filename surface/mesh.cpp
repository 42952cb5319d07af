// The two mesh builders. Both free and reallocate the arrays on every build;
// the face order they lay out is what the scene list indexes by.
#include <cstdlib>
#include <vector>

#include "app/viewer_state.h"
#include "surface/mesh.h"
#include "surface/profile.h"

namespace {

// Turns the current profile, cylinder mode and counts into vertices and faces held in viewerState.
// rebuildSurface picks the builder; each one replaces and fills the vertices, then the faces, and
// computes the normals last, from both. ringStart gives the builders their vertex offsets and
// follows the mode in viewerState, so a builder must run only under its own mode. Pointers into
// the old arrays are dead after a build.
void* allocateOrExit(std::size_t bytes) {
    void* p = std::malloc(bytes);
    if (p == nullptr) std::exit(-1);
    return p;
}

// Nothing is carried over and the new memory is uninitialised, so the builder must write every
// element.
void replaceVertices(int count) {
    std::free(viewerState.vertices);
    viewerState.vertices = static_cast<Vertex*>(allocateOrExit(count * sizeof(Vertex)));
}

// The count is stored in 16 bits and so must not pass 32767. A stepped mesh has S * (3C + 1)
// faces: with C = 99, S = 109 gives 32482 and still fits.
void replaceFaces(int count) {
    viewerState.faceCount = static_cast<int16_t>(count);
    std::free(viewerState.faces);
    viewerState.faces = static_cast<Face*>(allocateOrExit(count * sizeof(Face)));
}

// k' = (k + 1) mod S without a division: this runs for every face.
int nextSection(int k, int S) { return k + 1 == S ? 0 : k + 1; }

// The order p, q, r decides which way the normal points. The normal itself stays unset until
// computeFaceNormals.
void setFace(int n, int p, int q, int r, float red, float green, float blue) {
    Face& f = viewerState.faces[n];
    f.indices[0] = static_cast<int16_t>(p);
    f.indices[1] = static_cast<int16_t>(q);
    f.indices[2] = static_cast<int16_t>(r);
    setFaceColor(f.color, red, green, blue);
}

}  // namespace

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

void buildFrustumSurface() {
    const int C = viewerState.cylinders, S = viewerState.sections;
    const std::vector<double> x = ringPositions(C, false);
    const RingAngles a = ringAngles(S, false);

    // Neighbouring frustums share a ring, so C slices need C + 1 rings: C = 2, S = 3 gives 9
    // vertices and 12 faces.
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
            // The two triangles share the diagonal from t + k to b + k1 and both face outward.
            // With C = 2, S = 3, i = 1, k = 2, k1 wraps to 0 and faces 10 and 11 are (5, 3, 8) and
            // (8, 3, 6).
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

    // Cylinders may differ in radius where they meet, so each has two rings of its own, after the
    // C + 1 axis points: C = 2, S = 3 gives 15 vertices.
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
    // With radii 0.5 then 0.3, boundary 1 uses ring 1, the right end of cylinder 0, and faces +x;
    // with 0.3 then 0.5 it uses ring 2 in reverse order and faces -x. Boundary 0 has no cylinder
    // before it, so i > 0 is tested first and R = 0 goes unused.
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
    // The right end of the last cylinder, closed by a disk facing +x around axis point C.
    const int last = ringStart(2 * C - 1);
    for (int k = 0; k < S; k++) setFace(2 * C * S + C * S + k, C, last + k, last + nextSection(k, S), 0, 0, 1);
    computeFaceNormals();
}

int ringStart(int j) {
    const int C = viewerState.cylinders, S = viewerState.sections;
    return steppedSurface() ? C + 1 + j * S : j * S;
}

// SCENE_LIST keeps the old mesh until compileSceneList records it again.
void rebuildSurface() {
    if (steppedSurface())
        buildSteppedSurface();
    else
        buildFrustumSurface();
}
