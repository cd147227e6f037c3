// panel_dock: a scene framed by four GLUI subwindows (top, left, right,
// bottom). The left one's buttons close, reopen, hide and show the others.
//
//   ./panel_dock
//
// Keys in the scene: 'v' prints the viewport, 'q' or Esc quits.
#include <GL/glui.h>

#include <cstdio>
#include <cstdlib>

// Shows how GLUI subwindows share one GLUT window with a scene, and lets them be closed, rebuilt,
// hidden and looked up at run time. The buttons in the left panel call button_cb, which changes
// the other panels and then redraws the scene. The four panel pointers are the shared state: NULL
// means closed, and closing a panel must clear its pointer at once. The right panel is made by
// build_right both at start and on reopening, while its flag lives in a global variable and so
// outlasts the panel.
enum {
    CLOSE_RIGHT = 1, OPEN_RIGHT, HIDE_BOTTOM, SHOW_BOTTOM, CLOSE_TOP, FIND, CLOSE_ALL,
    RIGHT_CHECK, BOTTOM_CHECK
};

int main_window;
GLUI *top_glui, *left_glui, *right_glui, *bottom_glui;
int right_flag = 0, bottom_flag = 0;
int right_opened = 0;  // times the right panel was built

void viewport_report(const char *why)
{
    int x, y, w, h;
    // Gives the area left for the scene once the subwindows have taken their strips, as x, y,
    // width and height in pixels.
    GLUI_Master.get_viewport_area(&x, &y, &w, &h);
    printf("%s viewport %d %d %d %d\n", why, x, y, w, h);
}

void panel_cb(int id)
{
    // Two checkboxes share this callback, so the id decides which variable is printed.
    printf("checkbox %d -> %d\n", id, id == RIGHT_CHECK ? right_flag : bottom_flag);
}

// Expects right_glui to be NULL or not yet set, as it overwrites the pointer without closing a
// panel. The new checkbox starts from the current right_flag, so a tick set before closing is
// there again after reopening.
void build_right()
{
    right_glui = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_RIGHT);
    right_glui->set_main_gfx_window(main_window);
    // Raised before the title is made, so the panel built at start is #1 and the first reopened
    // one is #2.
    right_opened++;
    char title[40];
    sprintf(title, "Right panel #%d", right_opened);
    right_glui->add_statictext(title);
    right_glui->add_checkbox("Right flag", &right_flag, RIGHT_CHECK, panel_cb);
}

const char *name_of(GLUI *g)
{
    // Must come first: a closed panel's pointer is NULL too, so with the top closed a NULL
    // argument would otherwise be reported as "top".
    if (g == NULL) return "none";
    if (g == top_glui) return "top";
    if (g == left_glui) return "left";
    if (g == right_glui) return "right";
    if (g == bottom_glui) return "bottom";
    return "unknown";
}

void button_cb(int id)
{
    switch (id) {
    case CLOSE_RIGHT:
        // The pointer is cleared along with the close, so that a second press takes the other
        // branch and OPEN_RIGHT knows it may build a new panel.
        if (right_glui) { right_glui->close(); right_glui = NULL; printf("button %d right closed\n", id); }
        else printf("button %d right already closed\n", id);
        break;
    case OPEN_RIGHT:
        if (!right_glui) { build_right(); printf("button %d right opened %d\n", id, right_opened); }
        else printf("button %d right already open\n", id);
        break;
    case HIDE_BOTTOM:
        // bottom_glui becomes NULL only in CLOSE_ALL, which also closes the left panel holding
        // this button, so there is no NULL test as there is for the right panel.
        bottom_glui->hide(); printf("button %d bottom hidden\n", id); break;
    case SHOW_BOTTOM:
        bottom_glui->show(); printf("button %d bottom shown\n", id); break;
    case CLOSE_TOP:
        if (top_glui) { top_glui->close(); top_glui = NULL; }
        printf("button %d top closed\n", id);
        break;
    // The braces give the array its own scope; without them the later case label would jump past
    // its initialisation, which C++ rejects.
    case FIND: {
        GLUI *panels[] = {top_glui, left_glui, right_glui, bottom_glui};
        for (int i = 0; i < 4; i++) {
            if (!panels[i]) continue;
            // Goes from panel to window id and back to panel, so both names on the printed line
            // should be the same, as in "find left left".
            int win = panels[i]->get_glut_window_id();
            printf("find %s %s\n", name_of(panels[i]),
                   name_of(GLUI_Master.find_glui_by_window_id(win)));
        }
        printf("find main %s\n", name_of(GLUI_Master.find_glui_by_window_id(main_window)));
        break;
    }
    case CLOSE_ALL:
        GLUI_Master.close_all();
        // This includes the panel whose button is being handled, so none of the four pointers may
        // be used after this line.
        top_glui = left_glui = right_glui = bottom_glui = NULL;
        printf("button %d all closed\n", id);
        break;
    }
    glutSetWindow(main_window);
    glutPostRedisplay();
}

void reshape(int w, int h)
{
    // Comes before the report and sets the viewport that display then fills.
    GLUI_Master.auto_set_viewport();
    printf("reshape %d %d\n", w, h);
    viewport_report("reshape");
}

void display()
{
    // The whole window is cleared grey; the scene's viewport gets a green
    // square filling it.
    glClearColor(0.3f, 0.3f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // With both matrices at identity, the corners at -1 and 1 fall exactly on the viewport's
    // edges, so the square shows the area the panels leave free.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(0.0f, 0.8f, 0.0f);
    glRectf(-1.0f, -1.0f, 1.0f, 1.0f);
    glutSwapBuffers();
}

void keyboard(unsigned char key, int, int)
{
    if (key == 'q' || key == 27) { printf("key quit\n"); exit(0); }
    if (key == 'v') viewport_report("key");
}

int main(int argc, char **argv)
{
    setvbuf(stdout, NULL, _IOLBF, 0);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(800, 600);
    main_window = glutCreateWindow("panel_dock");
    glutDisplayFunc(display);
    // GLUI has to see these events first to lay out and serve its subwindows, so they are
    // registered through GLUI_Master and not with GLUT directly.
    GLUI_Master.set_glutReshapeFunc(reshape);
    GLUI_Master.set_glutKeyboardFunc(keyboard);

    top_glui = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_TOP);
    top_glui->add_statictext("panel_dock: top");
    top_glui->set_main_gfx_window(main_window);

    left_glui = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
    GLUI_Panel *p = left_glui->add_panel("Panels");
    left_glui->add_button_to_panel(p, "Close right", CLOSE_RIGHT, button_cb);
    left_glui->add_button_to_panel(p, "Open right", OPEN_RIGHT, button_cb);
    left_glui->add_button_to_panel(p, "Hide bottom", HIDE_BOTTOM, button_cb);
    left_glui->add_button_to_panel(p, "Show bottom", SHOW_BOTTOM, button_cb);
    left_glui->add_button_to_panel(p, "Close top", CLOSE_TOP, button_cb);
    left_glui->add_separator();
    left_glui->add_button("Find", FIND, button_cb);
    left_glui->add_button("Close all", CLOSE_ALL, button_cb);
    left_glui->set_main_gfx_window(main_window);

    // Called here in place of inline code so that the first right panel and the reopened ones are
    // made the same way.
    build_right();

    bottom_glui = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_BOTTOM);
    bottom_glui->add_checkbox("Bottom flag", &bottom_flag, BOTTOM_CHECK, panel_cb);
    bottom_glui->add_column(false);
    bottom_glui->add_statictext("panel_dock: bottom");
    bottom_glui->set_main_gfx_window(main_window);

    printf("panel_dock ready\n");
    glutMainLoop();
    return 0;
}
