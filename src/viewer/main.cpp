#include <GL/glut.h>

#include <stdio.h>

#include "viewer/start_up.h"
#include "viewer/viewer_state.h"

int main(int argc, char **argv)
{
    // Before GLUT opens anything, so that no file takes a standard number.
    open_standard_descriptors();

    // The log is the program's only output: keep it live on a pipe or a file
    // and never lose finished lines if the process is killed.
    setvbuf(stdout, nullptr, _IOLBF, 0);

    start_up(&argc, argv);
    glutMainLoop();
    return 0;
}
