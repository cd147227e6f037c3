// A GLUT window and nothing else, for the test of leak checking: with the
// argument "leak" it drops a block of its own before the event loop starts.
// The window manager's close ends it through GLUT (status 0).
#include <GL/freeglut.h>

#include <cstdlib>
#include <cstring>

namespace {

void *volatile dropped = nullptr;

void display()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(200, 200);
    glutCreateWindow("Leaky window");
    glutDisplayFunc(display);
    if (argc > 1 && std::strcmp(argv[1], "leak") == 0) {
        dropped = std::malloc(240);
        dropped = nullptr;
    }
    glutMainLoop();
    return 0;
}
