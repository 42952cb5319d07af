// velmora-solid view's frame as the solid turns, in a real window under
// Xvfb: the whole frame (the solid, the region, the axes and the readout)
// against a bare replay of the same mesh from a display list, lit alike.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/against_floor.h"
#include "geometry/catalogue.h"
#include "tool/curve.h"
#include "tool/option_table.h"
#include "tool/solid.h"
#include "tool/view_scene.h"

namespace {

const int WIDTH = 800, HEIGHT = 600;
unsigned bareList = 0;

// The mesh as flat triangles, the view's arrays without its sorting, its
// colours or its overlays.
void compileBare(const Setting& s, int C) {
    const ClosedMesh solid = buildSolid(s, C, 1, Layout::Whole);
    std::vector<float> position, normal;
    for (size_t t = 0; t + 2 < solid.triangles.size(); t += 3) {
        const Vertex& a = solid.vertices[solid.triangles[t]];
        const Vertex& b = solid.vertices[solid.triangles[t + 1]];
        const Vertex& c = solid.vertices[solid.triangles[t + 2]];
        double n[3];
        faceNormal(a, b, c, n);
        const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (const Vertex* v : {&a, &b, &c}) {
            position.insert(position.end(), {float(v->x), float(v->y), float(v->z)});
            normal.insert(normal.end(), {float(n[0] / l), float(n[1] / l), float(n[2] / l)});
        }
    }
    bareList = glGenLists(1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, position.data());
    glNormalPointer(GL_FLOAT, 0, normal.data());
    glNewList(bareList, GL_COMPILE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<int>(position.size() / 3));
    glEndList();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

void bareFrame(double angle) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, WIDTH, HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2.4, 2.4, -1.8, 1.8, -4, 4);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(angle, 0, 1, 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glColor3f(1, 0, 0);
    glCallList(bareList);
    glDisable(GL_LIGHTING);
}

// A turn of one degree and the frame drawn, for C cylinders and S sections.
void Turn(benchmark::State& state) {
    const int C = static_cast<int>(state.range(0)), S = static_cast<int>(state.range(1));
    Options o = defaultOptions();
    o.setting.outer = readCurve("--function", profiles[2].name);
    o.setting.sections = S;
    startView(o.setting, C);
    compileBare(o.setting, C);
    drawView(WIDTH, HEIGHT);  // the view's display list is made in its first frame
    glFinish();
    double angle = 0;
    againstFloor(
        state,
        [] {
            spinBy(1);
            drawView(WIDTH, HEIGHT);
            glFinish();
        },
        [&] {
            bareFrame(angle += 1);
            glFinish();
        },
        1e3);
    glDeleteLists(bareList, 1);
}

}  // namespace

BENCHMARK(Turn)->Args({10, 7})->Args({1000, 720})->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(WIDTH, HEIGHT);
    glutCreateWindow("velmora-solid");
    setUpViewGL();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
