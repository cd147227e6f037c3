#include <GL/glut.h>

#include <stdio.h>

#include <GL/glui.h>

#include "input/input.h"
#include "panels/control_ids.h"
#include "viewer/viewer_state.h"

int main(int argc, char **argv)
{
    // The log is the program's only output: keep it live on a pipe or a file
    // and never lose finished lines if the process is killed.
    setvbuf(stdout, nullptr, _IOLBF, 0);

    glutInit(&argc, argv);
    center_window();
    glutInitWindowSize(viewer.window_width, viewer.window_height);
    glutInitWindowPosition(viewer.window_x, viewer.window_y);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    viewer.main_window = glutCreateWindow(viewer.title);
    if (viewer.full_screen)
        glutFullScreen();
    init_rendering();

    glutDisplayFunc(display);
    // Through the panel library, so that it lays its subwindows out for the
    // new size before reshape asks it for the drawing area.
    GLUI_Master.set_glutReshapeFunc(reshape);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutPassiveMotionFunc(passive_motion);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
    glutEntryFunc(entry);

    build_panels();

    glutMainLoop();
    return 0;
}
