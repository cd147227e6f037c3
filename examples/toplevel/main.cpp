// A control window of its own beside the scene window: the panel is a
// top-level window (placed by the program at x, y), the scene window keeps
// all of its area, and the controls redraw it through
// set_main_gfx_window as a subwindow's do. Closing the scene window ends
// the program with status 0.
#include <GL/glui.h>

#include <stdio.h>
#include <stdlib.h>

static int main_window;
static int wireframe = 0;         // the check box's live variable
static float turn[16];            // the arcball's live variable
static int shape = 0;             // the radio group's live variable

enum { WIREFRAME_ID = 1, TURN_ID, SHAPE_ID, QUIT_ID };

static void control(int id)
{
    if (id == QUIT_ID)
        exit(0);
    printf("control %d: wireframe %d, shape %d\n", id, wireframe, shape);
    fflush(stdout);
}

static void display()
{
    glClearColor(0.12f, 0.10f, 0.20f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColor3f(0.35f, 0.75f, 0.95f);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMultMatrixf(turn);
    if (shape == 0 && wireframe)
        glutWireCube(0.9);
    else if (shape == 0)
        glutSolidCube(0.9);
    else if (wireframe)
        glutWireSphere(0.6, 24, 16);
    else
        glutSolidSphere(0.6, 24, 16);

    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glutSwapBuffers();
}

// No subwindows: the scene has the whole window.
static void reshape(int w, int h)
{
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double aspect = h > 0 ? (double)w / h : 1.0;
    glOrtho(-aspect, aspect, -1.0, 1.0, -2.0, 2.0);
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitWindowSize(400, 320);
    glutInitWindowPosition(100, 100);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    main_window = glutCreateWindow("toplevel");
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);

    // The control window, to the right of the scene window.
    GLUI *controls = GLUI_Master.create_glui("toplevel controls", 0, 520, 100);
    controls->add_checkbox("Wireframe", &wireframe, WIREFRAME_ID, control);
    GLUI_RadioGroup *shapes = controls->add_radiogroup(&shape, SHAPE_ID, control);
    controls->add_radiobutton_to_group(shapes, "Cube");
    controls->add_radiobutton_to_group(shapes, "Sphere");
    controls->add_rotation("Turn", turn, TURN_ID, control);
    controls->add_button("Quit", QUIT_ID, control);
    controls->set_main_gfx_window(main_window);  // changes redraw the scene

    printf("toplevel: Vellumor panel library %s\n", VELLUMOR_GLUI_VERSION_STRING);
    fflush(stdout);
    glutMainLoop();
    return 0;
}
