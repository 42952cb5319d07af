// The viewer's own functions on its own state, in a real window under Xvfb:
// mesh builds against a bare loop, list compiles, frames, a click's whole
// chain against its floor, the growth animation, and the rotation step.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "app/handlers.h"
#include "app/startup.h"
#include "bench/against_floor.h"
#include "app/viewer_state.h"
#include "render/frame.h"
#include "render/panel.h"
#include "render/scene.h"
#include "surface/mesh.h"
#include "tests/press.h"
#include "tests/setting.h"

namespace {

ViewerState& s = viewerState;

void setSurface(int mode, int C, int S, int shading = 1) {
    useSetting(0, mode, C, S);
    s.rotationOn = 0;
    s.shading = static_cast<int16_t>(shading);
    if (shading == 1)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
    rebuildSurface();
    compileSceneList();
    glFinish();
}

// The floor of a build: free, allocate and write both arrays, nothing else.
struct BareArrays {
    Vertex* v = nullptr;
    Face* f = nullptr;
    ~BareArrays() {
        std::free(v);
        std::free(f);
    }
    void write(int vertices, int faces) {
        std::free(v);
        v = static_cast<Vertex*>(std::malloc(vertices * sizeof(Vertex)));
        for (int i = 0; i < vertices; i++) v[i] = {i * 1.0, 0.5, 0.25};
        std::free(f);
        f = static_cast<Face*>(std::malloc(faces * sizeof(Face)));
        for (int i = 0; i < faces; i++) f[i] = {{static_cast<int16_t>(i), 1, 2}, {0.5, 0.25, 0.125}, {1, 0, 0}};
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(f);
        benchmark::ClobberMemory();
    }
};

// rebuildSurface; floor in microseconds.
void Rebuild(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0)), C = static_cast<int>(state.range(1)),
              S = static_cast<int>(state.range(2));
    setSurface(mode, C, S);
    const int vertices = mode == 0 ? (C + 1) * S : 2 * C * S + C + 1;
    BareArrays bare;
    againstFloor(
        state,
        [] {
            rebuildSurface();
            benchmark::ClobberMemory();
        },
        [&] { bare.write(vertices, s.faceCount); }, 1e6);
}

void Compile(benchmark::State& state) {
    setSurface(1, 99, 99);
    for (auto _ : state) {
        compileSceneList();
        glFinish();
    }
}

// A steady frame at 99 x 99 stepped, lit or not, at the start-up pose or
// turned to 20 / 30 degrees, where the 9900 step disks face the viewer and
// fill many more pixels. Its floor is a bare frame of the same pose in the
// same iterations: clear, turn, replay the list, swap. Floor in ms.
void SteadyFrame(benchmark::State& state) {
    setSurface(1, 99, 99, static_cast<int>(state.range(0)));
    const bool turned = state.range(1) != 0;
    s.angleX = turned ? 20 : 0, s.angleY = turned ? 30 : 0;
    againstFloor(
        state,
        [] {
            drawFrame();
            glFinish();
        },
        [] {
            glLoadIdentity();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glRotated(s.angleX, 1, 0, 0);
            glRotated(s.angleY, 0, 1, 0);
            glRotated(s.angleZ, 0, 0, 1);
            glCallList(SCENE_LIST);
            glLoadIdentity();
            glutSwapBuffers();
            glFinish();
        },
        1e3);
    s.angleX = s.angleY = 0;
}

// One press of Cyl's++ (then Cyl's-- on the next iteration, to stay at the
// size): rebuild, compile, draw, finish. Its floor is what no viewer can
// avoid for that click: the list compiled from ready arrays and replayed
// once. Floor in milliseconds.
void Click(benchmark::State& state) {
    const int C = static_cast<int>(state.range(0)), S = static_cast<int>(state.range(1));
    setSurface(static_cast<int>(state.range(2)), C - 1, S);
    bool up = true;
    againstFloor(
        state,
        [&] {
            pressButton(up ? BUTTON_CYLINDERS_UP : BUTTON_CYLINDERS_DOWN);
            glFinish();
            up = !up;
        },
        [] {
            compileSceneList();
            glCallList(SCENE_LIST);
            glFinish();
        },
        1e3);
}

// "Cyl.Anim" from a target of 99 at 99 sections: 97 idle steps.
void GrowthAnimation(benchmark::State& state) {
    setSurface(static_cast<int>(state.range(0)), 99, 99);
    for (auto _ : state) {
        pressButton(BUTTON_CYLINDER_ANIMATION);
        int steps = 0;
        while (s.cylinders < s.targetCylinders) onIdle(), steps++;
        glFinish();
        state.counters["idle_steps"] = steps;
    }
}

// With Rotation on an idle call is one frame and nothing more.
void RotationIdleStep(benchmark::State& state) {
    setSurface(0, 10, 7);
    s.rotationOn = 1;
    for (auto _ : state) {
        onIdle();
        glFinish();
    }
    s.rotationOn = 0;
    s.angleY = s.angleZ = 0;
    scheduleIdle();
}

void StartUpFrame(benchmark::State& state) {
    setSurface(0, 10, 7);
    for (auto _ : state) {
        drawFrame();
        glFinish();
    }
}

// The heap a rebuild leaves in use at 99 x 99 stepped, over that of the
// smallest mesh: the two arrays and nothing else.
size_t heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void MeshHeap(benchmark::State& state) {
    setSurface(0, 1, 3);
    size_t small = heapInUse();
    useSetting(0, 1, 99, 99);
    rebuildSurface();
    size_t large = heapInUse();
    for (auto _ : state) benchmark::DoNotOptimize(large);
    state.counters["heap_MB"] = (large - small) / 1e6;
    state.counters["arrays_MB"] = (19702 * sizeof(Vertex) + 29502 * sizeof(Face)) / 1e6;
    setSurface(0, 10, 7);
}

const double WARM = 0.3;

BENCHMARK(Rebuild)->Args({0, 10, 7})->Args({0, 99, 99})->Args({1, 99, 99})
    ->ArgNames({"mode", "C", "S"})->Unit(benchmark::kMicrosecond)->MinWarmUpTime(WARM)->UseManualTime();
BENCHMARK(Compile)->Unit(benchmark::kMillisecond)->MinWarmUpTime(WARM);
BENCHMARK(SteadyFrame)->Args({1, 0})->Args({1, 1})->Args({0, 0})->Args({0, 1})->ArgNames({"lit", "turned"})
    ->Unit(benchmark::kMillisecond)->MinWarmUpTime(WARM)->UseManualTime();
BENCHMARK(Click)->Args({99, 99, 1})->Args({10, 7, 0})->ArgNames({"C", "S", "mode"})
    ->Unit(benchmark::kMillisecond)->MinWarmUpTime(WARM)->UseManualTime();
BENCHMARK(GrowthAnimation)->Arg(0)->Arg(1)->ArgName("mode")->Unit(benchmark::kMillisecond);
BENCHMARK(RotationIdleStep)->Unit(benchmark::kMillisecond)->MinWarmUpTime(WARM);
BENCHMARK(StartUpFrame)->Unit(benchmark::kMillisecond)->MinWarmUpTime(WARM);
BENCHMARK(MeshHeap)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "viewer_bench: no DISPLAY; run it through scripts/bench.sh\n");
        return 2;
    }
    static char name[] = "velmora";
    static char* args[] = {name, nullptr};
    int count = 1;
    startViewer(&count, args);
    for (int i = 0; i < 50; i++) glutMainLoopEvent();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
