// The projection and the scene display list.
#include <GL/gl.h>

#include "app/viewer_state.h"
#include "render/scene.h"
#include "surface/mesh.h"
#include "surface/profile.h"

namespace {

const float GREEN[4] = {0, 1, 0, 1};

void emitFace(int16_t n) {
    const Face& f = viewerState.faces[n];
    const float ambient[4] = {f.color[0], f.color[1], f.color[2], 1.0f};
    glColor3fv(f.color);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glNormal3dv(f.normal);
    for (int16_t index : f.indices) {
        const Vertex& v = viewerState.vertices[index];
        const double p[3] = {v.x, v.y, v.z};
        glVertex3dv(p);
    }
}

// Lit, the green lines would take the panel's normal, which faces the light,
// and saturate to white on the white background: draw them unlit instead.
void beginGreenLines() {
    beginUnlit();
    glLineWidth(3.0);
}

void endGreenLines() {
    glLineWidth(1.0);
    endUnlit();
}

}  // namespace

void beginUnlit() {
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
}

void endUnlit() { glPopAttrib(); }

void setProjection(int16_t width, int16_t height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 4, -2, 2, -3, 3);
    glMatrixMode(GL_MODELVIEW);
}

void compileSceneList() {
    const int16_t C = viewerState.cylinders, S = viewerState.sections;
    const int32_t D = viewerState.drawnSections;

    glNewList(SCENE_LIST, GL_COMPILE);

    beginGreenLines();
    glBegin(GL_LINES);
    glColor4fv(GREEN);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, GREEN);
    glVertex3d(-2, 0, 0);
    glVertex3d(2, 0, 0);
    glVertex3d(0, -2, 0);
    glVertex3d(0, 2, 0);
    glVertex3d(0, 0, -2);
    glVertex3d(0, 0, 2);
    glEnd();
    endGreenLines();

    // The index formulas use S, not D: during the revolution every cylinder
    // (and the closing disk) shows its first D sections.
    glBegin(GL_TRIANGLES);
    if (!steppedSurface()) {
        for (int16_t i = 0; i < C; i++)
            for (int16_t j = 0; j < D; j++)
                for (int16_t k = 0; k < 2; k++) emitFace(2 * (i * S + j) + k);
    } else {
        for (int16_t i = 0; i < C; i++)
            for (int16_t j = 0; j < D; j++) {
                emitFace(2 * (i * S + j));
                emitFace(2 * (i * S + j) + 1);
                emitFace(2 * S * C + i * S + j);
            }
        for (int16_t j = 0; j < D; j++) emitFace(2 * S * C + C * S + j);
    }
    glEnd();

    beginGreenLines();
    glBegin(GL_LINE_STRIP);
    glColor4fv(GREEN);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, GREEN);
    glNormal3d(0, 0, 1);
    const int n = 200;
    const double step = 2.0 / n;
    double x = -1.0;
    for (int i = 0; i <= n; i++) {
        glVertex3d(x, profileValue(x), 0);
        x = x + step;
    }
    glEnd();
    endGreenLines();

    glEndList();
}

void drawModel() {
    glRotated(viewerState.angleX, 1, 0, 0);
    glRotated(viewerState.angleY, 0, 1, 0);
    glRotated(viewerState.angleZ, 0, 0, 1);
    glCallList(SCENE_LIST);
}
