// A small program built from the panel library alone, for the X tests of
// top-level control windows and of panel windows hidden and shown: a main
// window "toplevel demo" with a bottom subwindow, and a control window
// "toplevel demo controls" beside it with a check box bound to a live
// variable and a button. Callbacks print which window is current and the
// live variable; each reshape prints the drawing area. Once everything has
// been drawn it prints the control window's size and where its controls
// (and the bottom subwindow's button) sit in their own windows:
//   "controls size W H"
//   "at NAME X Y W H"
// Keys in the main window print "main key CODE"; b shows the bottom
// subwindow, t hides the control window, T shows it, c clears the check
// box's live variable ("checked cleared"), d draws the main window again and
// reports it ("main drawn"). The bottom subwindow's button hides it.
#include <GL/glui.h>

#include <stdio.h>
#include <unistd.h>

#include "glui_testing/layout_print.h"

namespace {

int main_window = 0;
int checked = 0;  // the check box's live variable
GLUI *controls = nullptr;
GLUI *bottom = nullptr;
GLUI_Control *check_box = nullptr;
GLUI_Control *report_button = nullptr;
GLUI_Control *hide_button = nullptr;
bool report_draw = false;  // the next draw of the main window says so

enum { CHECK_ID = 1, REPORT_ID, HIDE_BOTTOM_ID };

const char *current()
{
    const int w = glutGetWindow();
    if (w == main_window)
        return "main";
    return controls && w == controls->get_glut_window_id() ? "controls" : "other";
}

void changed(int id)
{
    printf("callback id=%d current=%s checked=%d\n", id, current(), checked);
    if (id == HIDE_BOTTOM_ID) {
        bottom->hide();
        printf("bottom hidden\n");
    }
}

void display()
{
    glClearColor(0.1f, 0.2f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    if (report_draw) {
        report_draw = false;
        printf("main drawn\n");
    }
}

void reshape(int w, int h)
{
    int x, y, vw, vh;
    GLUI_Master.get_viewport_area(&x, &y, &vw, &vh);
    glViewport(x, y, vw, vh);
    printf("reshape %d %d area %d %d %d %d\n", w, h, x, y, vw, vh);
}

void keyboard(unsigned char key, int, int)
{
    printf("main key %d\n", key);
    if (key == 'b') {
        bottom->show();
        printf("bottom shown\n");
    } else if (key == 't') {
        controls->hide();
        printf("controls hidden\n");
    } else if (key == 'T') {
        controls->show();
        printf("controls shown\n");
    } else if (key == 'c') {
        checked = 0;
        printf("checked cleared\n");
    } else if (key == 'd') {
        report_draw = true;
        glutPostRedisplay();
    }
}

void print_at(const char *name, const GLUI_Control *c)
{
    const GLUI_Internal::Rect r = c->get_rect();
    printf("at %s %d %d %d %d\n", name, r.x, r.y, r.w, r.h);
}

void idle()
{
    // The first idle call comes after GLUT's first pass over the windows.
    static bool first = true;
    if (first) {
        first = false;
        const GLUI_Internal::Size s = controls->size();
        printf("controls size %d %d\n", s.w, s.h);
        print_at("Check", check_box);
        print_at("Report", report_button);
        print_at("Hide", hide_button);
    }
    usleep(2000);  // GLUT calls this in a loop; leave the machine to the tests
}

}  // namespace

int main(int argc, char **argv)
{
    main_window =
        glui_testing::open_demo_window(&argc, argv, "toplevel demo", {50, 50, 400, 300});
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    GLUI_Master.set_glutReshapeFunc(reshape);

    bottom = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_BOTTOM);
    hide_button = bottom->add_button("Hide bottom", HIDE_BOTTOM_ID, changed);
    bottom->set_main_gfx_window(main_window);

    controls = GLUI_Master.create_glui("toplevel demo controls", 0, 500, 50);
    check_box = controls->add_checkbox("Checked", &checked, CHECK_ID, changed);
    report_button = controls->add_button("Report", REPORT_ID, changed);
    controls->set_main_gfx_window(main_window);

    GLUI_Master.set_glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
