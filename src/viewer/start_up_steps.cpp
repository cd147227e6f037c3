#include <GL/glut.h>

#include <errno.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include "viewer/viewer_state.h"

void open_standard_descriptors()
{
    // A launcher or a service may start the program with standard input,
    // output or error closed. The next file opened would then take that
    // number: the X connection, and the log written into it. In order from
    // 0, so that each open takes the lowest free number, the one wanted.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = open("/dev/null", O_RDWR);
        if (opened > fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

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
