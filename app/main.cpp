// Velmora: an interactive viewer for surfaces of revolution.
#include <GL/glut.h>

#include "app/startup.h"

int main(int argc, char** argv) {
    startViewer(&argc, argv);
    glutMainLoop();
    return 0;
}
