// Start-up as a user sees it: from exec until the first frame is on the
// screen, for the viewer and for a bare GLUT window, in the same run.
// "cold" runs with an empty Mesa shader cache (and a dropped page cache
// where this user may drop it); "warm" repeats with the cache filled.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

Display* display = nullptr;
// Sits one level below the temporary folder, so a cold run can delete it whole while its parent
// stays; the launched program receives it through MESA_SHADER_CACHE_DIR.
std::string cacheDir;

// Xlib's default handler ends the process on a protocol error. With this one, reading a window
// that is not yet viewable or already gone merely makes XGetImage return null.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

unsigned long pixelAt(Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    // The result has bits above the low 24 set, so a failed read can never equal a masked colour.
    if (image == nullptr) return ~0ul;
    unsigned long p = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return p;
}

// Seconds from fork until the window shows white at (50, 50) and, for the
// viewer, the green y axis at (200, 40).
double launch(const char* path, bool viewer) {
    // Map events of top-level windows are requested before the fork, so even a fast child cannot
    // map its window unnoticed; the sync then discards events still queued from an earlier launch.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        setenv("MESA_SHADER_CACHE_DIR", cacheDir.c_str(), 1);
        execl(path, path, static_cast<char*>(nullptr));
        // Reached only if exec fails; the parent then sees no window and gives up after 20 seconds
        // with -1.
        _exit(127);
    }
    Window window = 0;
    double seconds = -1;
    auto deadline = start + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && window == 0) window = event.xmap.window;
        }
        // X counts rows from the top: in a 400-pixel-high window, row 40 from the bottom is 400 -
        // 1 - 40 = 359.
        if (window != 0 && pixelAt(window, 50, 50) == 0xffffff &&
            (!viewer || pixelAt(window, 200, 359) == 0x00ff00)) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(pid, SIGTERM);
    // Reaped before returning, so two launches never overlap.
    waitpid(pid, nullptr, 0);
    XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    return seconds;
}

bool dropPageCache() {
    // The kernel drops only clean pages, so dirty ones are written back first.
    sync();
    std::ofstream drop("/proc/sys/vm/drop_caches");
    drop << "3\n";
    // Forces the write now, so that a refused open or write shows in the returned stream state.
    drop.flush();
    return static_cast<bool>(drop);
}

void StartUp(benchmark::State& state, const char* path, bool viewer, bool cold) {
    for (auto _ : state) {
        if (cold) {
            std::system(("rm -rf '" + cacheDir + "'").c_str());
            state.counters["page_cache_dropped"] = dropPageCache();
        }
        double seconds = launch(path, viewer);
        if (seconds < 0) {
            state.SkipWithError("the first frame never showed");
            break;
        }
        // Only the time to the first frame counts; cache clearing and child shutdown stay outside
        // it.
        state.SetIterationTime(seconds);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the benchmark flags it recognises.
    if (argc != 3) {
        std::fprintf(stderr, "usage: startup_bench VIEWER BARE_WINDOW\n");
        return 2;
    }
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_bench: no display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    char dir[] = "/tmp/velmora-startup-XXXXXX";
    cacheDir = std::string(mkdtemp(dir)) + "/mesa";

    const char* viewer = argv[1];
    const char* bare = argv[2];
    for (bool cold : {true, false}) {
        const char* kind = cold ? "cold" : "warm";
        int runs = cold ? 5 : 15;
        for (bool isViewer : {true, false}) {
            std::string name = std::string("StartUp/") + (isViewer ? "velmora/" : "bare_window/") + kind;
            // One launch per repetition makes the reported aggregates statistics over separate
            // launches.
            benchmark::RegisterBenchmark(name.c_str(), StartUp, isViewer ? viewer : bare, isViewer, cold)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(runs)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // mkdtemp filled in the name in place, so dir is the real folder.
    std::system(("rm -rf '" + std::string(dir) + "'").c_str());
    return 0;
}
