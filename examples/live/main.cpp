// Live variables the program writes itself: a timer turns a square by
// writing `angle`, and Space in the scene window starts and stops it by
// writing `spinning`. The spinner and the check box bound to them follow;
// the program asks for that with GLUI_Master.sync_live_all() after writing
// them from its own callbacks, as it has no idle callback (which would do
// it by itself). The user can change both too: type an angle, untick
// "Spinning", or press Reset, whose callback writes the variable and leaves
// the rest to the library.
#include <GL/glui.h>

#include <stdio.h>

static int main_window;
static float angle = 0.0f;  // the spinner's live variable, in degrees
static int spinning = 1;    // the check box's live variable

enum { ANGLE_ID = 1, SPINNING_ID, RESET_ID };

static void control(int id)
{
    if (id == RESET_ID)
        angle = 0.0f;  // shows in the spinner once the callback returns
    printf("control %d: angle %.1f, spinning %d\n", id, angle, spinning);
    fflush(stdout);
}

static void display()
{
    glClearColor(0.08f, 0.16f, 0.14f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glColor3f(0.95f, 0.75f, 0.20f);
    glVertex2f(-0.5f, -0.5f);
    glVertex2f(0.5f, -0.5f);
    glColor3f(0.90f, 0.30f, 0.25f);
    glVertex2f(0.5f, 0.5f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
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
    glOrtho(-aspect, aspect, -1.0, 1.0, -1.0, 1.0);
}

// 25 times a second: the program writes the angle, then brings the
// controls in step with what it wrote.
static void tick(int)
{
    if (spinning) {
        angle += 3.0f;
        if (angle >= 360.0f)
            angle -= 360.0f;
        glutPostWindowRedisplay(main_window);
    }
    GLUI_Master.sync_live_all();
    glutTimerFunc(40, tick, 0);
}

// Space in the scene starts or stops the turning.
static void keyboard(unsigned char key, int, int)
{
    if (key == ' ') {
        spinning = !spinning;
        GLUI_Master.sync_live_all();
    }
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitWindowSize(480, 320);
    glutInitWindowPosition(100, 100);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    main_window = glutCreateWindow("live");
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    GLUI_Master.set_glutReshapeFunc(reshape);  // panels follow the window's size

    GLUI *panel = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
    GLUI_Spinner *spinner =
        panel->add_spinner("Angle", GLUI_SPINNER_FLOAT, &angle, ANGLE_ID, control);
    spinner->set_float_limits(0.0f, 360.0f);
    panel->add_checkbox("Spinning", &spinning, SPINNING_ID, control);
    panel->add_button("Reset", RESET_ID, control);
    panel->set_main_gfx_window(main_window);  // changes redraw the scene

    glutTimerFunc(40, tick, 0);
    printf("live: Vellumor panel library %s\n", VELLUMOR_GLUI_VERSION_STRING);
    fflush(stdout);
    glutMainLoop();
    return 0;
}
