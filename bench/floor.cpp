// The floor the viewer is measured against: the same window (512 x 512,
// centred, double-buffered RGB, titled "Vellumor"), the same scene (the white
// wire cube on black), the same idle pacing (post a redisplay, sleep 50 ms)
// and the same input log, written with GLUT alone and no control panels.
// Whatever the viewer costs beyond this program is what its panels cost.
//
// The input handlers are the viewer's own (src/input), so the key log is
// the same code; everything else is the plain GLUT program one would write.
// (The handlers' crossing log asks the panel library where the pointer is,
// so the library is linked; no panel is made.)
#include <GL/glut.h>

#include <stdio.h>
#include <time.h>

#include "input/input.h"

namespace {

const int window_width = 512;
const int window_height = 512;
const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
int main_window = 0;

// The viewer's default scene with the viewer's calls: no translation, the
// identity rotation, scale 1, the white wire cube of edge 0.5.
void display()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, 0.0f);
    glMultMatrixf(identity);
    glScalef(1.0f, 1.0f, 1.0f);
    glutWireCube(0.5);
    glPopMatrix();
    glutSwapBuffers();
}

void reshape(int width, int height)
{
    printf("GLUT: ");
    glViewport(0, 0, width, height);
    glutPostRedisplay();
    printf("Window Width: %d, Window Height: %d.\n", width, height);
    printf("Drawing Area: x: %d, y: %d, width: %d, height: %d.\n", 0, 0, width, height);
}

void idle()
{
    glutSetWindow(main_window);
    glutPostRedisplay();
    struct timespec pause = {0, 50 * 1000 * 1000};
    nanosleep(&pause, nullptr);
}

}  // namespace

int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);

    glutInit(&argc, argv);
    glutInitWindowSize(window_width, window_height);
    glutInitWindowPosition((glutGet(GLUT_SCREEN_WIDTH) - window_width) / 2,
                           (glutGet(GLUT_SCREEN_HEIGHT) - window_height) / 2);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    main_window = glutCreateWindow("Vellumor");
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);

    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutPassiveMotionFunc(passive_motion);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
    glutEntryFunc(entry);
    glutIdleFunc(idle);

    glutMainLoop();
    return 0;
}
