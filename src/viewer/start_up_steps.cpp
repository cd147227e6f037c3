#include <GL/glut.h>

#include <time.h>

#include "viewer/viewer_state.h"

void center_window()
{
    // Signed division truncates toward zero; a screen smaller than the
    // window gives a negative position, passed on to GLUT unchanged.
    viewer.window_x = (glutGet(GLUT_SCREEN_WIDTH) - viewer.window_width) / 2;
    viewer.window_y = (glutGet(GLUT_SCREEN_HEIGHT) - viewer.window_height) / 2;
}

void init_rendering()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

void idle()
{
    // The panel library may have left one of its subwindows current.
    glutSetWindow(viewer.main_window);
    glutPostRedisplay();

    // The only pacing of the event loop: at most about twenty frames a second.
    struct timespec pause = {0, 50 * 1000 * 1000};
    nanosleep(&pause, nullptr);
}
