#include "viewer/start_up.h"

#include <GL/glui.h>

#include "input/input.h"
#include "panels/panels.h"
#include "viewer/viewer_state.h"

void start_up(int *argc, char **argv)
{
    glutInit(argc, argv);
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
}
