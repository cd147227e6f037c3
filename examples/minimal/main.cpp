// The smallest useful program on Vellumor's panel library: a panel
// subwindow beside a GL scene. The check box and the spinner are bound to
// live variables that the scene reads; the library stores each change there,
// redraws the scene and calls back with the control's id. Quit ends the
// program.
#include <GL/glui.h>

#include <stdio.h>
#include <stdlib.h>

static int main_window;
static int wireframe = 0;    // the check box's live variable
static float size = 1.0f;    // the spinner's live variable

enum { WIREFRAME_ID = 1, SIZE_ID, QUIT_ID };

static void control(int id)
{
    if (id == QUIT_ID)
        exit(0);
    printf("control %d: wireframe %d, size %.2f\n", id, wireframe, size);
    fflush(stdout);
}

static void display()
{
    glClearColor(0.10f, 0.12f, 0.20f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColor3f(0.95f, 0.55f, 0.15f);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(30.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(20.0f, 0.0f, 1.0f, 0.0f);
    glScalef(size, size, size);
    if (wireframe)
        glutWireTorus(0.15, 0.45, 16, 32);
    else
        glutSolidTorus(0.15, 0.45, 16, 32);

    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glutSwapBuffers();
}

// The scene gets what the panel leaves free.
static void reshape(int, int)
{
    int x, y, w, h;
    GLUI_Master.get_viewport_area(&x, &y, &w, &h);
    glViewport(x, y, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double aspect = h > 0 ? (double)w / h : 1.0;
    glOrtho(-aspect, aspect, -1.0, 1.0, -2.0, 2.0);
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitWindowSize(480, 320);
    glutInitWindowPosition(100, 100);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    main_window = glutCreateWindow("minimal");
    glutDisplayFunc(display);
    GLUI_Master.set_glutReshapeFunc(reshape);  // panels follow the window's size

    GLUI *panel = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
    panel->add_checkbox("Wireframe", &wireframe, WIREFRAME_ID, control);
    GLUI_Spinner *spinner = panel->add_spinner("Size", GLUI_SPINNER_FLOAT, &size, SIZE_ID, control);
    spinner->set_float_limits(0.2f, 1.5f);
    panel->add_button("Quit", QUIT_ID, control);
    panel->set_main_gfx_window(main_window);  // changes redraw the scene

    printf("minimal: Vellumor panel library %s\n", VELLUMOR_GLUI_VERSION_STRING);
    fflush(stdout);
    glutMainLoop();
    return 0;
}
