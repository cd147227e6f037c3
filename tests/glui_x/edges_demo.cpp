// A small program built from the panel library alone, for the X tests of
// panels that move when another panel on their window's edges is hidden or
// shown: a main window "edges demo" with a top, a left and a right
// subwindow. The left one's check box "Top shown" hides and shows the top
// subwindow from its callback; the key t in the main window does the same
// from the main window's keyboard callback. Check boxes "A" and "B" below
// it, and the right subwindow's button, only report. Every callback prints
//   "changed id=ID top=T a=A b=B"
// and the layout printout (glui_testing/layout_print.h) is printed once
// everything is placed and again whenever it changes. The key g in the main
// window gives "B" a long label, or its own again, which widens or narrows
// the left subwindow, and prints
//   "label B="LABEL""
// Each reshape callback prints
//   "reshape W H area X Y VW VH"
// with the drawing area it sets the viewport to; the main window draws the
// left half of its viewport green on black, so that its picture shows
// where the viewport is.
#include <GL/glui.h>

#include <stdio.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "glui_testing/layout_print.h"

namespace {

int main_window = 0;
int main_width = 0, main_height = 0;  // as the last reshape had it
int top_shown = 1, a = 0, b = 0;      // the check boxes' live variables
GLUI *top = nullptr;
GLUI_Checkbox *b_box = nullptr;

enum { TOP_SHOWN_ID = 1, A_ID, B_ID, RIGHT_ID };

void changed(int id)
{
    printf("changed id=%d top=%d a=%d b=%d\n", id, top_shown, a, b);
    if (id != TOP_SHOWN_ID)
        return;
    if (top_shown)
        top->show();
    else
        top->hide();
}

void display()
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0, 1, 0);
    glRectf(-1, -1, 0, 1);
    glutSwapBuffers();
}

void reshape(int w, int h)
{
    int x, y, vw, vh;
    GLUI_Master.get_viewport_area(&x, &y, &vw, &vh);
    glViewport(x, y, vw, vh);
    main_width = w;
    main_height = h;
    printf("reshape %d %d area %d %d %d %d\n", w, h, x, y, vw, vh);
}

void keyboard(unsigned char key, int, int)
{
    if (key == 't') {
        top_shown = !top_shown;
        changed(TOP_SHOWN_ID);
    } else if (key == 'g') {
        const bool plain = std::strcmp(b_box->get_name(), "B") == 0;
        b_box->set_name(plain ? "B with a much longer label" : "B");
        printf("label B=\"%s\"\n", b_box->get_name());
    }
}

glui_testing::LayoutPrinter layout_printer;

void idle()
{
    if (main_width > 0)
        layout_printer.print_if_changed(main_window, GLUI_Internal::Size{main_width, main_height});
    usleep(2000);  // GLUT calls this in a loop; leave the machine to the tests
}

}  // namespace

int main(int argc, char **argv)
{
    main_window = glui_testing::open_demo_window(&argc, argv, "edges demo", {50, 50, 500, 400});
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    GLUI_Master.set_glutReshapeFunc(reshape);

    top = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_TOP);
    top->add_statictext("Top panel");
    GLUI *left = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
    left->add_checkbox("Top shown", &top_shown, TOP_SHOWN_ID, changed);
    left->add_checkbox("A", &a, A_ID, changed);
    b_box = left->add_checkbox("B", &b, B_ID, changed);
    GLUI *right = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_RIGHT);
    right->add_button("Right", RIGHT_ID, changed);
    for (GLUI *g : {top, left, right})
        g->set_main_gfx_window(main_window);

    GLUI_Master.set_glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
