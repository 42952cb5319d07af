// The input and idle handlers on the real viewer: what each press, key and
// idle call does to the state, and which of rebuild (R), compile (C) and
// draw (D) it runs.
#include <GL/glut.h>

#include <functional>
#include <ostream>
#include <vector>

#include "app/handlers.h"
#include "app/viewer_state.h"
#include "render/frame.h"
#include "render/panel.h"
#include "render/scene.h"
#include "geometry/catalogue.h"
#include "surface/mesh.h"
#include "tests/chain_trace.h"
#include "tests/gl_support.h"

namespace {

// A reference to the one state the handlers themselves work on, so what a case writes through it
// is what the next handler sees.
ViewerState& s = viewerState;

// The settings and animation counters a handler may change, without the mesh built from them. A
// field added here also has to be added to snapshot(), to the comparison and to the printing; if
// the comparison lacks it, a wrong value goes unnoticed.
struct Snapshot {
    int shading, cylinders, sections, drawnSections, targetCylinders;
    double angleX, angleY, angleZ;
    int rotationOn, profile, cylinderMode;
};

Snapshot snapshot() {
    // The values are matched to the fields by position alone. Two neighbouring integers swapped
    // here would still compile and mislabel what a failure prints.
    return {s.shading, s.cylinders, s.sections, s.drawnSections, s.targetCylinders, s.angleX,
            s.angleY, s.angleZ, s.rotationOn, s.profile, s.cylinderMode};
}

bool operator==(const Snapshot& a, const Snapshot& b) {
    return a.shading == b.shading && a.cylinders == b.cylinders && a.sections == b.sections &&
           a.drawnSections == b.drawnSections && a.targetCylinders == b.targetCylinders &&
           a.angleX == b.angleX && a.angleY == b.angleY && a.angleZ == b.angleZ &&
           a.rotationOn == b.rotationOn && a.profile == b.profile && a.cylinderMode == b.cylinderMode;
}

// GoogleTest uses this operator to print both sides when two snapshots differ, which shows the
// field at fault.
std::ostream& operator<<(std::ostream& out, const Snapshot& a) {
    return out << "shading " << a.shading << " cylinders " << a.cylinders << " sections " << a.sections
               << " drawn " << a.drawnSections << " target " << a.targetCylinders << " angles ("
               << a.angleX << ", " << a.angleY << ", " << a.angleZ << ") rotation " << a.rotationOn
               << " profile " << a.profile << " mode " << a.cylinderMode;
}

// One row of the tables below: a start, an action, the expected change and the expected calls.
struct HandlerCase {
    const char* what;
    std::function<void()> before;  // the starting state, beyond the start-up one
    std::function<void()> act;
    std::function<void()> after;   // the expected state: applied to the starting snapshot
    const char* chain;
};

// Lets GoogleTest name a failing case by its description instead of dumping the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const HandlerCase& c) { return out << c.what; }

// From ViewerTest each case gets the start-up state before it and a check for GL errors after it;
// the case itself comes as the parameter.
class Handlers : public ViewerTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(Handlers, ChangeTheStateAndRunOnlyWhatItNeeds) {
    const HandlerCase& c = GetParam();
    c.before();
    // `before` writes fields directly, so the mesh and the display list are brought in line with
    // them first. Otherwise a handler that rightly skips a rebuild would run on a stale mesh.
    rebuildSurface();
    compileSceneList();
    // The expected state is the starting one with `after` applied to it.
    const ViewerState start = viewerState;
    // `after` works on the real state, so it is applied there, recorded, and undone by putting the
    // saved state back. Whatever `after` leaves out is thereby expected to stay as it was.
    c.after();
    const Snapshot expected = snapshot();
    viewerState = start;

    // The preparation above ran a rebuild and a compile of its own, which must not count as the
    // handler's.
    chainCalls().clear();
    c.act();
    EXPECT_EQ(snapshot(), expected);
    EXPECT_EQ(chainCalls(), c.chain);
    // The mesh always matches the settings it claims: a fresh build of them
    // gives the same faces.
    if (chainCalls().find('R') != std::string::npos) {
        // The normals are copied out first because the second rebuild works on the same state and
        // replaces the faces they are compared with.
        std::vector<double> normals;
        for (int n = 0; n < s.faceCount; n++) normals.insert(normals.end(), s.faces[n].normal, s.faces[n].normal + 3);
        rebuildSurface();
        // The count has to agree before the loop, which uses the new face count to index the old
        // normals.
        ASSERT_EQ(s.faceCount * 3, static_cast<int>(normals.size()));
        for (int n = 0; n < s.faceCount; n++)
            for (int i = 0; i < 3; i++) ASSERT_EQ(s.faces[n].normal[i], normals[3 * n + i]) << "face " << n;
    }
    // GL's own switch has to follow the shading flag. That is why a case that starts with shading
    // at 0 also disables GL_LIGHTING in its `before`.
    EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, s.shading == 1);
}

// Serves as a `before` that keeps the start-up state and as an `after` that expects no change.
auto nothing = [] {};
// Wraps a press so that it happens when the case runs, not when the table is built. The id is
// captured by value, since the parameter is gone by then.
std::function<void()> press(ButtonId id) {
    return [id] { pressButton(id); };
}

// Angles step by 5 degrees and stay within [0, 360): 357.5 + 5 gives 2.5, and 0 - 5 gives 355.
// View changes only draw, the revolution and shading also compile, and anything that alters the
// shape rebuilds first. Counts stop at their limits, 1 and 99 cylinders, 3 and 99 sections, but
// still run the full chain. A count press during an animation steps from the number shown and ends
// the animation there: 5 growing towards 10 becomes 6, with 6 as the new target.
INSTANTIATE_TEST_SUITE_P(
    Presses, Handlers,
    ::testing::Values(
        HandlerCase{"Reset while everything runs",
                    [] {
                        s.rotationOn = 1;
                        // Two of 7 sections and 4 of 10 cylinders are shown, so both animations
                        // are under way when Reset comes.
                        s.drawnSections = 2;
                        s.cylinders = 4;
                        s.angleX = 10, s.angleY = 20, s.angleZ = 30;
                        s.profile = 2, s.cylinderMode = 1, s.shading = 0;
                        glDisable(GL_LIGHTING);
                    },
                    press(BUTTON_RESET),
                    [] {
                        // Reset finishes both animations at their full counts, stops the rotation
                        // and zeroes the angles. Profile 2, mode 1 and shading 0 are not listed,
                        // so they have to survive it.
                        s.rotationOn = 0;
                        s.drawnSections = 7;
                        s.cylinders = 10;
                        s.angleX = s.angleY = s.angleZ = 0;
                    },
                    "RCD"},
        HandlerCase{"AngleX++ at 355 wraps to 0", [] { s.angleX = 355; }, press(BUTTON_ANGLE_X_UP),
                    [] { s.angleX = 0; }, "D"},
        HandlerCase{"AngleX-- at 0 wraps to 355", nothing, press(BUTTON_ANGLE_X_DOWN),
                    [] { s.angleX = 355; }, "D"},
        HandlerCase{"AngleY++", [] { s.angleY = 40; }, press(BUTTON_ANGLE_Y_UP), [] { s.angleY = 45; }, "D"},
        HandlerCase{"AngleY--", [] { s.angleY = 40; }, press(BUTTON_ANGLE_Y_DOWN), [] { s.angleY = 35; }, "D"},
        HandlerCase{"AngleZ++ at 357.5", [] { s.angleZ = 357.5; }, press(BUTTON_ANGLE_Z_UP),
                    [] { s.angleZ = 2.5; }, "D"},
        HandlerCase{"AngleZ-- at 0", nothing, press(BUTTON_ANGLE_Z_DOWN), [] { s.angleZ = 355; }, "D"},
        HandlerCase{"Cyl's++", nothing, press(BUTTON_CYLINDERS_UP),
                    [] { s.cylinders = s.targetCylinders = 11; }, "RCD"},
        HandlerCase{"Cyl's++ at 99 stays and still rebuilds", [] { useSetting(0, 0, 99, 7); },
                    press(BUTTON_CYLINDERS_UP), nothing, "RCD"},
        HandlerCase{"Cyl's-- at 1 stays and still rebuilds", [] { useSetting(0, 0, 1, 7); },
                    press(BUTTON_CYLINDERS_DOWN), nothing, "RCD"},
        HandlerCase{"Cyl's++ during growth ends it", [] { s.cylinders = 5; }, press(BUTTON_CYLINDERS_UP),
                    [] { s.cylinders = s.targetCylinders = 6; }, "RCD"},
        HandlerCase{"Cyl's-- during growth", [] { s.cylinders = 5; }, press(BUTTON_CYLINDERS_DOWN),
                    [] { s.cylinders = s.targetCylinders = 4; }, "RCD"},
        HandlerCase{"Sect's++ at 99", [] { useSetting(0, 0, 10, 99); }, press(BUTTON_SECTIONS_UP),
                    nothing, "RCD"},
        HandlerCase{"Sect's-- at 3", [] { useSetting(0, 0, 10, 3); }, press(BUTTON_SECTIONS_DOWN),
                    nothing, "RCD"},
        HandlerCase{"Sect's-- during the revolution ends it", [] { s.drawnSections = 2; },
                    press(BUTTON_SECTIONS_DOWN), [] { s.sections = 6, s.drawnSections = 6; }, "RCD"},
        HandlerCase{"Sect's++ during the revolution ends it", [] { s.drawnSections = 0; },
                    press(BUTTON_SECTIONS_UP), [] { s.sections = 8, s.drawnSections = 8; }, "RCD"},
        HandlerCase{"Rotation on", nothing, press(BUTTON_ROTATION), [] { s.rotationOn = 1; }, "D"},
        HandlerCase{"Rotation off", [] { s.rotationOn = 1; }, press(BUTTON_ROTATION),
                    [] { s.rotationOn = 0; }, "D"},
        HandlerCase{"Revolution", nothing, press(BUTTON_REVOLUTION), [] { s.drawnSections = 0; }, "CD"},
        HandlerCase{"Revolution again restarts it", [] { s.drawnSections = 4; }, press(BUTTON_REVOLUTION),
                    [] { s.drawnSections = 0; }, "CD"},
        HandlerCase{"Cyl.Anim", nothing, press(BUTTON_CYLINDER_ANIMATION), [] { s.cylinders = 2; }, "RCD"},
        HandlerCase{"Cyl.Anim again restarts it", [] { s.cylinders = 7; }, press(BUTTON_CYLINDER_ANIMATION),
                    [] { s.cylinders = 2; }, "RCD"},
        HandlerCase{"Cyl.Anim with target 1 shows 2", [] { useSetting(0, 0, 1, 7); },
                    press(BUTTON_CYLINDER_ANIMATION), [] { s.cylinders = 2; }, "RCD"},
        HandlerCase{"Cyl.Anim with target 2", [] { useSetting(0, 0, 2, 7); },
                    press(BUTTON_CYLINDER_ANIMATION), nothing, "RCD"},
        HandlerCase{"Shading off", nothing, press(BUTTON_SHADING), [] { s.shading = 0; }, "CD"},
        HandlerCase{"Shading on", [] { s.shading = 0, glDisable(GL_LIGHTING); }, press(BUTTON_SHADING),
                    [] { s.shading = 1; }, "CD"},
        HandlerCase{"Function", nothing, press(BUTTON_FUNCTION), [] { s.profile = 1; }, "RCD"},
        HandlerCase{"Function from 1", [] { s.profile = 1; }, press(BUTTON_FUNCTION),
                    [] { s.profile = 2; }, "RCD"},
        HandlerCase{"Function from 2", [] { s.profile = 2; }, press(BUTTON_FUNCTION),
                    [] { s.profile = 3; }, "RCD"},
        HandlerCase{"Function wraps", [] { s.profile = static_cast<int16_t>(profileCount - 1); },
                    press(BUTTON_FUNCTION), [] { s.profile = 0; }, "RCD"},
        HandlerCase{"Cyl.Mode", nothing, press(BUTTON_CYLINDER_MODE), [] { s.cylinderMode = 1; }, "RCD"},
        HandlerCase{"Cyl.Mode from 1", [] { s.cylinderMode = 1; }, press(BUTTON_CYLINDER_MODE),
                    [] { s.cylinderMode = 2; }, "RCD"},
        HandlerCase{"Cyl.Mode wraps", [] { s.cylinderMode = static_cast<int16_t>(viewerRuleCount - 1); },
                    press(BUTTON_CYLINDER_MODE), [] { s.cylinderMode = 0; }, "RCD"}));

// An empty chain means that not even a redraw happens. The release, the middle button and the
// wheel all use the point (440, 134), which lies on a button, so only the kind of event can rule
// them out. GLUT reports a wheel turn as button 3.
INSTANTIATE_TEST_SUITE_P(
    NoChange, Handlers,
    ::testing::Values(
        HandlerCase{"a gap between buttons", nothing, [] { onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 491, 50); },
                    nothing, ""},
        HandlerCase{"the model", nothing, [] { onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 200, 200); }, nothing, ""},
        HandlerCase{"a release on a button", nothing, [] { onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 440, 134); },
                    nothing, ""},
        HandlerCase{"the middle button", nothing, [] { onMouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 440, 134); },
                    nothing, ""},
        HandlerCase{"the wheel", nothing, [] { onMouse(3, GLUT_DOWN, 440, 134); }, nothing, ""},
        HandlerCase{"a right release", nothing, [] { onMouse(GLUT_RIGHT_BUTTON, GLUT_UP, 440, 134); },
                    nothing, ""},
        HandlerCase{"the key a", nothing, [] { onKeyboard('a', 0, 0); }, nothing, ""},
        HandlerCase{"the key q", nothing, [] { onKeyboard('q', 10, 10); }, nothing, ""}));

// An idle call turns y and z by one degree, so 359 becomes 0 and 20 becomes 21, and moves each
// running animation by one step. With all three running, the chain is still a single RCD, not one
// for each. The last case starts with 2 cylinders and a target of 1, the state Cyl.Anim leaves for
// that target: growth has to ask for fewer than the target, as a test for a mere difference would
// never be satisfied.
INSTANTIATE_TEST_SUITE_P(
    Idle, Handlers,
    ::testing::Values(
        HandlerCase{"at rest", nothing, onIdle, nothing, ""},
        HandlerCase{"rotation turns y and z, not x",
                    [] { s.rotationOn = 1, s.angleX = 10, s.angleY = 359, s.angleZ = 20; }, onIdle,
                    [] { s.angleY = 0, s.angleZ = 21; }, "D"},
        HandlerCase{"revolution step", [] { s.drawnSections = 3; }, onIdle, [] { s.drawnSections = 4; }, "CD"},
        HandlerCase{"growth step", [] { s.cylinders = 5; }, onIdle, [] { s.cylinders = 6; }, "RCD"},
        HandlerCase{"all three at once, each step once",
                    [] { s.rotationOn = 1, s.drawnSections = 6, s.cylinders = 9; }, onIdle,
                    [] { s.angleY = 1, s.angleZ = 1, s.drawnSections = 7, s.cylinders = 10; }, "RCD"},
        HandlerCase{"no growth past a target of 1", [] { s.cylinders = 2, s.targetCylinders = 1; }, onIdle,
                    nothing, ""}));

using HandlersTest = ViewerTest;

TEST_F(HandlersTest, AnimationsRunToTheEnd) {
    pressButton(BUTTON_REVOLUTION);
    // Both loops stop after 1000 calls, so an animation that never ends fails the count instead of
    // hanging the test.
    int steps = 0;
    while (s.drawnSections < s.sections && steps < 1000) onIdle(), steps++;
    EXPECT_EQ(steps, 7) << "one section per idle call";
    pressButton(BUTTON_CYLINDER_ANIMATION);
    steps = 0;
    while (s.cylinders < s.targetCylinders && steps < 1000) onIdle(), steps++;
    EXPECT_EQ(steps, 8) << "from 2 to 10 cylinders";
    // The growth has to end on the full mesh, which for the start values of 10 cylinders and 7
    // sections has 140 faces.
    EXPECT_EQ(s.faceCount, 140);
}

// GLUT gets an idle callback only while something moves: at rest it sleeps.
TEST_F(HandlersTest, IdleIsRegisteredOnlyWhileSomethingRuns) {
    // The fixture has just put the viewer at rest, so nothing may be registered yet.
    EXPECT_EQ(registeredIdle(), nullptr);
    pressButton(BUTTON_ROTATION);
    EXPECT_EQ(registeredIdle(), onIdle) << "rotation on";
    pressButton(BUTTON_ROTATION);
    EXPECT_EQ(registeredIdle(), nullptr) << "rotation off";
    pressButton(BUTTON_REVOLUTION);
    EXPECT_EQ(registeredIdle(), onIdle) << "revolving";
    // Six steps bring the drawn sections from 0 to 6 of 7. The callback must survive the sixth and
    // be taken out by the seventh, the one that completes the revolution.
    for (int i = 0; i < 6; i++) onIdle();
    EXPECT_EQ(registeredIdle(), onIdle) << "one section to go";
    onIdle();
    EXPECT_EQ(registeredIdle(), nullptr) << "revolution over";
    pressButton(BUTTON_CYLINDER_ANIMATION);
    EXPECT_EQ(registeredIdle(), onIdle) << "growing";
    // Growth has just begun, at 2 of 10 cylinders, so Reset has to remove the callback by ending
    // an animation that is far from done.
    pressButton(BUTTON_RESET);
    EXPECT_EQ(registeredIdle(), nullptr) << "reset";
}

// Nothing can be seen in a hidden window: the animations wait for it, and
// go on from where they were.
TEST_F(HandlersTest, NothingRunsWhileTheWindowIsHidden) {
    // Two kinds of motion are started, so that hiding has to pause both and showing has to resume
    // both.
    pressButton(BUTTON_ROTATION);
    pressButton(BUTTON_REVOLUTION);
    // A start value that neither animation would produce here, which makes any stray step visible
    // in the checks below.
    s.angleY = 40;
    onWindowStatus(GLUT_HIDDEN);
    EXPECT_EQ(registeredIdle(), nullptr) << "iconified or unmapped";
    pressButton(BUTTON_ANGLE_Y_UP);  // a handler that runs meanwhile keeps it so
    EXPECT_EQ(registeredIdle(), nullptr);
    // Hiding leaves the state alone: rotation is still on and the revolution still waits at 0.
    // Only the button changed something, taking the angle from 40 to 45.
    EXPECT_EQ(s.rotationOn, 1);
    EXPECT_EQ(s.drawnSections, 0);
    EXPECT_EQ(s.angleY, 45);
    onWindowStatus(GLUT_FULLY_COVERED);
    EXPECT_EQ(registeredIdle(), onIdle) << "mapped, though covered";
    // Hidden a second time so that the way back is also tried with another visible status.
    onWindowStatus(GLUT_HIDDEN);
    onWindowStatus(GLUT_FULLY_RETAINED);
    EXPECT_EQ(registeredIdle(), onIdle) << "shown again";
    // One idle call moves both on by a single step, 45 to 46 degrees and 0 to 1 section, with no
    // catching up for the time spent hidden.
    onIdle();
    EXPECT_EQ(s.angleY, 46);
    EXPECT_EQ(s.drawnSections, 1);
    // With nothing left to animate, becoming visible must not by itself register the callback.
    pressButton(BUTTON_RESET);
    onWindowStatus(GLUT_HIDDEN);
    onWindowStatus(GLUT_PARTIALLY_RETAINED);
    EXPECT_EQ(registeredIdle(), nullptr) << "at rest, shown";
}

// Started before the light, the depth test and lighting are set: the first
// frame shows the faces in their own flat red.
TEST_F(HandlersTest, TheFirstFrameIsUnlit) {
    // The frame was recorded when the program started, so the reset before this test does not
    // affect it.
    const FirstFrame& f = firstFrame();
    // The pixels mean nothing unless a frame was recorded, so this ends the test before they are
    // read.
    ASSERT_TRUE(f.seen);
    EXPECT_FALSE(f.lit);
    for (const unsigned char* p : {f.left, f.right}) {
        // The red is compared exactly, because shading by the light would be expected to move the
        // channels away from a pure 255, 0, 0.
        EXPECT_EQ(p[0], 255);
        EXPECT_EQ(p[1], 0);
        EXPECT_EQ(p[2], 0);
    }
}

// The panel stretches with the window; presses are mapped through the
// window's size, so every button answers where it is drawn.
TEST_F(HandlersTest, PressesFollowTheResizedPanel) {
    // Twice the 600 x 400 the button positions are given for, so Cyl's++ moves from (444, 134) to
    // (888, 268). At 300 x 200 the same point is (222, 67).
    onReshape(1200, 800);
    chainCalls().clear();
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 900, 30);  // inside the enlarged Reset
    EXPECT_EQ(chainCalls(), "RCD");
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 444, 134);  // where Cyl's++ was, now empty
    EXPECT_EQ(s.cylinders, 10);
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 888, 268);  // where Cyl's++ is now
    EXPECT_EQ(s.cylinders, 11);
    onReshape(300, 200);
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 222, 67);
    EXPECT_EQ(s.cylinders, 12);
    // Sizes that are not multiples of 600 x 400: the window row that holds
    // the bottom edge of Cyl's++ presses it, the rows just below press nothing.
    struct {
        // The x is 444 scaled to the width: 444 * 1280 / 600 is 947. The edge row is the last one
        // that still counts as the button. Scaled back to 400 rows, row 361 of 1005 is 143.7 and
        // row 362 is 144.1; row 143 of 399 is 143.4 and row 144 is 144.4.
        int width, height, x, edgeRow;
    } sizes[] = {{1280, 1005, 947, 361}, {601, 399, 444, 143}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
        onReshape(size.width, size.height);
        for (int below = 1; below <= 3; below++) {
            // Cleared for each row, so a failure names the row that wrongly pressed something.
            chainCalls().clear();
            onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, size.x, size.edgeRow + below);
            EXPECT_EQ(chainCalls(), "") << below << " rows below the edge";
        }
        // The count is compared with its value just before, since cylinders keep adding up from
        // one press and one size to the next.
        int before = s.cylinders;
        onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, size.x, size.edgeRow);
        EXPECT_EQ(s.cylinders, before + 1) << "on the edge row";
    }
    // With no rows there is no height to scale a press by, so the press must be dropped before any
    // handler acts on it.
    onReshape(600, 0);  // nothing to click in
    chainCalls().clear();
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 444, 0);
    EXPECT_EQ(chainCalls(), "");
    // Leaves the window size that the press coordinates in the other tests are given for.
    onReshape(600, 400);
}

using HandlersDeathTest = ViewerTest;

// EXPECT_EXIT runs its statement in a child process, so the exit does not end the test binary
// itself. The empty pattern accepts whatever is printed; only the exit code of 1 matters. Key 27
// is Escape. A right press quits over the model at (200, 200) just as it does at (440, 24).
TEST_F(HandlersDeathTest, EveryWayOfQuittingExitsWithOne) {
    EXPECT_EXIT(onKeyboard(27, 0, 0), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(onMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 200, 200), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(onMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 440, 24), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(pressButton(BUTTON_QUIT), ::testing::ExitedWithCode(1), "");
}

}  // namespace
