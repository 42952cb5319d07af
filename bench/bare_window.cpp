// The yardstick for start-up time and memory: a GLUT window of the same
// size and visual that clears to white and does nothing else.
#include <GL/glut.h>

static void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(600, 400);
    glutInitWindowPosition(100, 100);
    glutCreateWindow("Bare");
    glClearColor(1, 1, 1, 0);
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
