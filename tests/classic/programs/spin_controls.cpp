// spin_controls: a spinning-cube demo with its controls in a separate,
// top-level GLUI window, built with the add_* calls.
//
//   ./spin_controls
//
// Keys in the scene: '+'/'-' zoom, 'a' toggles animation, arrows turn the
// cube by 15 degrees, 'q' or Esc quits. Mouse clicks are reported.
#include <GL/glui.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>

// Draws a cube whose angle, zoom and colour are global variables shared by the scene and a
// separate GLUI window. Changes come from two sides: a control updates its variable and calls
// control_cb, while the keys and the idle function change variables directly and then call
// sync_live so that the controls follow. display only reads the variables. The GLUI window must
// exist before the main loop starts, because the keyboard and idle handlers use it without a test.
enum {
    ANIMATE_ID = 1, AXES_ID, SPEED_ID, ANGLE_ID, STEPS_ID, ZOOM_ID,
    COLOR_ID, RESET_ID, QUIT_ID
};

int main_window;
GLUI *glui;
GLUI_Spinner *angle_spinner, *zoom_spinner, *steps_spinner;

int animate = 0;
int show_axes = 1;
float speed = 2.0f;
float angle = 0.0f;   // degrees, wraps around in [0, 360]
int steps = 5;        // 1..10
float zoom = 1.0f;
int color = 0;

void control_cb(int id)
{
    switch (id) {
    case ANIMATE_ID: printf("checkbox %d animate -> %d\n", id, animate); break;
    case AXES_ID:    printf("checkbox %d axes -> %d\n", id, show_axes); break;
    case SPEED_ID:   printf("spinner %d speed -> %.1f\n", id, speed); break;
    case ANGLE_ID:   printf("spinner %d angle -> %.1f\n", id, angle); break;
    case STEPS_ID:   printf("spinner %d steps -> %d\n", id, steps); break;
    case ZOOM_ID:    printf("spinner %d zoom -> %.2f\n", id, zoom); break;
    case COLOR_ID:   printf("radio %d color -> %d\n", id, color); break;
    case RESET_ID:
        // Axes and colour are left as the user set them. The controls show the restored values
        // only after the sync_live call below.
        animate = 0; angle = 0.0f; steps = 5; zoom = 1.0f; speed = 2.0f;
        glui->sync_live();
        printf("button %d reset -> angle %.1f zoom %.2f steps %d\n", id, angle, zoom, steps);
        break;
    case QUIT_ID:
        printf("button %d quit\n", id);
        exit(0);
    }
}

void keyboard(unsigned char key, int x, int y)
{
    switch (key) {
    // One press moves the zoom by a quarter, from 1.00 to 1.25, and the spinner picks the value up
    // from sync_live.
    case '+': zoom += 0.25f; break;
    case '-': zoom -= 0.25f; break;
    case 'a': animate = !animate; break;
    case 'q': case 27: printf("key quit\n"); exit(0);
    default:
        printf("key %d at %d %d\n", key, x, y);
        // Other keys change nothing, so the sync and the redraw are skipped.
        return;
    }
    glui->sync_live();
    printf("key %c -> zoom %.2f animate %d (spinner %.2f)\n", key, zoom, animate,
           zoom_spinner->get_float_val());
    glutPostRedisplay();
}

void special(int key, int, int)
{
    if (key == GLUT_KEY_RIGHT) angle += 15.0f;
    else if (key == GLUT_KEY_LEFT) angle -= 15.0f;
    else return;
    // One correction is enough because a step is only 15 degrees: 345 + 15 gives 360, which
    // becomes 0, and 0 - 15 gives -15, which becomes 345.
    if (angle >= 360.0f) angle -= 360.0f;
    if (angle < 0.0f) angle += 360.0f;
    glui->sync_live();
    printf("special %d -> angle %.1f (spinner %.1f)\n", key, angle, angle_spinner->get_float_val());
    glutPostRedisplay();
}

void mouse(int button, int state, int x, int y)
{
    printf("mouse %d %d at %d %d\n", button, state, x, y);
}

void idle()
{
    if (!animate) return;
    // The step is in degrees per idle call, so the turning rate depends on how often GLUT is idle.
    // The spinner holds speed between 0 and 10, so the angle can only grow here and one
    // subtraction brings it back: 359 + 2 gives 361, then 1.
    angle += speed;
    if (angle >= 360.0f) angle -= 360.0f;
    glui->sync_live();
    // An idle call belongs to no window, so the current one may be the GLUI window; the redraw
    // request must go to the scene.
    if (glutGetWindow() != main_window) glutSetWindow(main_window);
    glutPostRedisplay();
}

void reshape(int w, int h)
{
    // The controls are in a window of their own, so the scene can use its full area.
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A height of 0 is replaced by 1 to avoid dividing by zero. At the starting size of 500 by 400
    // the aspect ratio is 1.25.
    gluPerspective(40.0, (double)w / (h ? h : 1), 0.5, 50.0);
    // display loads its matrix without choosing a mode, so it relies on the modelview mode being
    // left selected here.
    glMatrixMode(GL_MODELVIEW);
}

void display()
{
    // Rows follow the order in which main adds the radio buttons, since color is the index of the
    // chosen button.
    static const float colors[][3] = {{1, 0.5f, 0}, {0, 0.8f, 0.8f}, {0.8f, 0, 0.8f}};
    glClearColor(0.1f, 0.1f, 0.15f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // Zooming moves the eye and leaves the field of view alone: zoom 2 puts it at z = 3, and zoom
    // 0.25 at z = 24, inside the far plane at 50.
    gluLookAt(0, 2, 6 / zoom, 0, 0, 0, 0, 1, 0);
    glRotatef(angle, 0, 1, 0);
    glColor3fv(colors[color]);
    glutSolidCube(1.5);
    if (show_axes) {
        glBegin(GL_LINES);
        // The cube reaches 0.75 from its centre, so the outer 1.25 of each axis sticks out. The
        // lines turn with the cube because they are drawn under the same rotation.
        glColor3f(1, 0, 0); glVertex3f(0, 0, 0); glVertex3f(2, 0, 0);
        glColor3f(0, 1, 0); glVertex3f(0, 0, 0); glVertex3f(0, 2, 0);
        glColor3f(0, 0, 1); glVertex3f(0, 0, 0); glVertex3f(0, 0, 2);
        glEnd();
    }
    glutSwapBuffers();
}

int main(int argc, char **argv)
{
    setvbuf(stdout, NULL, _IOLBF, 0);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(40, 40);
    glutInitWindowSize(500, 400);
    main_window = glutCreateWindow("spin_controls");
    glutDisplayFunc(display);
    GLUI_Master.set_glutReshapeFunc(reshape);
    GLUI_Master.set_glutKeyboardFunc(keyboard);
    GLUI_Master.set_glutSpecialFunc(special);
    GLUI_Master.set_glutMouseFunc(mouse);
    // Depth testing is state of the current OpenGL context, so it is enabled while the scene's
    // window is current, before the GLUI window is made.
    glEnable(GL_DEPTH_TEST);

    glui = GLUI_Master.create_glui("Controls", 0, 600, 40);
    glui->add_statictext("Spinning cube");
    glui->add_separator();

    GLUI_Rollout *options = glui->add_rollout("Options", true);
    glui->add_checkbox_to_panel(options, "Animate", &animate, ANIMATE_ID, control_cb);
    glui->add_checkbox_to_panel(options, "Axes", &show_axes, AXES_ID, control_cb);
    GLUI_Spinner *speed_spinner =
        glui->add_spinner_to_panel(options, "Speed:", GLUI_SPINNER_FLOAT, &speed, SPEED_ID, control_cb);
    speed_spinner->set_float_limits(0.0f, 10.0f);
    speed_spinner->set_speed(0.5f);

    GLUI_Rollout *colors = glui->add_rollout("Color", false);
    GLUI_RadioGroup *group = glui->add_radiogroup_to_panel(colors, &color, COLOR_ID, control_cb);
    glui->add_radiobutton_to_group(group, "Orange");
    glui->add_radiobutton_to_group(group, "Cyan");
    glui->add_radiobutton_to_group(group, "Magenta");

    glui->add_column(true);
    angle_spinner = glui->add_spinner("Angle:", GLUI_SPINNER_FLOAT, &angle, ANGLE_ID, control_cb);
    // Wrapping lets the spinner run past 360 and start again from 0, whereas the steps spinner
    // below stops at its ends.
    angle_spinner->set_float_limits(0.0f, 360.0f, GLUI_LIMIT_WRAP);
    steps_spinner = glui->add_spinner("Steps:", GLUI_SPINNER_INT, &steps, STEPS_ID, control_cb);
    steps_spinner->set_int_limits(1, 10, GLUI_LIMIT_CLAMP);
    zoom_spinner = glui->add_spinner("Zoom:", GLUI_SPINNER_FLOAT, &zoom, ZOOM_ID, control_cb);
    zoom_spinner->set_float_limits(0.25f, 4.0f);
    zoom_spinner->set_speed(0.1f);
    glui->add_separator();
    glui->add_button("Reset", RESET_ID, control_cb);
    glui->add_button("Quit", QUIT_ID, control_cb);

    glui->set_main_gfx_window(main_window);
    // Registered through GLUI_Master so that GLUI can do its own idle work as well as call this
    // function.
    GLUI_Master.set_glutIdleFunc(idle);

    printf("spin_controls ready\n");
    glutMainLoop();
    return 0;
}
